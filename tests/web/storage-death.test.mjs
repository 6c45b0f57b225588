// A tab closed in the middle of a new life: localStorage starts refusing every change after the
// first N of the new life's click, which is what a closed tab looks like to the game (it goes on
// in memory, nothing more is saved). The next visit finds the old life or the new one, whole.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { Obj, GameSuite, OpenProfile, PressClosingTabAfter, Text, WaitForMainScreen, WaitForScreen } from './support.mjs';

const game = GameSuite();
const OLD_LIFE = { playerName: 's:Ada', nationality: 's:Albania', selectedAvatar: 'i:3', systemLanguage: 's:English',
  level: 'i:7', childCount: 'i:1', child_0: 's:Leo', child_0_sprite_id: 'i:2' };

// Seeds the old life on the first load only, so a reload shows what the game saved.
async function SeedOnce(page) {
  await page.addInitScript((entries) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    for (const [key, value] of Object.entries(entries)) localStorage.setItem(`lifelong:${key}`, value);
  }, OLD_LIFE);
}

// Starts a new life with localStorage closing after `changes` sets and removes, counted from the
// very click (arming and clicking in one task, so no timer of the game comes between); gives how
// many changes the click tried.
async function NewLifeClosingAfter(page, changes) {
  await OpenProfile(page);
  await Obj(page, 'ProfilePanel', 'NewLifeOpen').tap();
  await Obj(page, 'NewLifePanel', 'NewLifeButton').tap();
  const yes = Obj(page, 'NewLifeConfirm', 'NewLifeConfirmYes');
  await yes.waitFor({ state: 'visible' });
  return PressClosingTabAfter(yes, changes);
}

// Which life the next visit finds, after checking that it is whole.
async function LifeAfterReload(page) {
  // A reload is a new document: localStorage's own functions again, as at the next visit.
  await page.reload();
  const screen = await WaitForScreen(page);
  const saved = await page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)])));
  assert.equal(saved['lifelong-journal'], undefined, 'the journal outlived its start');
  if (screen === 'main') {
    assert.equal(await Text(page, 'PlayerNameText'), 'Ada');
    for (const [key, value] of Object.entries(OLD_LIFE)) assert.equal(saved[`lifelong:${key}`], value, key);
    return 'old';
  }
  assert.equal(saved['lifelong:systemLanguage'], OLD_LIFE.systemLanguage);
  for (const key of ['playerName', 'level', 'childCount', 'child_0']) assert.equal(saved[`lifelong:${key}`], undefined, key);
  return 'new';
}

async function Play(changes) {
  const page = await game.Open({ beforeLoad: SeedOnce });
  await WaitForMainScreen(page);
  const tried = await NewLifeClosingAfter(page, changes);
  return { tried, life: await LifeAfterReload(page) };
}

describe('a tab closed during a new life', () => {
  test('leaves the old life or the new one, wherever it closes', async () => {
    const whole = await Play(Infinity);
    assert.equal(whole.life, 'new');
    assert.ok(whole.tried > 3, `a new life tried only ${whole.tried} changes`);
    const lives = {};
    for (const changes of [0, 1, Math.floor(whole.tried / 2), whole.tried - 1]) {
      const { life } = await Play(changes);
      lives[changes] = life;
    }
    assert.equal(lives[0], 'old', JSON.stringify(lives));
    // Once the journal is written the new life is finished at the next start.
    assert.equal(lives[whole.tried - 1], 'new', JSON.stringify(lives));
  });
});
