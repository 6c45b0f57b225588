// Level locks in the browser: a shown lock covers its job row, so the row's button takes no
// tap, no focus from Tab and no Enter; the level-up that reaches the lock's level frees it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, Bars, CreatePlayer, Eventually, FocusedName, GameSuite, Money, Obj, OpenTab, Reachable,
  Settle, Text,
} from './support.mjs';

const game = GameSuite();

// 100 points short of level 2: three Cooking lessons (20 each) keep the player at level 1,
// one shift (50) more is the level-up.
function SaveNearLevelTwo(page) {
  return page.addInitScript(() => {
    if (!localStorage.getItem('lifelong:xp')) localStorage.setItem('lifelong:xp', 'i:2900');
  });
}

async function Progress(page) {
  return {
    money: await Money(page),
    bars: await Bars(page),
    xp: await Text(page, 'TopBar', 'XpText'),
    level: await Text(page, 'TopBar', 'LevelText'),
  };
}

async function BuyCooking(page, times) {
  await OpenTab(page, 'LearnTab');
  const upgrade = Obj(page, 'SkillList', 'Cooking', 'UpgradeButton');
  for (let i = 0; i < times; i++) {
    const money = await Money(page);
    await upgrade.tap();
    await Eventually(async () => (await Money(page)) < money, 'a Cooking lesson took no money');
  }
}

describe('a level lock', () => {
  test('keeps Tab and Enter off the locked job until its level, then lets the job be worked', async () => {
    const page = await game.Open({ beforeLoad: SaveNearLevelTwo });
    await CreatePlayer(page);
    await BuyCooking(page, 3);
    await OpenTab(page, 'WorkTab');

    const lock = Obj(page, 'JobList', 'Cook', 'Lock');
    const cook = Obj(page, 'JobList', 'Cook', 'JobButton');
    assert.equal(await lock.isVisible(), true, 'the Cook has no lock at level 1');
    assert.equal(await Text(page, 'JobList', 'Cook', 'Lock', 'LockText'), 'LEVEL 2');
    assert.equal(await cook.evaluate((e) => !!e.closest('[inert]')), true, 'the locked job button is not inert');
    assert.equal(await Reachable(cook), false, 'a tap reaches the locked job');
    assert.equal(await Obj(page, 'JobList', 'Cook', 'Lock').evaluate((e) => e.inert), false, 'the lock itself is inert');
    const before = await Progress(page);

    // Tab from the job above goes past the Cook, and Enter there works nothing.
    await Obj(page, 'JobList', 'Warehouse Worker', 'JobButton').focus();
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

    // The shift that reaches level 2 lifts the lock; the Cook then works like any job.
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
