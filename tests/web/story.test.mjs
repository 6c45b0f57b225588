// The life story in the browser: after an hour of the game's clock (Playwright's, paused between
// steps) with a shift every six minutes and a level-up among them, the profile's story view shows
// a line per chart with a point a minute, the first job and the level marked on them, its ticks,
// the milestones and the totals; while it is open each new minute draws it again, and nothing
// asks for animation frames.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ContrastFailures, Entry, GameSuite, MessageText, Money, Obj, OpenProfile, OpenTab, PauseClock, Screenshot,
  Text, TurnFramesHook, UiText, WaitForMainScreen,
} from './support.mjs';

const game = GameSuite();
const MINUTE = 60 * 1000;
const FINGER = 44;  // CSS px: the smallest comfortable touch target
const JOB = 'Dishwasher';
const SHIFTS = 10;
const LEVEL_UP_AT = 4;  // the shift whose points fill the bar
const Minutes = (n) => MessageText('StoryMinutes_LN').replace('{0}', String(n));

function SavedLifeOnClock(page, xp = 'i:0') {
  return Promise.all([
    page.addInitScript((xp) => {
      if (localStorage.getItem('lifelong:playerName') !== null) return;
      const saved = { playerName: 's:Ada', nationality: 's:Albania', selectedAvatar: 'i:3', isRated: 's:YES', xp: xp };
      for (const [key, value] of Object.entries(saved)) localStorage.setItem(`lifelong:${key}`, value);
    }, xp),
    TurnFramesHook(page),
    page.clock.install(),
  ]);
}

async function AssertFingerSized(button) {
  await button.scrollIntoViewIfNeeded();
  const box = await button.boundingBox();
  assert.ok(box && box.width >= FINGER && box.height >= FINGER, `a story button is ${box?.width}×${box?.height}`);
}

// The points of a chart's line, as the page drew them.
async function Points(page, chart) {
  const text = await Obj(page, 'LifeStoryPanel', chart).locator('polyline').getAttribute('points');
  return (text || '').trim().split(/\s+/).filter(Boolean);
}

async function Marks(page, chart) {
  return Obj(page, 'LifeStoryPanel', chart).locator('.chart-marks line').count();
}

