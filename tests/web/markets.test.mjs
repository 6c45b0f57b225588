// Shares and coins in the browser: a share bought and sold by a typed amount at the price of the
// moment, one more than held refused with the warning, typed markup and separators doing nothing
// and never reaching the page as markup, the arrow turned by the last step, the chart drawn as an
// SVG line of the recent prices, no animation frames asked for between price steps, and the page's
// work per step.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ContentJson, Eventually, GameSuite, MessageText, Money, Obj, OpenTab, Popup, SavedLife,
  Screenshot, Stored, Text, WaitForMainScreen, WrapGameCalls,
} from './support.mjs';

const game = GameSuite();
const SHARE = ContentJson('business/catalogue/stocks.json').entries[0];
const COINS = ContentJson('business/catalogue/cryptocurrencies.json').entries;
const STEP_MS = 5000;

// Times every timer callback of the page (the game's clock runs in them, each applying its turn's
// changes), and within it the game's own turn in the module, and counts the animation frames
// asked for.
function MeasureTimersAndFrames(page) {
  return page.addInitScript(() => {
    window.timerWork = [];
    window.framesAsked = 0;
    window.coreMs = 0;
    window.changesParsed = 0;
    // The size of each turn the page reads: a price step changes every row.
    const parse = JSON.parse;
    JSON.parse = function (...args) {
      const value = parse.apply(this, args);
      if (value && Array.isArray(value.changes)) window.changesParsed += value.changes.length;
      return value;
    };
    const setTimer = window.setTimeout.bind(window);
    window.setTimeout = (callback, ...rest) => setTimer((...args) => {
      const start = performance.now();
      const coreBefore = window.coreMs;
      const changesBefore = window.changesParsed;
      try {
        return callback(...args);
      } finally {
        const core = window.coreMs - coreBefore;
        window.timerWork.push({ at: start, ms: performance.now() - start, core, changes: window.changesParsed - changesBefore });
      }
    }, ...rest);
    const frame = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.framesAsked++;
      return frame(callback);
    };
  }).then(() => WrapGameCalls(page, (name, call) => {
    // The module's clock call, timed where the page makes it.
    if (name !== 'lifelong_advance') return call;
    return (...a) => {
      const start = performance.now();
      try { return call(...a); } finally { window.coreMs += performance.now() - start; }
    };
  }));
}

async function OpenMarkets(page) {
  await WaitForMainScreen(page);
  await OpenTab(page, 'BusinessTab');
  await Obj(page, 'SectionBar', 'MarketsSectionButton').tap();
  await Obj(page, 'MarketsSection').waitFor({ state: 'visible' });
}

const Row = (page, ...names) => Obj(page, 'StockList', SHARE._name, ...names);
const Price = async (page) => Amount(await Text(page, 'StockList', SHARE._name, 'CompanyPrice'));
const Held = async (page) => {
  const text = await Text(page, 'StockList', SHARE._name, 'CompanyName');
  const held = /\((\d+)\)$/.exec(text);
  assert.ok(held, `no holdings after the name in "${text}"`);
  return Number(held[1]);
};

async function TypeAmount(page, text) {
  const input = Row(page, 'CompanyValue').locator('input');
  await input.fill(text);
  await input.press('Enter');
}

// Taps a trade button and gives what it cost (negative: what it paid), with the prices shown just
// before and just after, one of which is the price the trade was made at.
async function Trade(page, button) {
  const money = await Money(page);
  const before = await Price(page);
  await Row(page, button).tap();
  const after = await Price(page);
  return { spent: money - (await Money(page)), prices: [before, after] };
}

