// Playing a life in the browser: working, eating and sleeping with the pop-ups the game
// shows when it refuses, the sound switch and the hall-of-fame screens.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, Bars, ClosePopup, ContentJson, CreatePlayer, Eventually, FocusedName, GameSuite,
  HostCalls, Money, Obj, OpenProfile, OpenSettings, OpenTab, Popup, Reachable, RecordHostCalls, Screenshot, Text,
  Trouble, UiText,
} from './support.mjs';

const game = GameSuite();

// A refused action opens the pop-up as an alert dialog that has the focus and blocks the
// screen behind it; closing it gives the focus back to the button that was tapped.
async function ExpectRefusal(page, button, what) {
  const before = { money: await Money(page), bars: await Bars(page) };
  await button.tap();
  const popup = await Popup(page);
  assert.ok(popup.header, `${what}: the pop-up has no header`);
  assert.ok(popup.message, `${what}: the pop-up has no message`);
  assert.equal(popup.name, popup.header, `${what}: the dialog is not named by its header`);
  assert.equal(popup.description, popup.message, `${what}: the dialog is not described by its message`);
  assert.match(await FocusedName(page), /ErrorObject\/CloseButton$/, `${what}: the pop-up did not take the focus`);
  assert.equal(await Reachable(Obj(page, 'Tabs', 'HomeTab')), false, `${what}: the screen behind the pop-up takes taps`);
  assert.deepEqual({ money: await Money(page), bars: await Bars(page) }, before, `${what}: a refused action changed the game`);
  return popup;
}

describe('a day of a life', () => {
  test('eating and sleeping are refused when full; work, food and sleep move the bars and money', async () => {
    const page = await game.Open();
    await CreatePlayer(page);
    const start = await Bars(page);
    assert.deepEqual(start, { hunger: 100, happiness: 100, energy: 100 });

    await OpenTab(page, 'FoodTab');
    const apple = Obj(page, 'FoodList', 'Apple', 'EatButton');
    const full = await ExpectRefusal(page, apple, 'eating with full hunger');
    await Screenshot(page, 'popup');
    await ClosePopup(page);
    assert.match(await FocusedName(page), /Apple\/EatButton$/, 'the focus did not come back to the Apple');
    assert.equal(await Reachable(Obj(page, 'Tabs', 'HomeTab')), true, 'the screen stays blocked after the pop-up');

    await OpenTab(page, 'HomeTab');
    const tired = await ExpectRefusal(page, Obj(page, 'HomePanel', 'SleepButton'), 'sleeping with full energy');
    assert.notEqual(tired.message, full.message, 'sleeping and eating are refused with the same message');
    await ClosePopup(page);

    await OpenTab(page, 'WorkTab');
    const salary = Amount(await Text(page, 'JobList', 'Dishwasher', 'Salary'));
    const xp = Number(await Obj(page, 'TopBar', 'XpSlider').getAttribute('aria-valuenow'));
    let money = await Money(page);
    await Obj(page, 'JobList', 'Dishwasher', 'JobButton').tap();
    await Eventually(async () => (await Money(page)) === money + salary,
      async () => `working as a dishwasher paid ${(await Money(page)) - money}, not ${salary}`);
    const worked = await Bars(page);
    for (const bar of ['hunger', 'happiness', 'energy']) {
      assert.ok(worked[bar] < start[bar], `a shift did not lower ${bar}: ${JSON.stringify(worked)}`);
    }
    assert.ok(Number(await Obj(page, 'TopBar', 'XpSlider').getAttribute('aria-valuenow')) > xp, 'a shift gave no XP');
    assert.equal(await Obj(page, 'ErrorObject').isVisible(), false);
    await Screenshot(page, 'jobs');

    await OpenTab(page, 'FoodTab');
    const price = Amount(await Text(page, 'FoodList', 'Apple', 'Price'));
    assert.ok(price > 0, 'an apple is free');
    money = await Money(page);
    await apple.tap();
    await Eventually(async () => (await Money(page)) === money - price,
      async () => `the apple cost ${money - (await Money(page))}, not ${price}`);
    const fed = await Bars(page);
    assert.ok(fed.hunger > worked.hunger, `eating an apple did not raise hunger: ${JSON.stringify(fed)}`);

    await OpenTab(page, 'HomeTab');
    await Obj(page, 'HomePanel', 'SleepButton').tap();
    await Eventually(async () => (await Bars(page)).energy > fed.energy, 'sleeping did not raise energy');
    assert.ok((await Bars(page)).hunger <= fed.hunger, 'sleeping made the player less hungry');
    assert.equal(await Obj(page, 'ErrorObject').isVisible(), false, 'sleeping when tired was refused');
    AssertNoTrouble(page);
  });

  test('the sound switch turns the effects off and on again', async () => {
    const page = await game.Open({ beforeLoad: RecordHostCalls });
    await CreatePlayer(page);
    await OpenSettings(page);
    const label = UiText('sound_label').replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    const button = page.getByRole('button', { name: new RegExp(`^${label}`) });
    assert.equal(await button.getAttribute('data-name'), 'SoundSwitch', 'the switch is not named by its row label');
    assert.equal(await Text(page, 'SoundSwitch', 'SoundText'), UiText('On_LN'));

    await button.tap();
    await Eventually(async () => (await Text(page, 'SoundSwitch', 'SoundText')) === UiText('Off_LN'), 'the caption did not turn OFF');
    assert.deepEqual((await HostCalls(page, 'setMuted')).at(-1), ['effects', true]);
    assert.equal(await Text(page, 'MusicSwitch', 'MusicText'), UiText('On_LN'), 'the music switched with the effects');

    await button.tap();
    await Eventually(async () => (await Text(page, 'SoundSwitch', 'SoundText')) === UiText('On_LN'), 'the caption did not turn ON');
    assert.deepEqual((await HostCalls(page, 'setMuted')).at(-1), ['effects', false]);
    assert.ok(!(await HostCalls(page, 'setMuted')).some(([source]) => source === 'music'), 'the music was muted');
    AssertNoTrouble(page);
  });
});

