// What a turn costs the page: the first turn builds what is shown and the hidden panels follow
// while the page is idle, with what changed meanwhile; a turn that changes nothing writes nothing
// to the page and no turn writes a value that is there already; and a tab opens within a frame
// even with ten times the catalogue's rows (the figures of each tab printed for the record).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ContentJson, Eventually, GameSuite, Obj, OpenTab, PauseClock, SavedLife, TABS, Text,
  WaitForMainScreen, WrapGameCalls,
} from './support.mjs';

const game = GameSuite();
const MARKET_STEP_MS = 5000;
const IDLE_MS = 30000; // three of the wealth report's 10 s ticks, six market steps

function OnClock(values = {}) {
  return async (page) => {
    await SavedLife(values)(page);
    await page.clock.install();
  };
}

// Keeps in window.turnWrites, for every clock turn of the game, how many changes it carried and
// what it wrote to the page while it was applied: each mutation with the value it wrote and the
// one that was there (what the page wrote between turns, such as a slice of hidden panels being
// built, is not counted). Also keeps, right after the first turn, how many elements the page had
// and how many job rows.
function WatchTurnWrites(page) {
  return WrapGameCalls(page, (name, call) => {
    window.turnWrites ||= [];
    const now = (m) => (m.type === 'attributes' ? m.target.getAttribute(m.attributeName)
      : m.type === 'characterData' ? m.target.data : null);
    const where = (node) => {
      const names = [];
      for (let e = node.nodeType === 1 ? node : node.parentElement; e; e = e.parentElement) {
        if (e.dataset.name) names.unshift(e.dataset.name);
      }
      return names.slice(-3).join('/');
    };
    const observer = (window.turnObserver ||= new MutationObserver(() => {}));
    if (name === 'lifelong_start') {
      return (...args) => {
        const turn = call(...args);
        queueMicrotask(() => {
          window.firstTurnBuilt = {
            elements: document.querySelectorAll('*').length,
            jobRows: document.querySelectorAll('[data-name="JobList"] > *').length,
          };
          observer.observe(document.documentElement, {
            subtree: true, childList: true, attributes: true, characterData: true, attributeOldValue: true, characterDataOldValue: true,
          });
        });
        return turn;
      };
    }
    if (name !== 'lifelong_advance') return call;
    return (...args) => {
      observer.takeRecords();
      const turn = call(...args);
      let changes = -1;
      try { changes = JSON.parse(turn).changes.length; } catch { /* not a turn */ }
      queueMicrotask(() => {
        const writes = observer.takeRecords().map((m) => ({
          type: m.type, attribute: m.attributeName, where: where(m.target), was: m.oldValue, now: now(m),
        }));
        window.turnWrites.push({ changes, writes });
      });
      return turn;
    };
  });
}

const TakeTurns = (page) => page.evaluate(() => window.turnWrites.splice(0));
const Listed = (writes) => writes.slice(0, 12).map((m) => `${m.type} ${m.attribute || ''} ${m.where}: ${m.was} -> ${m.now}`).join('\n');

