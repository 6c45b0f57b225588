// The page under a browser that will not save, and the page at rest: it keeps playing without
// storage, tells the player once, and an idle game asks for no animation frames, and writes to
// storage and touches elements only for the market's moving prices.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, ContentJson, CreatePlayer, Eventually, GameSuite, Money, Obj, OpenTab, Reachable, WaitForStartPanel,
} from './support.mjs';

const game = GameSuite();
// The keys of the shares' and coins' prices: their bare names.
const MARKET_PRICE_KEYS = new Set(['business/catalogue/stocks.json', 'business/catalogue/cryptocurrencies.json']
  .flatMap((file) => ContentJson(file).entries.map((entry) => `lifelong:${entry._name}`)));

// The keys a journal of the page's store names: "journal 1 <count>\n", then per change
// "s<bytes>:<key><bytes>:<value>", "r<bytes>:<key>" or "a" (every key), lengths in UTF-8 bytes.
function JournalKeys(text) {
  const bytes = new TextEncoder().encode(text);
  const decoder = new TextDecoder();
  let at = bytes.indexOf(10) + 1;
  const field = () => {
    const colon = bytes.indexOf(58, at);
    const end = colon + 1 + Number(decoder.decode(bytes.subarray(at, colon)));
    const value = decoder.decode(bytes.subarray(colon + 1, end));
    at = end;
    return value;
  };
  const keys = [];
  while (at < bytes.length) {
    const kind = String.fromCharCode(bytes[at++]);
    if (kind === 'a') {
      keys.push('(every key)');
      continue;
    }
    keys.push(`lifelong:${field()}`);
    if (kind === 's') field();
  }
  return keys;
}

function RefuseStorage(page) {
  return page.addInitScript(() => {
    Storage.prototype.setItem = function setItem() {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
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

// Counts localStorage writes and the timers the page sets, from the first script of the page on.
function CountWritesAndTimers(page) {
  return page.addInitScript(() => {
    window.storageWrites = 0;
    window.writtenKeys = [];
    window.journals = [];
    window.timersSet = 0;
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function countedSetItem(...args) {
      window.storageWrites++;
      window.writtenKeys.push(String(args[0]));
      if (String(args[0]) === 'lifelong-journal') window.journals.push(String(args[1]));
      return setItem.apply(this, args);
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

  test('writes nothing to storage and touches no element but the market while the main screen sits idle', async () => {
    const page = await game.Open({ beforeLoad: CountWritesAndTimers });
    await WaitForStartPanel(page);
    await CreatePlayer(page);
    // The game reports the player's wealth every 10 s; a new life's first report records its
    // score, and the reports after it find that score saved.
    await Pause(11000);
    // Only the market moves: its prices step every 5 s and are saved as they change.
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
      return { writes: window.writtenKeys.length, journals: window.journals.length, timers: window.timersSet };
    });
    await Pause(11000);
    const idle = await page.evaluate((from) => ({
      keys: window.writtenKeys.slice(from.writes), journals: window.journals.slice(from.journals),
      timers: window.timersSet, mutations: window.mutations, marketMutations: window.marketMutations,
    }), before);
    assert.ok(idle.timers > before.timers, 'the game clock never woke while idle');
    assert.ok(idle.marketMutations > 0, 'the market never moved: the observer may see nothing');
    // Prices that step in one frame are saved together, through the store's journal.
    const otherKeys = [...idle.keys.filter((key) => key !== 'lifelong-journal'), ...idle.journals.flatMap(JournalKeys)]
      .filter((key) => !MARKET_PRICE_KEYS.has(key));
    assert.deepEqual({ writes: otherKeys, mutations: idle.mutations }, { writes: [], mutations: 0 },
      'storage writes and element changes beside the market in 11 s of idling');
    AssertNoTrouble(page);
  });
});
