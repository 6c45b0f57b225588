// The bonus item in the browser: it falls every 70 s with a CSS animation only (no turn asks for
// animation frames), goes after 10 s or at once when tapped, and opens the money panel, whose
// video pays between a tenth and a quarter of the money, or the boost panel, whose XP booster
// video starts the booster for no gems once watched and grants nothing when closed early.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ContentJson, Eventually, GameSuite, MessageText, Money, Obj, PauseClock, PHONE,
  Reachable, SavedLife, Screenshot, Text, TurnFramesHook, UiText, WaitForMainScreen, ContentLayout } from './support.mjs';

const game = GameSuite();
const FINGER = 44;
const MONEY = 1000;
const PERIOD = 70;
const LIFE = 10;

// A component of the layout by its type.
function LaidOut(type, node = ContentLayout()) {
  if (node === null || typeof node !== 'object') return null;
  if (node.type === type) return node;
  for (const value of Object.values(node)) {
    const found = LaidOut(type, value);
    if (found) return found;
  }
  return null;
}

// The break's length and the wait for the next video, as the layout gives them.
const { breakSeconds: LENGTH, readySeconds: READY } = LaidOut('RewardedBreakView');
// The most one bonus pays a level.
const CEILING = LaidOut('BonusController').ceilingPerLevel ?? Infinity;

const Item = (page) => Obj(page, 'BonusCanvas', 'BonusItem');
const Seconds = (page, seconds) => page.clock.runFor(seconds * 1000);

// Runs the clock a second at a time until the next item falls; the seconds it took.
async function NextItem(page, most = PERIOD + 1) {
  for (let second = 1; second <= most; ++second) {
    await Seconds(page, 1);
    if (await Item(page).count()) return second;
  }
  throw new Error(`no bonus item fell within ${most} s`);
}

// Taps the falling item. Its fall runs on the page's own time, not on the test's clock, so a busy
// machine could let it fall out of reach first: it is held a few seconds into its fall, in reach.
async function TapItem(page) {
  const item = Item(page);
  await item.evaluate((e) => {
    for (const animation of e.getAnimations({ subtree: true })) {
      animation.pause();
      animation.currentTime = 3000;
    }
  });
  await item.tap({ force: true });  // it turns, so it is never "stable"
}

// Taps items as they fall until `panel` opens, closing the other panel each time.
async function TapUntil(page, panel) {
  const other = panel === 'Bonus' ? 'Boost' : 'Bonus';
  for (let tries = 0; tries < 20; ++tries) {
    if (!(await Item(page).count())) await NextItem(page);
    await TapItem(page);
    await Item(page).waitFor({ state: 'detached' });
    if (await Obj(page, panel).isVisible()) return;
    if (await Obj(page, other).isVisible()) await Obj(page, other, `${other}Close`).tap();
  }
  throw new Error(`twenty taps never opened ${panel}`);
}

// What of a shown panel does not fit the phone: a box that runs off the screen or scrolls
// sideways, a button smaller than a finger.
function PanelMisfits(page, panel) {
  return Obj(page, panel).evaluate((root, finger) => {
    const misfits = [];
    const width = window.innerWidth;
    for (const e of [root, ...root.querySelectorAll('*')]) {
      if (e.closest('[hidden]') || !e.checkVisibility({ checkVisibilityCSS: true })) continue;
      const r = e.getBoundingClientRect();
      const name = e.dataset.name || e.className;
      if (r.width > 0 && (r.left < -0.5 || r.right > width + 0.5)) misfits.push(`${name} runs off: ${r.left}..${r.right}`);
      if (e.scrollWidth > e.clientWidth + 1 && getComputedStyle(e).overflowX !== 'visible') misfits.push(`${name} scrolls sideways`);
      if (e.tagName === 'BUTTON' && (r.width < finger || r.height < finger)) misfits.push(`${name} is ${r.width}×${r.height}`);
    }
    return misfits;
  }, FINGER);
}

function OnTheClock(page) {
  return SavedLife({ money: `f:${MONEY}`, gem: 'i:0', isRated: 's:YES' }, async (p) => {
    await TurnFramesHook(p);
    await p.clock.install();
  })(page);
}

async function Start(locale = 'en-US') {
  const page = await game.Open({ beforeLoad: OnTheClock, locale, viewport: PHONE });
  await WaitForMainScreen(page);
  await PauseClock(page);
  return page;
}