describe('the market', () => {
  test('a share is bought and sold by a typed amount at the price of the moment', async () => {
    const page = await game.Open({ beforeLoad: SavedLife({ money: 'f:100000' }) });
    await OpenMarkets(page);
    assert.equal(await Held(page), 0);

    await TypeAmount(page, '3');
    await Eventually(async () => Amount(await Text(page, 'StockList', SHARE._name, 'TempPrice')) % 3 === 0,
      'no total of 3 shares was shown');
    const bought = await Trade(page, 'BuyStock');
    assert.ok(bought.prices.some((price) => bought.spent === 3 * price),
      `3 shares cost ${bought.spent} at prices ${bought.prices}`);
    assert.equal(await Held(page), 3);
    assert.equal(await Stored(page, `${SHARE._name}_stock`), 'i:3');
    await Screenshot(page, 'markets');

    // One more than held is refused with the warning.
    await TypeAmount(page, '4');
    const refused = await Trade(page, 'SellStock');
    assert.equal(refused.spent, 0);
    const popup = await Popup(page);
    assert.deepEqual({ header: popup.header, message: popup.message },
      { header: MessageText('InvalidValue_LN'), message: MessageText('PleaseEnterValue_LN') });
    await Obj(page, 'ErrorObject', 'CloseButton').tap();
    assert.equal(await Held(page), 3);

    await TypeAmount(page, '3');
    const sold = await Trade(page, 'SellStock');
    assert.ok(sold.prices.some((price) => sold.spent === -3 * price), `3 shares paid ${-sold.spent} at prices ${sold.prices}`);
    assert.equal(await Held(page), 0);
    AssertNoTrouble(page);
  });

  test('typed markup and separators do nothing and reach the page only as plain text', async () => {
    const page = await game.Open({ beforeLoad: SavedLife({ money: 'f:100000' }) });
    await OpenMarkets(page);
    await TypeAmount(page, '2');
    const total = await Eventually(() => Text(page, 'StockList', SHARE._name, 'TempPrice'), 'no total was shown');
    for (const typed of ['<b>1</b>', '1,000', '1.5', '<img src=x onerror=alert(1)>']) {
      await TypeAmount(page, typed);
      for (const button of ['BuyStock', 'SellStock']) {
        const trade = await Trade(page, button);
        assert.equal(trade.spent, 0, `"${typed}" traded`);
      }
      assert.equal(await Text(page, 'StockList', SHARE._name, 'TempPrice'), total, `"${typed}" changed the total`);
      assert.equal(await Row(page, 'CompanyValue').locator('input').inputValue(), typed);
    }
    assert.equal(await Obj(page, 'ErrorObject').isVisible(), false, 'a refusal was shown');
    assert.equal(await Held(page), 0);
    assert.equal(await Row(page).locator('b, strong, img').count(), 0, 'typed markup became elements');
    AssertNoTrouble(page);
  });

  test('each step turns the arrow and draws the recent prices as one SVG line', async () => {
    const page = await game.Open({ beforeLoad: SavedLife({}) });
    await OpenMarkets(page);
    const points = () => Row(page, 'PriceChart').locator('svg polyline').getAttribute('points');
    const count = async () => ((await points()) || '').trim().split(/\s+/).length;
    await Eventually(async () => (await count()) >= 3, 'the chart never had three points', { timeout: 3 * STEP_MS });
    for (const coin of COINS.slice(0, 3)) {
      const arrow = Obj(page, 'CryptoList', coin._name, 'CryptoArrow');
      const { rotate, tint } = await arrow.evaluate((e) => ({ rotate: e.style.rotate, tint: e.style.getPropertyValue('--tint') }));
      const chart = (await Obj(page, 'CryptoList', coin._name, 'PriceChart').locator('polyline').getAttribute('points'))
        .trim().split(/\s+/).map((p) => Number(p.split(',')[1]));
      // The last step up (or none) turns the arrow; a fall leaves it unturned, in the other colour.
      const rose = chart[chart.length - 1] <= chart[chart.length - 2];  // SVG y grows downwards
      assert.equal(rotate, rose ? '180deg' : '', `${coin._name}'s arrow after its chart ${chart}`);
      assert.ok(tint, `${coin._name}'s arrow has no colour`);
    }
    AssertNoTrouble(page);
  });

  // The page's work of each timer turn over three price steps, and the frames asked for meanwhile.
  async function ThreeSteps(page) {
    await OpenMarkets(page);
    await new Promise((resolve) => setTimeout(resolve, 1000));  // the section's own taps settle
    const from = await page.evaluate(() => ({ at: performance.now(), frames: window.framesAsked }));
    await new Promise((resolve) => setTimeout(resolve, 3 * STEP_MS + 500));
    return page.evaluate((start) => ({
      work: window.timerWork.filter((w) => w.at >= start.at),
      frames: window.framesAsked - start.frames,
    }), from);
  }

  test('no animation frame is asked for between price steps', async () => {
    const page = await game.Open({ beforeLoad: SavedLife({}, MeasureTimersAndFrames) });
    const seen = await ThreeSteps(page);
    assert.ok(seen.work.length >= 3, `only ${seen.work.length} timer turns in three steps`);
    assert.equal(seen.frames, 0, 'animation frames were asked for between price steps');
    AssertNoTrouble(page);
  });

  // The price steps are the turns that do work; the others only set the next timer. The page's
  // part of a step is applying its change list: the turn minus the game's own call. A busy
  // machine only ever adds to a step's time, so the fastest step is the one held to the budget;
  // the medians are told alongside.
  test('a price step\'s change list costs the page under 2 ms', async (t) => {
    const page = await game.Open({ beforeLoad: SavedLife({}, MeasureTimersAndFrames) });
    const seen = await ThreeSteps(page);
    const rows = ContentJson('business/catalogue/stocks.json').entries.length + COINS.length;
    const steps = seen.work.filter((w) => w.changes >= rows);
    assert.ok(steps.length >= 3, `only ${steps.length} price steps seen`);
    const sorted = (values) => values.sort((a, b) => a - b);
    const median = (values) => sorted(values)[Math.floor(values.length / 2)];
    const applied = steps.map((w) => w.ms - w.core);
    const fastest = sorted([...applied])[0];
    t.diagnostic(`a price step on the page: ${median(applied).toFixed(1)} ms applying its changes (fastest ` +
      `${fastest.toFixed(1)} ms), ${median(steps.map((w) => w.core)).toFixed(1)} ms in the game (its saves ` +
      `included), ${median(steps.map((w) => w.ms)).toFixed(1)} ms in all (medians of ${steps.length})`);
    assert.ok(fastest < 2, `applying a price step's changes took ${fastest.toFixed(1)} ms at the fastest`);
    AssertNoTrouble(page);
  });
});
