// Progress in the browser: the shift that makes a level and frees the jobs of that level, the
// XP booster and its end 41 s later, and the rating prompt a minute and a half into a game.
// The long waits run on Playwright's clock, which drives the page's timers and performance.now
// and so the game's own clock.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ClosePopup, ContentJson, Entry, Eventually, GameSuite, JobNeeds, MessageText, Money, Obj,
  OnGameModule, OpenTab, Popup, Reachable, SavedLife, Screenshot, Stored, Text, UiText, WaitForMainScreen,
} from './support.mjs';

const game = GameSuite();

// The Cook's lock, and a lock of a higher level, as the content has them.
const COOK_LOCK = Entry('career/catalogue/locks.json', 'Cook').unlockLevel;
const HIGHER_LOCK = ContentJson('career/catalogue/locks.json').entries.find((lock) => lock.unlockLevel > COOK_LOCK);
const LevelCaption = (level) => `${MessageText('Level_LN')} ${level}`;

// Keeps in window.gameStartedAt the page time at which the game module is up: the game starts
// its clock in the same task.
function NoteGameStart(page) {
  return OnGameModule(page, () => { window.gameStartedAt = performance.now(); });
}

// The saved life, with the page's timers on Playwright's clock from the first script on.
function SavedLifeOnClock(values) {
  return async (page) => {
    await SavedLife(values)(page);
    await NoteGameStart(page);
    await page.clock.install();
  };
}

async function Xp(page) {
  return Number(await Obj(page, 'TopBar', 'XpSlider').getAttribute('aria-valuenow'));
}

async function GameStart(page) {
  const started = await page.evaluate(() => window.gameStartedAt);
  assert.equal(typeof started, 'number', 'the start of the game was not noted');
  return started;
}

// The page's own time in ms: what the game's clock follows.
function PageNow(page) {
  return page.evaluate(() => performance.now());
}

async function WorkShift(page, job = 'Dishwasher') {
  const money = await Money(page);
  const salary = Amount(await Text(page, 'JobList', job, 'Salary'));
  await Obj(page, 'JobList', job, 'JobButton').tap();
  await Eventually(async () => (await Money(page)) === money + salary,
    async () => `a shift as ${job} paid ${(await Money(page)) - money}, not ${salary}`);
}

async function XpAfterShift(page) {
  const before = await Xp(page);
  await WorkShift(page);
  return (await Xp(page)) - before;
}

