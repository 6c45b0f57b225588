// What a turn costs the page: what is hidden is built when it is first shown, with the state it
// has by then; a turn that changes nothing writes nothing to the page and a turn of new prices
// writes only what changed; and a tab opens within a frame even with ten times the catalogue
// (the figures of each tab printed for the record). The clock runs on Playwright's, paused.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ContentJson, GameSuite, Obj, OpenTab, PauseClock, SavedLife, TABS, Text, TurnFramesHook,
  WaitForMainScreen, WrapGameCalls,
} from './support.mjs';

const game = GameSuite();
const MARKET_STEP_MS = 5000;
const IDLE_MS = 30000; // three of the wealth report's 10 s ticks, six market steps

function OnClock(values = {}) {
  return async (page) => {
    await SavedLife(values)(page);
    await TurnFramesHook(page);
    await page.clock.install();
  };
}

// Every DOM mutation from here on, kept in window.mutations with what it wrote and what was there.
function WatchMutations(page) {
  return page.evaluate(() => {
    window.mutations = [];
    const now = (m) => (m.type === 'attributes' ? m.target.getAttribute(m.attributeName)
      : m.type === 'characterData' ? m.target.data : null);
    const where = (node) => {
      const names = [];
      for (let e = node.nodeType === 1 ? node : node.parentElement; e; e = e.parentElement) {
        if (e.dataset.name) names.unshift(e.dataset.name);
      }
      return names.slice(-3).join('/');
    };
    new MutationObserver((list) => {
      for (const m of list) {
        window.mutations.push({ type: m.type, attribute: m.attributeName, where: where(m.target), was: m.oldValue, now: now(m) });
      }
    }).observe(document.body, {
      subtree: true, childList: true, attributes: true, characterData: true, attributeOldValue: true, characterDataOldValue: true,
    });
  });
}

const Mutations = (page) => page.evaluate(() => window.mutations.splice(0));
const Listed = (mutations) => mutations.slice(0, 12).map((m) => `${m.type} ${m.attribute || ''} ${m.where}: ${m.was} -> ${m.now}`).join('\n');
const Turns = async (page) => (await page.evaluate(() => window.turnFrames || [])).length;

// Builds the first turn of the game as if every catalogue list held `times` as many rows: each
// row is copied with new ids and names (the copies stand for more content; the game does not
// know them, so they only take space on the page).
function ManyRows(page, times) {
  return WrapGameCalls(page, (name, call, many) => {
    if (name !== 'lifelong_start') return call;
    return (...args) => {
      const turn = JSON.parse(call(...args));
      let id = 1e9;
      const copy = (node, k) => ({
        ...node, id: id++, name: k ? `${node.name} ${k}` : node.name, children: (node.children || []).map((c) => copy(c, 0)),
      });
      const grow = (node) => {
        if (!node || typeof node !== 'object') return;
        if (node.style === 'list' && Array.isArray(node.children) && node.children.length) {
          const rows = node.children;
          for (let k = 1; k < many; k++) node.children = node.children.concat(rows.map((row) => copy(row, k)));
        }
        for (const child of node.children || []) grow(child);
      };
      for (const change of turn.changes || []) if (change.op === 'create') grow(change.node);
      return JSON.stringify(turn);
    };
  }, times);
}