describe('bonus item', () => {
  test('falls every 70 s by CSS alone, leaves after 10 s and goes at once when tapped', async () => {
    const page = await Start();
    const framesBefore = (await page.evaluate(() => window.turnFrames)).length;
    const waited = await NextItem(page);
    assert.ok(waited > PERIOD - 10, `the first item fell after only ${waited} s on the main screen`);
    const item = Item(page);
    assert.equal(await item.isVisible(), true);
    // It enters from above the top edge, so it is in reach once it has fallen a little.
    await Eventually(() => Reachable(item), 'a tap does not reach the falling item');
    assert.match((await item.textContent()).trim(), new RegExp(UiText('bonus_item')));
    const box = await item.boundingBox();
    assert.ok(box.width >= FINGER && box.height >= FINGER, `the item is ${box.width}×${box.height}`);
    assert.ok(box.x >= 0 && box.x + box.width <= PHONE.width, `the item lies at ${box.x}..${box.x + box.width}`);
    const animations = await item.evaluate((e) => e.getAnimations({ subtree: true }).map((a) => a.animationName).sort());
    assert.deepEqual(animations, ['bonus-fall', 'bonus-spin']);
    await Screenshot(page, 'bonus-item');
    await Seconds(page, 2);
    const lower = await item.boundingBox();
    assert.ok(lower.y > box.y, `the item did not fall: ${box.y} then ${lower.y}`);

    await Seconds(page, LIFE - 2);
    await item.waitFor({ state: 'detached' });
    const frames = (await page.evaluate(() => window.turnFrames)).slice(framesBefore);
    assert.ok(frames.length > 0, 'no turns while the item fell');
    assert.deepEqual(frames.filter(Boolean), [], 'a turn asked for animation frames');

    const next = await NextItem(page);
    assert.ok(Math.abs(next - (PERIOD - LIFE)) <= 1, `the next item fell ${next} s after the first went`);
    await TapItem(page);
    await Item(page).waitFor({ state: 'detached' });
    const opened = [await Obj(page, 'Bonus').isVisible(), await Obj(page, 'Boost').isVisible()];
    assert.equal(opened.filter(Boolean).length, 1, `panels shown: ${opened}`);
    AssertNoTrouble(page);
  });

  test('the money panel\'s video pays a tenth to a quarter of the money, at most its ceiling, once', async () => {
    const page = await Start();
    await TapUntil(page, 'Bonus');
    const bonus = Amount(await Text(page, 'Bonus', 'BonusMoneyText'));
    const most = CEILING * Amount(await Text(page, 'TopBar', 'LevelText'));
    assert.ok(bonus >= Math.min(MONEY / 10, most) && bonus <= Math.min(MONEY * 0.25, most),
      `a bonus of ${bonus} on ${MONEY}, at most ${most}`);
    const button = Obj(page, 'Bonus', 'BonusAd');
    assert.equal(await Reachable(button), true, 'the video button cannot be tapped');
    await Screenshot(page, 'bonus-panel');

    await button.tap();
    await Obj(page, 'RewardedBreak').waitFor({ state: 'visible' });
    await Seconds(page, LENGTH);
    await Obj(page, 'RewardedBreak').waitFor({ state: 'hidden' });
    assert.equal(await Text(page, 'ErrorObject', 'ErrorHeader'), MessageText('Great_LN'));
    assert.match(await Text(page, 'ErrorObject', 'ErrorMessage'), new RegExp(`^${MessageText('YouWin_LN')} `));
    assert.ok(Math.abs((await Money(page)) - (MONEY + bonus)) <= 1, `money ${await Money(page)} after a bonus of ${bonus}`);
    await Obj(page, 'ErrorObject', 'CloseButton').tap();
    assert.equal(await button.isDisabled(), true, 'the bonus can be collected twice');
    AssertNoTrouble(page);
  });

  test('the boost panel\'s booster video grants nothing when closed early, and the booster for no gems when watched', async () => {
    const page = await Start();
    await TapUntil(page, 'Boost');
    const booster = Obj(page, 'Boost', 'BoostButtons', 'XPBooster');
    const badge = Obj(page, 'XpBoosterBadge');
    await Screenshot(page, 'boost-panel');

    await booster.tap();
    await Obj(page, 'RewardedBreak').waitFor({ state: 'visible' });
    await Seconds(page, 1);
    await Obj(page, 'RewardedBreak', 'BreakClose').tap();
    await Obj(page, 'RewardedBreak').waitFor({ state: 'hidden' });
    assert.equal(await Text(page, 'ErrorObject', 'ErrorHeader'), MessageText('NotCompleted_LN'));
    assert.equal(await Text(page, 'ErrorObject', 'ErrorMessage'), MessageText('RewardLost_LN'));
    assert.equal(await badge.isVisible(), false, 'a skipped video started the booster');
    await Obj(page, 'ErrorObject', 'CloseButton').tap();

    await Seconds(page, READY);
    await booster.tap();
    await Obj(page, 'RewardedBreak').waitFor({ state: 'visible' });
    await Seconds(page, LENGTH);
    await Obj(page, 'RewardedBreak').waitFor({ state: 'hidden' });
    await badge.waitFor({ state: 'visible' });
    assert.equal(Amount(await Text(page, 'GemText')), 0);
    AssertNoTrouble(page);
  });

  test('both panels fit a 390 px phone in every language', async () => {
    for (const locale of ['en-US', 'tr-TR', 'pt-BR', 'ru-RU', 'pl-PL', 'es-ES']) {
      const page = await Start(locale);
      const misfits = [];
      for (const panel of ['Bonus', 'Boost']) {
        await TapUntil(page, panel);
        misfits.push(...(await PanelMisfits(page, panel)).map((m) => `${locale} ${panel}: ${m}`));
        await Obj(page, panel, `${panel}Close`).tap();
      }
      assert.deepEqual(misfits, []);
      AssertNoTrouble(page);
    }
  });
});
