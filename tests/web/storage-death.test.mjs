// A tab closed in the middle of a new life: the page's transactions stop reaching the disk after
// the first N of the new life's click (what a closed tab looks like to the game: it goes on in
// memory, nothing more is saved), or the tab really is closed right after the click. The next
// visit finds the old life or the new one, whole.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Obj, GameSuite, OpenGame, OpenProfile, PressClosingTabAfter, StoredLife, Text, WaitForMainScreen, WaitForScreen,
} from './support.mjs';

const game = GameSuite();
const OLD_LIFE = { playerName: 's:Ada', nationality: 's:Albania', selectedAvatar: 'i:3', systemLanguage: 's:English',
  level: 'i:7', childCount: 'i:1', child_0: 's:Leo', child_0_sprite_id: 'i:2' };

// Seeds the old life on the first load only (as an older page left it), so a reload shows what
// the game saved.
async function SeedOnce(page) {
  await page.addInitScript((entries) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    for (const [key, value] of Object.entries(entries)) localStorage.setItem(`lifelong:${key}`, value);
  }, OLD_LIFE);
}

async function OpenNewLifeConfirm(page) {
  await OpenProfile(page);
  await Obj(page, 'ProfilePanel', 'NewLifeOpen').tap();
  await Obj(page, 'NewLifePanel', 'NewLifeButton').tap();
  const yes = Obj(page, 'NewLifeConfirm', 'NewLifeConfirmYes');
  await yes.waitFor({ state: 'visible' });
  return yes;
}

// Which life a visit finds, after checking that it is whole.
async function LifeFound(page) {
  const screen = await WaitForScreen(page);
  const saved = await StoredLife(page);
  if (screen === 'main') {
    assert.equal(await Text(page, 'PlayerNameText'), 'Ada');
    for (const [key, value] of Object.entries(OLD_LIFE)) assert.equal(saved[key], value, key);
    return 'old';
  }
  assert.equal(saved.systemLanguage, OLD_LIFE.systemLanguage);
  for (const key of ['playerName', 'level', 'childCount', 'child_0']) assert.equal(saved[key], undefined, key);
  return 'new';
}

async function Play(transactions) {
  const page = await game.Open({ beforeLoad: SeedOnce });
  await WaitForMainScreen(page);
  const tried = await PressClosingTabAfter(await OpenNewLifeConfirm(page), transactions);
  // A reload is a new document: the browser's own functions again, as at the next visit.
  await page.reload();
  return { tried, life: await LifeFound(page) };
}

describe('a tab closed during a new life', () => {
  test('leaves the old life or the new one, wherever it closes', async () => {
    const whole = await Play(Infinity);
    assert.equal(whole.life, 'new');
    assert.ok(whole.tried >= 1, `a new life began ${whole.tried} transactions`);
    const lives = {};
    for (let transactions = 0; transactions < whole.tried; transactions++) lives[transactions] = (await Play(transactions)).life;
    assert.equal(lives[0], 'old', JSON.stringify(lives));
  });

  test('closed right after the click, the next tab finds one life or the other', async () => {
    for (const wait of [0, 20, 1000]) {
      const context = await game.Phone();
      const page = await OpenGame(context, game.server.url, { beforeLoad: SeedOnce });
      await WaitForMainScreen(page);
      const yes = await OpenNewLifeConfirm(page);
      await yes.evaluate((element) => element.click());
      if (wait) await page.waitForTimeout(wait);
      await page.close();
      const next = await OpenGame(context, game.server.url);
      const life = await LifeFound(next);
      if (wait >= 1000) assert.equal(life, 'new', 'a new life a second before the tab closed was lost');
      await next.close();
    }
  });
});