// Presses a tab and lays the page out: the ms of the game's turn, applying it and the layout.
function TimedTabPress(page, tab) {
  return page.evaluate((name) => {
    const button = document.querySelector(`[data-name="Tabs"] [data-name="${name}"]`);
    const start = performance.now();
    button.click();
    void document.body.offsetHeight;
    return performance.now() - start;
  }, tab);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Keeps in window.sentPrices every price the game sends for the first share's row, by turn.
function WatchSentPrices(page, share) {
  return WrapGameCalls(page, (name, call, row) => {
    window.sentPrices ||= [];
    window.priceIds ||= new Set();
    const find = (node, inRow) => {
      if (!node || typeof node !== 'object') return;
      if (inRow && node.name === 'CompanyPrice') window.priceIds.add(node.id);
      for (const child of node.children || []) find(child, inRow || node.name === row);
    };
    return (...args) => {
      const text = call(...args);
      try {
        for (const c of JSON.parse(text).changes || []) {
          if (c.op === 'create') find(c.node, false);
          if (c.op === 'text' && window.priceIds.has(c.id)) window.sentPrices.push(String(c.value));
        }
      } catch { /* not a turn */ }
      return text;
    };
  }, share);
}

const Plain = (rich) => rich.replace(/<[^>]*>/g, '');

describe('what the page builds', () => {
  test('a hidden panel is built when it is first shown, with what changed while it was hidden', async () => {
    const share = ContentJson('catalogue/stocks.json').entries[0]._name;
    const page = await game.Open({ beforeLoad: async (p) => { await OnClock()(p); await WatchSentPrices(p, share); } });
    await WaitForMainScreen(page);
    await PauseClock(page);
    const jobs = ContentJson('catalogue/jobs.json').entries;
    assert.equal(await Obj(page, 'Panels', 'JobsPanel').evaluate((e) => e.childElementCount), 0,
      'the hidden jobs panel was built before it was opened');
    assert.equal(await page.locator('[data-name="MarketsSection"]').count(), 0, 'the hidden markets were built');

    // The market steps while no one looks: the price shown at the first look is the last one sent.
    const sentBefore = (await page.evaluate(() => window.sentPrices)).length;
    await page.clock.runFor(IDLE_MS);
    const sent = await page.evaluate(() => window.sentPrices);
    assert.ok(sent.length > sentBefore, 'the market did not step while hidden');
    await OpenTab(page, 'BusinessTab');
    await Obj(page, 'SectionBar', 'MarketsSectionButton').tap();
    await Obj(page, 'MarketsSection').waitFor({ state: 'visible' });
    assert.equal(Amount(await Text(page, 'StockList', share, 'CompanyPrice')), Amount(Plain(sent.at(-1))));

    await OpenTab(page, 'WorkTab');
    assert.equal(await page.locator('[data-name="JobList"] > .s-job').count(), jobs.length);
    AssertNoTrouble(page);
  });
});

describe('what a turn writes', () => {
  test('idle ticks on the home screen write nothing to the page', async () => {
    const page = await game.Open({ beforeLoad: OnClock() });
    await WaitForMainScreen(page);
    await PauseClock(page);
    await WatchMutations(page);
    const turns = await Turns(page);
    await page.clock.runFor(IDLE_MS);
    assert.ok(await Turns(page) > turns, 'no turn of the game ran');
    const written = await Mutations(page);
    assert.deepEqual(written, [], `idle turns wrote to the page:\n${Listed(written)}`);
    AssertNoTrouble(page);
  });

  test('with the markets shown, a price step writes only values that changed', async () => {
    const page = await game.Open({ beforeLoad: OnClock() });
    await WaitForMainScreen(page);
    await OpenTab(page, 'BusinessTab');
    await Obj(page, 'SectionBar', 'MarketsSectionButton').tap();
    await Obj(page, 'MarketsSection').waitFor({ state: 'visible' });
    await PauseClock(page);
    await WatchMutations(page);
    await page.clock.runFor(IDLE_MS);
    const written = await Mutations(page);
    assert.ok(written.length > 0, `${IDLE_MS / MARKET_STEP_MS} price steps changed nothing on the page`);
    const same = written.filter((m) => m.type !== 'childList' && m.was === m.now);
    assert.deepEqual(same, [], `values written again unchanged:\n${Listed(same)}`);
    AssertNoTrouble(page);
  });
});

describe('what opening a tab costs (figures printed for the record)', () => {
  const OPENS = 7;
  for (const times of [1, 10]) {
    test(`with ${times}x the catalogue's rows every tab opens in under 16 ms (median of ${OPENS} opens)`, async (t) => {
      // The page's own clock, so the presses are timed in real ms.
      const page = await game.Open({ beforeLoad: async (p) => { await SavedLife()(p); await ManyRows(p, times); } });
      await WaitForMainScreen(page);
      const opens = Object.fromEntries(TABS.map((tab) => [tab, []]));
      for (let round = 0; round < OPENS; round++) {
        for (const tab of TABS) opens[tab].push(await TimedTabPress(page, tab));
      }
      const rows = await page.locator('.s-list > *').count();
      for (const tab of TABS) {
        t.diagnostic(`${times}x: ${tab} first open ${opens[tab][0].toFixed(1)} ms, median ${median(opens[tab]).toFixed(1)} ms`);
      }
      t.diagnostic(`${times}x: ${rows} list rows built`);
      // A busy machine only adds to an open: the median of several is held to a frame's time.
      const slow = TABS.filter((tab) => median(opens[tab]) >= 16).map((tab) => `${tab} ${median(opens[tab]).toFixed(1)} ms`);
      assert.deepEqual(slow, [], 'tabs slower than a frame to open');
      AssertNoTrouble(page);
    });
  }
});
