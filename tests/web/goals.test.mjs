// The Next goal card on the page: "Show me" opens the goal's tab and scrolls its row into view,
// a goal reached is celebrated on the card before the next one shows, and the fold stays
// folded across a reload.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, ContentJson, CreatePlayer, Eventually, GameSuite, Obj, OpenTab, SavedLife, Screenshot, Text, UiText,
  WaitForMainScreen,
} from './support.mjs';

const game = GameSuite();
const LADDER = ContentJson('goals/catalogue/goals.json').entries;

// A life whose goals before `goal` are all reached.
function ReachedBefore(goal) {
  const before = LADDER.slice(0, LADDER.findIndex((entry) => entry._name === goal));
  return SavedLife(Object.fromEntries(before.map((entry) => [`goal_${entry._name}`, 'i:1'])));
}

// The goal's place as the page names it: a catalogue entry's element is named after the entry.
function PlaceOf(goal) {
  const place = LADDER.find((entry) => entry._name === goal)._place;
  return place.includes(':') ? place.slice(place.indexOf(':') + 1) : place;
}

// Whether the element is on the screen and the topmost thing at its middle, so a player sees it
// and a tap there reaches it (the tab bar or the top bar covering it does not count).
function InView(locator) {
  return locator.evaluate((e) => {
    const box = e.getBoundingClientRect();
    const x = box.left + box.width / 2;
    const y = box.top + Math.min(box.height / 2, 20);
    if (box.height === 0 || y < 0 || y > window.innerHeight) return false;
    const top = document.elementFromPoint(x, y);
    return !!top && (top === e || e.contains(top));
  });
}

describe('the Next goal card', () => {
  test('"Show me" opens the tab of a goal far down its panel and scrolls the row into view', async () => {
    const goal = 'first_trip';
    const page = await game.Open({ beforeLoad: ReachedBefore(goal) });
    await WaitForMainScreen(page);
    assert.equal(await Text(page, 'NextGoal', 'GoalText'), UiText(`goal_${goal}`));
    const row = Obj(page, 'Panels', PlaceOf(goal));
    await Obj(page, 'NextGoal', 'ShowMeButton').tap();
    await Obj(page, 'Panels', 'FunPanel').waitFor({ state: 'visible' });
    assert.equal(await Obj(page, 'Tabs', 'FunTab').getAttribute('aria-current'), 'page', 'the tab was not marked as chosen');
    await Eventually(() => InView(row), `the ${PlaceOf(goal)} row was not scrolled into view`);
    await Screenshot(page, 'goal-shown');
    AssertNoTrouble(page);
  });

  test('celebrates a goal reached on the card, then shows the next one', async () => {
    const page = await game.Open();
    await CreatePlayer(page);
    const [first, second] = LADDER;
    assert.equal(await Text(page, 'NextGoal', 'GoalText'), UiText(`goal_${first._name}`));
    await Obj(page, 'NextGoal', 'ShowMeButton').tap();
    const row = Obj(page, 'Panels', PlaceOf(first._name));
    await Eventually(() => InView(row), 'the first goal\'s row is not in view');
    await row.locator('[data-name="JobButton"]').tap();
    await OpenTab(page, 'HomeTab');
    await Eventually(async () => (await Text(page, 'NextGoal', 'GoalProgress')) === UiText('GoalWellDone_LN'),
      'the goal reached was not celebrated');
    assert.equal(await Obj(page, 'NextGoal', 'ShowMeButton').isVisible(), false, '"Show me" stayed during the celebration');
    await Eventually(async () => (await Text(page, 'NextGoal', 'GoalText')) === UiText(`goal_${second._name}`),
      'the next goal never came', { timeout: 10000 });
    assert.equal(await Obj(page, 'NextGoal', 'ShowMeButton').isVisible(), true);
    AssertNoTrouble(page);
  });

  test('folds away and stays folded across a reload', async () => {
    const page = await game.Open({ beforeLoad: SavedLife() });
    await WaitForMainScreen(page);
    const body = Obj(page, 'NextGoal', 'GoalBody');
    await body.waitFor({ state: 'visible' });
    await Obj(page, 'NextGoal', 'GoalFoldButton').tap();
    await body.waitFor({ state: 'hidden' });
    await page.reload();
    await WaitForMainScreen(page);
    await Eventually(async () => (await Text(page, 'NextGoal', 'GoalTitle')) === UiText('NextGoal_LN'), 'the card was not drawn');
    assert.equal(await body.isVisible(), false, 'the card opened again after the reload');
    await Obj(page, 'NextGoal', 'GoalFoldButton').tap();
    await body.waitFor({ state: 'visible' });
    AssertNoTrouble(page);
  });
});
