// Our rewarded break in the browser, shown by the free hobby's video button: it covers the
// screen with the game's own card, counts down on the game's clock without animation frames and
// grants the button's boost at its end; until the next is ready every video button waits,
// dimmed with the seconds left, and a tap says when; the close button ends a break early with
// nothing won. The waits run on Playwright's clock, paused between them.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, ClosePopup, ContentJson, FocusedName, GameSuite, MessageText, Obj, OpenTab, PauseClock,
  Popup, Reachable, RewardedBreakTiming, Screenshot, Text, TurnFramesHook, UiText, WaitForMainScreen,
} from './support.mjs';

const game = GameSuite();
const FINGER = 44;

const { length: LENGTH, ready: READY } = RewardedBreakTiming();

function SavedLifeOnClock(page) {
  return Promise.all([
    page.addInitScript(() => {
      if (localStorage.getItem('lifelong:playerName') !== null) return;
      const saved = { playerName: 's:Ada', nationality: 's:Albania', selectedAvatar: 'i:3', isRated: 's:YES', happiness: 'i:10' };
      for (const [key, value] of Object.entries(saved)) localStorage.setItem(`lifelong:${key}`, value);
    }),
    TurnFramesHook(page),
    page.clock.install(),
  ]);
}

const Shown = (page) => Obj(page, 'RewardedBreak').isVisible();
// How a button is drawn: its background and text colour.
const Look = (button) => button.evaluate((e) => {
  const style = getComputedStyle(e);
  return [style.backgroundImage, style.backgroundColor, style.color];
});
const Seconds = (key, seconds) => UiText(key).replace('{0}', String(seconds));
const Happiness = async (page) => Number(await Obj(page, 'BarList', 'happiness').getAttribute('aria-valuenow'));

describe('rewarded break', () => {
  test("a break grants its button's boost at the end of its countdown; the next, ready later, is closed early", async () => {
    const page = await game.Open({ beforeLoad: SavedLifeOnClock });
    await WaitForMainScreen(page);
    // From here the page's time moves only as the test says, however long its checks take.
    await PauseClock(page);
    await OpenTab(page, 'FunTab');
    const video = Obj(page, 'FunPanel', 'MaxHappinessAd');
    const tabs = Obj(page, 'Tabs', 'HomeTab');
    const close = Obj(page, 'RewardedBreak', 'BreakClose');
    const happinessBefore = await Happiness(page);
    const readyLook = await Look(video);

    await video.tap();
    await Obj(page, 'RewardedBreak').waitFor({ state: 'visible' });
    const framesBefore = (await page.evaluate(() => window.turnFrames)).length;
    assert.equal(await Text(page, 'RewardedBreak', 'BreakCountdown'), String(LENGTH));
    assert.equal(await Text(page, 'RewardedBreak', 'BreakTitle'), UiText('break_title'));
    assert.equal(await Text(page, 'RewardedBreak', 'BreakClose'), UiText('break_close'));
    assert.equal(await Reachable(close), true, 'a tap does not reach the close button');
    assert.equal(await Reachable(tabs), false, 'a tap reaches the game under the break');
    assert.match(await FocusedName(page), /BreakClose$/, 'the break does not take the focus');
    const box = await close.boundingBox();
    assert.ok(box.width >= FINGER && box.height >= FINGER, `the close button is ${box.width}×${box.height}`);
    await Screenshot(page, 'rewarded-break');

    await page.clock.runFor(1000);
    assert.equal(await Text(page, 'RewardedBreak', 'BreakCountdown'), String(LENGTH - 1));
    assert.equal(await Obj(page, 'RewardedBreak', 'BreakProgress').getAttribute('aria-valuenow'), '1');
    assert.equal(await Happiness(page), happinessBefore, 'the boost came before the end of the video');
    await page.clock.runFor((LENGTH - 1) * 1000);
    await Obj(page, 'RewardedBreak').waitFor({ state: 'hidden' });
    assert.equal((await Popup(page)).message, MessageText('LoveAnimals_LN'));
    assert.ok((await Happiness(page)) > happinessBefore, 'the watched video did not fill happiness');
    const frames = (await page.evaluate(() => window.turnFrames)).slice(framesBefore);
    assert.ok(frames.length >= LENGTH, `only ${frames.length} turns during the break`);
    assert.deepEqual(frames.filter(Boolean), [], 'the break asked for animation frames');
    await ClosePopup(page);
    assert.equal(await Reachable(tabs), true, 'the screen stays blocked after the break');

    // Too soon for the next video: every video button says how long it waits, dimmed, and a tap
    // says when the next is ready instead of a video.
    assert.equal(await Text(page, 'FunPanel', 'MaxHappinessAd', 'AdWait'), Seconds('AdWait_LN', READY));
    assert.notDeepEqual(await Look(video), readyLook, 'the waiting button looks as it does when a video is ready');
    await page.clock.runFor(1000);
    assert.equal(await Text(page, 'FunPanel', 'MaxHappinessAd', 'AdWait'), Seconds('AdWait_LN', READY - 1));
    await page.clock.runFor((READY - 2) * 1000);
    assert.equal(await Text(page, 'FunPanel', 'MaxHappinessAd', 'AdWait'), Seconds('AdWait_LN', 1));
    await video.tap();
    await page.clock.runFor(1);  // whatever the tap queued has run
    assert.equal(await Shown(page), false, 'a video was ready before its wait was over');
    assert.equal((await Popup(page)).message, Seconds('NextVideo_LN', 1));
    await ClosePopup(page);

    await page.clock.runFor(1000);
    await Obj(page, 'FunPanel', 'MaxHappinessAd', 'AdWait').waitFor({ state: 'hidden' });
    assert.deepEqual(await Look(video), readyLook, 'the button still looks as if it waits');

    await page.clock.runFor(1000);
    await video.tap();
    await Obj(page, 'RewardedBreak').waitFor({ state: 'visible' });
    assert.equal(await Text(page, 'RewardedBreak', 'BreakCountdown'), String(LENGTH), 'the countdown starts again');
    await page.clock.runFor(1000);
    await close.tap();
    await Obj(page, 'RewardedBreak').waitFor({ state: 'hidden' });
    assert.equal((await Popup(page)).message, MessageText('RewardLost_LN'));
    await ClosePopup(page);
    assert.equal(await Reachable(tabs), true, 'the screen stays blocked after closing the break');
    await page.clock.runFor(LENGTH * 1000);
    assert.equal(await Shown(page), false, 'the closed break came back');
    AssertNoTrouble(page);
  });
});
