// Level locks in the browser: a shown lock covers its job row, so the row's button takes no
// tap, no focus from Tab and no Enter; the level-up that reaches the lock's level frees it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, Bars, ContentJson, CreatePlayer, Entry, Eventually, FocusedName, GameSuite, JobNeeds,
  MessageText, Money, Obj, OpenTab, Reachable, Settle, Text,
} from './support.mjs';

const game = GameSuite();

// The Cook's lock and skills, and the job listed above it, as the content has them.
const COOK_LOCK = Entry('career/catalogue/locks.json', 'Cook').unlockLevel;
const COOK_NEEDS = JobNeeds('Cook');
const JOBS = ContentJson('career/catalogue/jobs.json').entries.map((job) => job._jobName);
const ABOVE_COOK = JOBS[JOBS.indexOf('Cook') - 1];

// One level below the Cook's lock and short of the next level by what the Cook's skills give
// (20 points a level bought) and 40 more: the skills keep the player below the lock, one shift
// (50) more is the level-up.
function SaveBelowTheCooksLock(page) {
  const lessons = COOK_NEEDS.reduce((sum, [, level]) => sum + level, 0);
  return page.addInitScript(([level, xp]) => {
    if (localStorage.getItem('lifelong:xp')) return;
    localStorage.setItem('lifelong:level', `i:${level}`);
    localStorage.setItem('lifelong:xp', `i:${xp}`);
  }, [COOK_LOCK - 1, 2960 - 20 * lessons]);
}

async function Progress(page) {
  return {
    money: await Money(page),
    bars: await Bars(page),
    xp: await Text(page, 'TopBar', 'XpText'),
    level: await Text(page, 'TopBar', 'LevelText'),
  };
}

async function BuySkills(page, needs) {
  await OpenTab(page, 'LearnTab');
  for (const [skill, times] of needs) {
    const upgrade = Obj(page, 'SkillList', skill, 'UpgradeButton');
    for (let i = 0; i < times; i++) {
      const money = await Money(page);
      await upgrade.tap();
      await Eventually(async () => (await Money(page)) < money, `a ${skill} lesson took no money`);
    }
  }
}

describe('a level lock', () => {
  test('keeps Tab and Enter off the locked job until its level, then lets the job be worked', async () => {
    const page = await game.Open({ beforeLoad: SaveBelowTheCooksLock });
    await CreatePlayer(page);
    await BuySkills(page, COOK_NEEDS);
    await OpenTab(page, 'WorkTab');

    const lock = Obj(page, 'JobList', 'Cook', 'Lock');
    const cook = Obj(page, 'JobList', 'Cook', 'JobButton');
    assert.equal(await lock.isVisible(), true, `the Cook has no lock at level ${COOK_LOCK - 1}`);
    assert.equal(await Text(page, 'JobList', 'Cook', 'Lock', 'LockText'), `${MessageText('Level_LN')} ${COOK_LOCK}`);
    assert.equal(await cook.evaluate((e) => !!e.closest('[inert]')), true, 'the locked job button is not inert');
    assert.equal(await Reachable(cook), false, 'a tap reaches the locked job');
    assert.equal(await Obj(page, 'JobList', 'Cook', 'Lock').evaluate((e) => e.inert), false, 'the lock itself is inert');
    const before = await Progress(page);

    // Tab from the job above goes past the Cook, and Enter there works nothing.
    await Obj(page, 'JobList', ABOVE_COOK, 'JobButton').focus();
    await page.keyboard.press('Tab');
    assert.doesNotMatch(await FocusedName(page), /\/Cook\//, 'Tab lands on the locked job');
    // Enter and Space go to whatever has the focus: it must not be the locked button.
    await page.evaluate(() => document.activeElement?.blur());
    await cook.evaluate((e) => e.focus());
    assert.doesNotMatch(await FocusedName(page), /\/Cook\//, 'the locked job button takes the focus');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Space');
    await Settle(page);
    assert.deepEqual(await Progress(page), before, 'pressing keys at the locked job changed the game');
    assert.equal(await Obj(page, 'ErrorObject').isVisible(), false);

    // The shift that reaches the lock's level lifts it; the Cook then works like any job.
    await Obj(page, 'JobList', 'Dishwasher', 'JobButton').tap();
    await Obj(page, 'LevelUpView').waitFor({ state: 'visible' });
    await Obj(page, 'LevelUpView', 'LevelUpOk').tap();
    await Obj(page, 'LevelUpView').waitFor({ state: 'hidden' });
    await lock.waitFor({ state: 'hidden' });
    assert.equal(await cook.evaluate((e) => !!e.closest('[inert]')), false, 'the freed job button stays inert');
    const salary = Amount(await Text(page, 'JobList', 'Cook', 'Salary'));
    const money = await Money(page);
    await cook.focus();
    assert.match(await FocusedName(page), /\/Cook\/JobButton$/, 'the freed job button takes no focus');
    await page.keyboard.press('Enter');
    await Eventually(async () => (await Money(page)) === money + salary,
      async () => `the freed Cook paid ${(await Money(page)) - money}, not ${salary}`);
    AssertNoTrouble(page);
  });
});