describe('life story', () => {
  test('an hour of play is charted with its milestone, ticks and totals, and drawn again each minute while open', async () => {
    const shiftXp = 50;
    const xp = 3000 - LEVEL_UP_AT * shiftXp;
    const page = await game.Open({ beforeLoad: (p) => SavedLifeOnClock(p, `i:${xp}`) });
    await WaitForMainScreen(page);
    await PauseClock(page);
    await OpenTab(page, 'WorkTab');
    for (let shift = 1; shift <= SHIFTS; shift++) {
      await Obj(page, 'JobList', JOB, 'JobButton').tap();
      if (shift === LEVEL_UP_AT) {
        await Obj(page, 'LevelUpView', 'LevelUpOk').tap();
        await Obj(page, 'LevelUpView').waitFor({ state: 'hidden' });
      }
      await page.clock.runFor(6 * MINUTE);
    }

    await OpenProfile(page);
    await Obj(page, 'ProfilePanel', 'LifeStoryOpen').tap();
    await Obj(page, 'Panels', 'LifeStoryPanel').waitFor({ state: 'visible' });
    assert.equal(await Text(page, 'LifeStoryPanel', 'LifeStoryTitle'), UiText('life_story_title'));
    assert.equal(await Obj(page, 'LifeStoryPanel', 'StoryEmpty').isVisible(), false);
    for (const chart of ['MoneyChart', 'LevelChart', 'HungerChart', 'HappinessChart', 'EnergyChart']) {
      assert.equal((await Points(page, chart)).length, 60, `${chart} has not a point a minute`);
      assert.equal(await Marks(page, chart), 2, `${chart} does not mark the first job and the level`);
    }
    const salary = Entry('career/catalogue/jobs.json', JOB)._salary;
    assert.equal(Amount(await Text(page, 'LifeStoryPanel', 'MoneyHigh')), await Money(page));
    assert.equal(await Text(page, 'LifeStoryPanel', 'StoryTimeStart'), Minutes(1));
    assert.equal(await Text(page, 'LifeStoryPanel', 'StoryTimeMiddle'), Minutes(30));
    assert.equal(await Text(page, 'LifeStoryPanel', 'StoryTimeEnd'), Minutes(60));
    const level = MessageText('StoryLevel_LN').replace('{0}', '2');
    assert.equal(await Text(page, 'LifeStoryPanel', 'MilestonesText'),
      `${Minutes(0)} · ${MessageText('StoryFirstJob_LN')}\n${Minutes((LEVEL_UP_AT - 1) * 6)} · ${level}`);
    assert.equal(await Text(page, 'LifeStoryPanel', 'LevelHigh'), '2');
    assert.equal(await Text(page, 'LifeStoryPanel', 'TotalTimeText'), Minutes(60));
    assert.equal(Amount(await Text(page, 'LifeStoryPanel', 'TotalEarnedText')), SHIFTS * salary);
    assert.equal(await Text(page, 'LifeStoryPanel', 'TotalShiftsText'), String(SHIFTS));
    assert.equal(await Text(page, 'LifeStoryPanel', 'TotalTripsText'), '0');
    await Screenshot(page, 'life-story');
    await page.keyboard.press('Shift');  // a focus from the page then shows its keyboard ring
    const contrast = await ContrastFailures(page);
    assert.deepEqual([...contrast.texts, ...contrast.rings], [], 'the story is hard to read');
    await AssertFingerSized(Obj(page, 'LifeStoryPanel', 'LifeStoryBack'));

    // Open: the next minute is drawn at once, with no animation frame asked for.
    const framesBefore = (await page.evaluate(() => window.turnFrames)).length;
    await page.clock.runFor(MINUTE);
    assert.equal((await Points(page, 'MoneyChart')).length, 61);
    assert.equal(await Text(page, 'LifeStoryPanel', 'StoryTimeEnd'), Minutes(61));
    const frames = (await page.evaluate(() => window.turnFrames)).slice(framesBefore);
    assert.ok(frames.length > 0, 'the clock ran no turn');
    assert.deepEqual(frames.filter(Boolean), [], 'the story asked for animation frames');

    // Closed: the view is left as it was until it opens again.
    await Obj(page, 'LifeStoryPanel', 'LifeStoryBack').tap();
    await Obj(page, 'Panels', 'ProfilePanel').waitFor({ state: 'visible' });
    await page.clock.runFor(2 * MINUTE);
    assert.equal((await Points(page, 'MoneyChart')).length, 61);
    await AssertFingerSized(Obj(page, 'ProfilePanel', 'LifeStoryOpen'));
    await Obj(page, 'ProfilePanel', 'LifeStoryOpen').tap();
    assert.equal((await Points(page, 'MoneyChart')).length, 63);
    AssertNoTrouble(page);
  });

  test('a new life starts with an empty story', async () => {
    const page = await game.Open({ beforeLoad: SavedLifeOnClock });
    await WaitForMainScreen(page);
    await OpenProfile(page);
    await Obj(page, 'ProfilePanel', 'LifeStoryOpen').tap();
    await Obj(page, 'LifeStoryPanel', 'StoryEmpty').waitFor({ state: 'visible' });
    assert.equal(await Text(page, 'LifeStoryPanel', 'StoryEmpty'), UiText('story_empty'));
    assert.equal(await Text(page, 'LifeStoryPanel', 'MilestonesText'), MessageText('StoryNoMilestones_LN'));
    assert.deepEqual(await Points(page, 'MoneyChart'), []);
    AssertNoTrouble(page);
  });
});