describe('the hall of fame', () => {
  test('the leaderboards and achievements open from the profile and list their rows', async () => {
    const page = await game.Open();
    await CreatePlayer(page, { name: 'Ada' });
    await OpenTab(page, 'WorkTab');
    await Obj(page, 'JobList', 'Dishwasher', 'JobButton').tap();
    await OpenProfile(page);

    // The game sends the money to its board every few seconds; a player who finds the board
    // empty comes back a little later.
    const board = Obj(page, 'LeaderboardScreen');
    const rows = await Eventually(async () => {
      await Obj(page, 'ProfilePanel', 'LeaderboardsButton').tap();
      await page.getByRole('dialog', { name: UiText('leaderboards') }).waitFor({ state: 'visible' });
      const found = await Obj(page, 'LeaderboardScreen', 'RichestList').evaluate((list) => [...list.children]
        .filter((row) => !row.hidden).map((row) => ({
          name: row.querySelector('[data-name="Name"]')?.textContent.replaceAll('\u00AD', '').trim(),
          score: row.querySelector('[data-name="Score"]')?.textContent.replaceAll('\u00AD', '').trim(),
          rank: row.querySelector('[data-name="Rank"]')?.textContent.replaceAll('\u00AD', '').trim(),
        })));
      if (found.length) return found;
      await Obj(page, 'LeaderboardScreen', 'LeaderboardClose').tap();
      await board.waitFor({ state: 'hidden' });
      return null;
    }, () => `the richest lives board stayed empty; the page said:\n${Trouble(page).join('\n')}`,
    { timeout: 20000, interval: 500 });
    const mine = rows.filter((row) => row.name.includes('★'));
    assert.equal(mine.length, 1, `not one row is marked as this life: ${JSON.stringify(rows)}`);
    assert.equal(mine[0].name, '★ Ada');
    assert.equal(Amount(mine[0].score), await Money(page), 'the board shows other money than the top bar');
    assert.equal(mine[0].rank, '1');
    await Obj(page, 'LeaderboardScreen', 'LeaderboardClose').tap();
    await board.waitFor({ state: 'hidden' });

    await Obj(page, 'ProfilePanel', 'AchievementsButton').tap();
    await page.getByRole('dialog', { name: UiText('achievements') }).waitFor({ state: 'visible' });
    const achievements = await Obj(page, 'AchievementsScreen', 'AchievementList').evaluate((list) => [...list.children]
      .map((row) => ['Title', 'Description', 'Date'].map((n) => row.querySelector(`[data-name="${n}"]`)?.textContent.replaceAll('\u00AD', '').trim())));
    const listed = ContentJson('rewards/catalogue/achievements.json').entries.length;
    assert.equal(achievements.length, listed, `the achievements screen does not list the ${listed} achievements`);
    for (const row of achievements) assert.ok(row.every(Boolean), `an achievement row misses a text: ${JSON.stringify(row)}`);
    await Obj(page, 'AchievementsScreen', 'AchievementsClose').tap();
    await Obj(page, 'AchievementsScreen').waitFor({ state: 'hidden' });
    assert.equal(await Reachable(Obj(page, 'Tabs', 'HomeTab')), true);
    AssertNoTrouble(page);
  });
});
