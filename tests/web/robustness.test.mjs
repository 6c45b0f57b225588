// The page under a browser that will not save, and the page at rest: it keeps playing without
// storage, tells the player once (and again only after saving worked in between), and an idle
// game asks for no animation frames, and writes to storage and touches elements only for the
// market's moving prices.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, ContentJson, CreatePlayer, Eventually, GameSuite, Money, Obj, OpenTab, Reachable, WaitForStartPanel,
} from './support.mjs';

const game = GameSuite();
// The keys of the shares' and coins' prices: their bare names.
const MARKET_PRICE_KEYS = new Set(['business/catalogue/stocks.json', 'business/catalogue/cryptocurrencies.json']
  .flatMap((file) => ContentJson(file).entries.map((entry) => entry._name)));

// Every transaction that would write the page's database is refused, as a full or closed storage
// refuses it.
function RefuseStorage(page) {
  return page.addInitScript(() => {
    const real = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function refusing(names, mode, options) {
      const tx = real.call(this, names, mode, options);
      if (mode === 'readwrite') queueMicrotask(() => { try { tx.abort(); } catch { /* ended */ } });
      return tx;
    };
  });
}

// Counts requestAnimationFrame calls from the first script of the page on.
function CountFrames(page) {
  return page.addInitScript(() => {
    const native = window.requestAnimationFrame.bind(window);
    window.framesAsked = 0;
    window.requestAnimationFrame = (callback) => {
      window.framesAsked++;
      return native(callback);
    };
  });
}

const FramesAsked = (page) => page.evaluate(() => window.framesAsked);

// Counts the keys the page writes into its database's stores of the game (the save and the
// records) and the timers the page sets, from the first script of the page on.
function CountWritesAndTimers(page) {
  return page.addInitScript(() => {
    window.writtenKeys = [];
    window.timersSet = 0;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function countedPut(value, key) {
      if (this.name !== 'meta') window.writtenKeys.push(`${this.name}:${new TextDecoder().decode(key)}`);
      return put.call(this, value, key);
    };
    const remove = IDBObjectStore.prototype.delete;
    IDBObjectStore.prototype.delete = function countedDelete(key) {
      if (this.name !== 'meta') window.writtenKeys.push(`${this.name}:${key instanceof ArrayBuffer ? new TextDecoder().decode(key) : '(every key)'}`);
      return remove.call(this, key);
    };
    const setTimer = window.setTimeout.bind(window);
    window.setTimeout = (...args) => {
      window.timersSet++;
      return setTimer(...args);
    };
  });
}

const Pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until no frame has been asked for in a whole second (the loading animation, a tap's
// effects), then idles five seconds and returns how many frames were asked for meanwhile.
async function FramesWhileIdle(page) {
  let last = await FramesAsked(page);
  let since = Date.now();
  await Eventually(async () => {
    const now = await FramesAsked(page);
    if (now !== last) {
      last = now;
      since = Date.now();
    }
    return Date.now() - since >= 1000;
  }, 'the page never stopped asking for frames', { timeout: 15000, interval: 100 });
  const before = await FramesAsked(page);
  await new Promise((resolve) => setTimeout(resolve, 5000));
  return (await FramesAsked(page)) - before;
}

describe('a browser that refuses to save', () => {
  test('keeps the game playable and says once that progress cannot be saved', async () => {
    const page = await game.Open({ beforeLoad: RefuseStorage });
    const notices = page.getByRole('status').filter({ hasText: "can't be saved" });
    await WaitForStartPanel(page);
    await notices.first().waitFor({ state: 'visible' });

    await CreatePlayer(page);
    await OpenTab(page, 'WorkTab');
    for (let shift = 0; shift < 2; shift++) {
      const money = await Money(page);
      await Obj(page, 'JobList', 'Dishwasher', 'JobButton').tap();
      await Eventually(async () => (await Money(page)) > money, 'work paid nothing without storage');
    }
    await OpenTab(page, 'FoodTab');
    let money = await Money(page);
    await Obj(page, 'FoodList', 'Apple', 'EatButton').tap();
    await Eventually(async () => (await Money(page)) < money, 'the apple cost nothing without storage');
    assert.equal(await notices.count(), 1, 'the notice was shown more than once');

    const ok = notices.first().getByRole('button');
    assert.equal(await Reachable(ok), true, 'the notice cannot be dismissed: something covers it');
    await ok.tap();
    await notices.first().waitFor({ state: 'detached' });
    await OpenTab(page, 'WorkTab');
    money = await Money(page);
    await Obj(page, 'JobList', 'Dishwasher', 'JobButton').tap();
    await Eventually(async () => (await Money(page)) > money, 'work paid nothing after the notice');
    assert.equal(await notices.count(), 0, 'the notice came back after it was dismissed');
    AssertNoTrouble(page, /refused to save/);
  });
});

describe('an idle page', () => {
  test('asks for no animation frames on the start panel or the main screen', async (t) => {
    const page = await game.Open({ beforeLoad: CountFrames });
    await WaitForStartPanel(page);
    const onStart = await FramesWhileIdle(page);
    await CreatePlayer(page);
    const onMain = await FramesWhileIdle(page);
    // Endless CSS animations do not ask for frames but keep the screen redrawing as well.
    const endless = await page.evaluate(() => document.getAnimations()
      .filter((a) => a.playState === 'running' && a.effect?.getTiming().iterations === Infinity)
      .map((a) => `${a.animationName || a.constructor.name} on ${a.effect?.target?.dataset?.name || a.effect?.target?.className}`));
    if (endless.length) t.diagnostic(`endless CSS animations while idle: ${endless.join(', ')}`);
    assert.deepEqual({ onStart, onMain }, { onStart: 0, onMain: 0 }, 'frames asked for in 5 s of idling');
    const counted = await FramesAsked(page);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    assert.equal(await FramesAsked(page), counted + 1, 'the counter does not see the page asking for frames');
    AssertNoTrouble(page);
  });

  test('writes nothing to storage but the market\'s prices and touches no element while the main screen sits idle', async () => {
    const page = await game.Open({ beforeLoad: CountWritesAndTimers });
    await WaitForStartPanel(page);
    await CreatePlayer(page);
    // The game reports the player's wealth every 10 s; a new life's first report records its
    // score, and the reports after it find that score saved.
    await Pause(11000);
    // Only the market moves: its prices step every 5 s and are saved as they change, and its
    // hidden rows are written only once they are shown.
    const before = await page.evaluate(() => {
      window.mutations = 0;
      window.marketMutations = 0;
      const market = (node) => (node.nodeType === 1 ? node : node.parentElement)?.closest('.s-market');
      new MutationObserver((records) => {
        for (const record of records) {
          if (market(record.target)) window.marketMutations++;
          else window.mutations++;
        }
      }).observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
      return { writes: window.writtenKeys.length, timers: window.timersSet };
    });
    await Pause(11000);
    const idle = await page.evaluate((from) => ({
      keys: window.writtenKeys.slice(from.writes), timers: window.timersSet, mutations: window.mutations, marketMutations: window.marketMutations,
    }), before);
    assert.ok(idle.timers > before.timers, 'the game clock never woke while idle');
    assert.ok(idle.keys.length > 0, 'no moving price was saved: the counter may see no write');
    const otherKeys = idle.keys.filter((key) => !(key.startsWith('save:') && MARKET_PRICE_KEYS.has(key.slice(5))));
    assert.deepEqual({ writes: otherKeys, mutations: idle.mutations + idle.marketMutations }, { writes: [], mutations: 0 },
      'storage writes beside the market\'s, or element changes, in 11 s of idling');
    // The prices that moved meanwhile are written once the market is shown: the observer sees.
    await OpenTab(page, 'BusinessTab');
    await Obj(page, 'SectionBar', 'MarketsSectionButton').tap();
    await Obj(page, 'MarketsSection').waitFor({ state: 'visible' });
    assert.ok(await page.evaluate(() => window.marketMutations > 0), 'the shown market wrote nothing: the observer may see nothing');
    AssertNoTrouble(page);
  });
});
