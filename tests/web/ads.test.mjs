// Our rewarded break in the browser: it covers the screen with the game's own card, counts down
// on the game's clock without animation frames and completes at its end; the next is ready only
// a while later, and its close button ends it early. The waits run on Playwright's clock, paused
// between them.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, ContentJson, FocusedName, GameSuite, Obj, PreviewBreakHook, Reachable, Screenshot,
  TapWithPreviewBreak, Text, UiText, WaitForMainScreen,
} from './support.mjs';

const game = GameSuite();
const FINGER = 44;

// The break's length and the wait for the next video, as the layout gives them.
function BreakTiming() {
  const find = (node) => {
    if (node === null || typeof node !== 'object') return null;
    if (node.type === 'RewardedBreakView') return node;
    for (const value of Object.values(node)) {
      const found = find(value);
      if (found) return found;
    }
    return null;
  };
  const view = find(ContentJson('layout.json'));
  if (!view) throw new Error('layout.json has no RewardedBreakView');
  return { length: view.breakSeconds, ready: view.readySeconds };
}
const { length: LENGTH, ready: READY } = BreakTiming();

function SavedLifeWithPreview(page) {
  return Promise.all([
    page.addInitScript(() => {
      if (localStorage.getItem('lifelong:playerName') !== null) return;
      const saved = { playerName: 's:Ada', nationality: 's:Albania', selectedAvatar: 'i:3', isRated: 's:YES' };
      for (const [key, value] of Object.entries(saved)) localStorage.setItem(`lifelong:${key}`, value);
    }),
    PreviewBreakHook(page),
    page.clock.install(),
  ]);
}

const Shown = (page) => Obj(page, 'RewardedBreak').isVisible();

describe('rewarded break', () => {
  test('a break completes at the end of its countdown; the next, ready later, is closed early', async () => {
    const page = await game.Open({ beforeLoad: SavedLifeWithPreview });
    await WaitForMainScreen(page);
    // From here the page's time moves only as the test says, however long its checks take.
    await page.clock.pauseAt(await page.evaluate(() => Date.now()));
    const home = Obj(page, 'Tabs', 'HomeTab');
    const close = Obj(page, 'RewardedBreak', 'BreakClose');

    await TapWithPreviewBreak(page, home);
    await Obj(page, 'RewardedBreak').waitFor({ state: 'visible' });
    const framesBefore = (await page.evaluate(() => window.turnFrames)).length;
    assert.equal(await Text(page, 'RewardedBreak', 'BreakCountdown'), String(LENGTH));
    assert.equal(await Text(page, 'RewardedBreak', 'BreakTitle'), UiText('break_title'));
    assert.equal(await Text(page, 'RewardedBreak', 'BreakClose'), UiText('break_close'));
    assert.equal(await Reachable(close), true, 'a tap does not reach the close button');
    assert.equal(await Reachable(home), false, 'a tap reaches the game under the break');
    assert.match(await FocusedName(page), /BreakClose$/, 'the break does not take the focus');
    const box = await close.boundingBox();
    assert.ok(box.width >= FINGER && box.height >= FINGER, `the close button is ${box.width}×${box.height}`);
    await Screenshot(page, 'rewarded-break');

    await page.clock.runFor(1000);
    assert.equal(await Text(page, 'RewardedBreak', 'BreakCountdown'), String(LENGTH - 1));
    assert.equal(await Obj(page, 'RewardedBreak', 'BreakProgress').getAttribute('aria-valuenow'), '1');
    await page.clock.runFor((LENGTH - 1) * 1000);
    await Obj(page, 'RewardedBreak').waitFor({ state: 'hidden' });
    assert.equal(await Reachable(home), true, 'the screen stays blocked after the break');
    assert.equal(await Obj(page, 'ErrorObject').isVisible(), false, 'a preview grants and says nothing');
    const frames = (await page.evaluate(() => window.turnFrames)).slice(framesBefore);
    assert.ok(frames.length >= LENGTH, `only ${frames.length} turns during the break`);
    assert.deepEqual(frames.filter(Boolean), [], 'the break asked for animation frames');

    // Too soon for the next video: the tap shows nothing.
    await page.clock.runFor((READY - 1) * 1000);
    await TapWithPreviewBreak(page, home);
    await page.clock.runFor(1);  // whatever the tap queued has run
    assert.equal(await Shown(page), false, 'a video was ready before its wait was over');

    await page.clock.runFor(1000);
    await TapWithPreviewBreak(page, home);
    await Obj(page, 'RewardedBreak').waitFor({ state: 'visible' });
    assert.equal(await Text(page, 'RewardedBreak', 'BreakCountdown'), String(LENGTH), 'the countdown starts again');
    await page.clock.runFor(1000);
    await close.tap();
    await Obj(page, 'RewardedBreak').waitFor({ state: 'hidden' });
    assert.equal(await Reachable(home), true, 'the screen stays blocked after closing the break');
    await page.clock.runFor(LENGTH * 1000);
    assert.equal(await Shown(page), false, 'the closed break came back');
    AssertNoTrouble(page);
  });
});