// Builds the screen as if every catalogue list held `times` as many rows: each row is copied
// with new ids and names (the copies stand for more content; the game does not know them, so
// they only take space on the page), in the first turn and in the hidden parts it left out
// and hands over later.
function ManyRows(page, times) {
  return WrapGameCalls(page, (name, call, many) => {
    if (name !== 'lifelong_start' && name !== 'lifelong_children') return call;
    window.leftOutLists ||= new Set();
    let id = (window.nextCopyId ||= 1e9);
    const copy = (node, k) => ({
      ...node, id: id++, name: k ? `${node.name} ${k}` : node.name, children: (node.children || []).map((c) => copy(c, 0)),
    });
    const more = (rows) => {
      let all = rows;
      for (let k = 1; k < many; k++) all = all.concat(rows.map((row) => copy(row, k)));
      window.nextCopyId = id;
      return all;
    };
    const grow = (node) => {
      if (!node || typeof node !== 'object') return;
      if (node.style === 'list' && node.later > 0) window.leftOutLists.add(node.id);
      if (node.style === 'list' && Array.isArray(node.children) && node.children.length) node.children = more(node.children);
      for (const child of node.children || []) grow(child);
    };
    if (name === 'lifelong_children') {
      return (asked) => {
        let kids = JSON.parse(call(asked));
        if (window.leftOutLists.has(asked)) kids = more(kids);
        kids.forEach(grow);
        return JSON.stringify(kids);
      };
    }
    return (...args) => {
      const turn = JSON.parse(call(...args));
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
    const find = (node, inRow, handed) => {
      if (!node || typeof node !== 'object') return;
      if (inRow && node.name === 'CompanyPrice') {
        window.priceIds.add(node.id);
        // A part of the screen handed over later carries the price as it is then.
        if (handed) window.sentPrices.push(String(node.label?.text ?? ''));
      }
      for (const child of node.children || []) find(child, inRow || node.name === row, handed);
    };
    if (name === 'lifelong_children') {
      return (...args) => {
        const text = call(...args);
        for (const node of JSON.parse(text)) find(node, false, true);
        return text;
      };
    }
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
  test('the first turn builds what is shown; hidden panels follow, with what changed meanwhile', async () => {
    const share = ContentJson('business/catalogue/stocks.json').entries[0]._name;
    const page = await game.Open({
      beforeLoad: async (p) => { await SavedLife()(p); await WatchTurnWrites(p); await WatchSentPrices(p, share); },
    });
    await WaitForMainScreen(page);
    const first = await page.evaluate(() => window.firstTurnBuilt);
    const jobs = ContentJson('career/catalogue/jobs.json').entries;
    assert.equal(first.jobRows, 0, 'the first turn built the hidden job list');
    // Built while the page is idle, before the panel is first opened.
    await Eventually(() => page.evaluate((n) => document.querySelectorAll('[data-name="JobList"] > .s-job').length === n,
      jobs.length), 'the hidden job list was never built');
    const all = await page.evaluate(() => document.querySelectorAll('*').length);
    assert.ok(first.elements < all / 2, `the first turn built ${first.elements} of ${all} elements`);

    // The market steps while no one looks: the price shown at the first look is the last one sent.
    const sentBefore = (await page.evaluate(() => window.sentPrices)).length;
    await Eventually(async () => (await page.evaluate(() => window.sentPrices)).length > sentBefore,
      'the market did not step while hidden', { timeout: 3 * MARKET_STEP_MS });
    await OpenTab(page, 'BusinessTab');
    await Obj(page, 'SectionBar', 'MarketsSectionButton').tap();
    await Obj(page, 'MarketsSection').waitFor({ state: 'visible' });
    const sent = await page.evaluate(() => window.sentPrices);
    assert.equal(Amount(await Text(page, 'StockList', share, 'CompanyPrice')), Amount(Plain(sent.at(-1))));
    AssertNoTrouble(page);
  });
});

describe('what a turn writes', () => {
  // The wealth report's ticks change nothing on the home screen; the market's steps change
  // prices, hidden or shown, but only shown prices are written: on the home screen a minute of
  // the game writes nothing to the page.
  for (const markets of [false, true]) {
    test(`${markets ? 'with the markets shown' : 'on the home screen'}, a turn writes only values that changed` +
      (markets ? '' : ', and only what is shown'), async (t) => {
      const page = await game.Open({ beforeLoad: async (p) => { await OnClock()(p); await WatchTurnWrites(p); } });
      await WaitForMainScreen(page);
      // The markets are seen once either way, so on the home screen their hidden rows have
      // elements that a step could write to.
      await OpenTab(page, 'BusinessTab');
      await Obj(page, 'SectionBar', 'MarketsSectionButton').tap();
      await Obj(page, 'MarketsSection').waitFor({ state: 'visible' });
      if (!markets) await OpenTab(page, 'HomeTab');
      await PauseClock(page);
      await TakeTurns(page);
      await page.clock.runFor(IDLE_MS);
      const turns = await TakeTurns(page);
      const empty = turns.filter((t) => t.changes === 0);
      assert.ok(empty.length > 0, `none of ${turns.length} turns was one without changes`);
      const written = empty.flatMap((t) => t.writes);
      assert.deepEqual(written, [], `turns without changes wrote to the page:\n${Listed(written)}`);
      const same = turns.flatMap((t) => t.writes).filter((m) => m.type !== 'childList' && m.was === m.now);
      assert.deepEqual(same, [], `values written again unchanged:\n${Listed(same)}`);
      const all = turns.flatMap((each) => each.writes);
      t.diagnostic(`${markets ? 'markets shown' : 'home screen'}: ${Math.round((all.length * 60000) / IDLE_MS)} DOM changes a minute ` +
        `from ${turns.filter((each) => each.changes > 0).length} turns with changes in ${IDLE_MS / 1000} s`);
      if (markets) assert.ok(turns.some((each) => each.writes.length), `${IDLE_MS / MARKET_STEP_MS} price steps wrote nothing`);
      else assert.deepEqual(all, [], `the hidden panels' changes were written on the home screen:\n${Listed(all)}`);
      AssertNoTrouble(page);
    });
  }
});

describe('what opening a tab costs (figures printed for the record)', () => {
  test('a tab opened after the panels were scrolled starts at its top', async () => {
    const page = await game.Open({ beforeLoad: SavedLife() });
    await WaitForMainScreen(page);
    await OpenTab(page, 'FoodTab');
    const panels = Obj(page, 'Panels');
    await panels.evaluate((e) => { e.scrollTop = e.scrollHeight; });
    await Eventually(() => panels.evaluate((e) => e.scrollTop > 0), 'the food list does not scroll');
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
    await OpenTab(page, 'WorkTab');
    assert.equal(await panels.evaluate((e) => e.scrollTop), 0, 'the jobs opened where the food list was scrolled to');
    AssertNoTrouble(page);
  });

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
      // A busy machine only adds to an open: the median of several is held to a frame's time, and
      // a tab over it is timed once more, between opens of another tab, before it counts as slow.
      for (const tab of TABS.filter((each) => median(opens[each]) >= 16)) {
        const other = TABS.find((each) => each !== tab);
        const again = [];
        for (let round = 0; round < OPENS; round++) {
          await TimedTabPress(page, other);
          again.push(await TimedTabPress(page, tab));
        }
        t.diagnostic(`${times}x: ${tab} timed again, median ${median(again).toFixed(1)} ms`);
        opens[tab] = again;
      }
      const slow = TABS.filter((tab) => median(opens[tab]) >= 16).map((tab) => `${tab} ${median(opens[tab]).toFixed(1)} ms`);
      assert.deepEqual(slow, [], 'tabs slower than a frame to open');
      AssertNoTrouble(page);
    });
  }
});