describe('progress', () => {
  test('the shift that reaches 3000 XP makes the next level and frees the jobs of that level', async () => {
    // The skills the Cook asks for are bought, so only its lock keeps it from being worked.
    const skills = Object.fromEntries(JobNeeds('Cook').map(([skill, level]) => [`${skill}_value`, `i:${level}`]));
    const page = await game.Open({
      beforeLoad: SavedLife({ level: `i:${COOK_LOCK - 1}`, xp: 'i:2980', ...skills, isRated: 's:YES' }),
    });
    await WaitForMainScreen(page);
    assert.equal(await Text(page, 'TopBar', 'LevelText'), LevelCaption(COOK_LOCK - 1));
    assert.equal(await Text(page, 'TopBar', 'XpText'), '2980/3000');
    await OpenTab(page, 'WorkTab');
    const cookLock = Obj(page, 'JobList', 'Cook', 'Lock');
    const cook = Obj(page, 'JobList', 'Cook', 'JobButton');
    assert.equal(await cookLock.isVisible(), true, `the Cook has no lock at level ${COOK_LOCK - 1}`);
    assert.equal(await Reachable(cook), false, 'a tap reaches the locked Cook');

    await Obj(page, 'JobList', 'Dishwasher', 'JobButton').tap();
    await Obj(page, 'LevelUpView').waitFor({ state: 'visible' });
    assert.equal(await Text(page, 'LevelUpView', 'LevelUpNumber'), String(COOK_LOCK));
    await Screenshot(page, 'level-up');
    assert.equal(await Text(page, 'TopBar', 'LevelText'), LevelCaption(COOK_LOCK));
    // 2980 + 50 starts the new level at 0: the 30 points over are not carried.
    assert.equal(await Xp(page), 0, 'the XP bar did not start again at 0');
    assert.equal(await Text(page, 'TopBar', 'XpText'), '0/3000');
    await Obj(page, 'LevelUpView', 'LevelUpOk').tap();
    await Obj(page, 'LevelUpView').waitFor({ state: 'hidden' });

    await cookLock.waitFor({ state: 'hidden' });
    assert.equal(await Obj(page, 'JobList', HIGHER_LOCK.$in, 'Lock').isVisible(), true,
      `level ${COOK_LOCK} freed the level-${HIGHER_LOCK.unlockLevel} job as well`);
    assert.equal(await Reachable(cook), true, 'a tap does not reach the freed Cook');
    await WorkShift(page, 'Cook');
    assert.equal(await Obj(page, 'ErrorObject').isVisible(), false, 'the freed Cook was refused');
    AssertNoTrouble(page);
  });

  test('the XP booster doubles the XP of a shift for 41 s, then says it has run out', async () => {
    const page = await game.Open({ beforeLoad: SavedLifeOnClock({ gem: 'i:12', isRated: 's:YES' }) });
    await WaitForMainScreen(page);
    await OpenTab(page, 'WorkTab');
    const badge = Obj(page, 'TopBar', 'XpBoosterBadge');
    assert.equal(await badge.isVisible(), false, 'the booster badge shows before the booster');
    assert.equal(await XpAfterShift(page), 50, 'a shift without the booster');
    const price = Amount(await Text(page, 'JobsPanel', 'XPBoosterButton', 'BoosterPrice'));

    // The player looks at the offer for 4 s in which the game has nothing due (its wealth
    // report comes every 10 s) before pressing: the 41 s count from the press, not from the
    // game's last timer before it.
    const started = await GameStart(page);
    await page.clock.runFor(Math.max(0, started + 20500 - (await PageNow(page))));
    await page.clock.runFor(4000);
    await Obj(page, 'JobsPanel', 'XPBoosterButton').tap();
    const pressed = await PageNow(page);
    const on = await Popup(page);
    assert.deepEqual([on.header, on.message], ['XP BOOSTER', 'XP booster activated']);
    assert.equal(await badge.isVisible(), true, 'the booster badge is not shown');
    assert.equal(Amount(await Text(page, 'TopBar', 'GemText')), 12 - price, `the booster took other than ${price} gems`);
    await ClosePopup(page);
    assert.equal(await XpAfterShift(page), 100, 'a shift with the booster');

    // Just before its 41 s the booster still runs; just after, it has ended.
    await page.clock.fastForward(Math.max(0, pressed + 40000 - (await PageNow(page))));
    assert.equal(await badge.isVisible(), true, 'the booster ended before 41 s');
    assert.equal(await Obj(page, 'ErrorObject').isVisible(), false);
    await page.clock.runFor(2000);
    const off = await Popup(page);
    assert.deepEqual([off.header, off.message], ['XP BOOSTER', 'XP booster run out']);
    await badge.waitFor({ state: 'hidden' });
    await ClosePopup(page);
    assert.equal(await XpAfterShift(page), 50, 'a shift after the booster ran out');
    AssertNoTrouble(page);
  });

  test('the rating prompt comes about 92 s into the game and, once put off, stays away', async () => {
    const page = await game.Open({ beforeLoad: SavedLifeOnClock() });
    const panel = Obj(page, 'RatePanel');
    await WaitForMainScreen(page);
    const started = await GameStart(page);
    await page.clock.fastForward(Math.max(0, started + 89000 - (await PageNow(page))));
    assert.equal(await panel.isVisible(), false, 'the rating panel came before 90 s');
    await page.clock.runFor(5000);
    await panel.waitFor({ state: 'visible' });
    assert.equal(await Reachable(Obj(page, 'RatePanel', 'RateNo')), true, 'a tap does not reach "No, thanks"');
    assert.equal(await Text(page, 'RatePanel', 'RateNo'), UiText('rate_no'));
    await Screenshot(page, 'rating');
    await Obj(page, 'RatePanel', 'RateNo').tap();
    await panel.waitFor({ state: 'hidden' });
    assert.equal(await Reachable(Obj(page, 'Tabs', 'HomeTab')), true, 'the screen stays blocked after "No, thanks"');

    await page.reload();
    await WaitForMainScreen(page);
    await page.clock.runFor(100000);
    const ran = (await PageNow(page)) - (await GameStart(page));
    assert.ok(ran >= 100000, `the reloaded game ran only ${ran} ms`);
    assert.equal(await panel.isVisible(), false, 'the rating panel came back after a reload');
    AssertNoTrouble(page);
  });

  test('"Rate now" opens the store page in a new tab and the prompt never returns', async () => {
    const page = await game.Open({
      beforeLoad: async (p) => {
        await p.addInitScript(() => {
          window.opened = [];
          window.open = (...args) => { window.opened.push(args); return null; };
        });
        await SavedLifeOnClock()(p);
      },
    });
    await WaitForMainScreen(page);
    const started = await GameStart(page);
    await page.clock.fastForward(Math.max(0, started + 93000 - (await PageNow(page))));
    await Obj(page, 'RatePanel').waitFor({ state: 'visible' });
    await Obj(page, 'RatePanel', 'RateYes').tap();
    await Obj(page, 'RatePanel').waitFor({ state: 'hidden' });
    assert.deepEqual(await page.evaluate(() => window.opened),
      [[new URL('/', page.url()).href, '_blank', 'noopener,noreferrer']]);
    assert.equal(await Stored(page, 'isRated'), 's:YES');
    AssertNoTrouble(page);
  });
});
