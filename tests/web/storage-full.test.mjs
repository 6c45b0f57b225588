// A purchase with the browser's storage full to its quota: the page says that progress cannot be
// saved and saves none of it, nor the money of the shift after it (which counts the price); a
// reload finds the life before the purchase. Once there is room again the next action saves everything
// that waited, the notice goes, and a reload finds the house paid for and owned.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, ClosePopup, ContentJson, Entry, Eventually, GameSuite, Money, Obj, OpenTab, Popup, SavedLife, StoredLife,
  WaitForMainScreen,
} from './support.mjs';

const game = GameSuite();
const HOUSE = ContentJson('career/catalogue/houses.json').entries[0];
const JOB = Entry('career/catalogue/jobs.json', 'Dishwasher');
const MONEY = HOUSE._price * 3;
const NOT_SAVED = /can't be saved/;

// Gives the origin a small quota and fills it with another database of the origin, in pieces
// down to a few bytes, so no transaction of the game finds room.
async function FillTheStorage(page) {
  const cdp = await page.context().newCDPSession(page);
  const origin = new URL(game.server.url).origin;
  const usage = await page.evaluate(() => navigator.storage.estimate().then((e) => e.usage || 0));
  await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: usage + 2 * 1024 * 1024 });
  const filled = await page.evaluate(async () => {
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open('filler', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('junk');
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const put = (bytes, key) => new Promise((resolve) => {
      const tx = db.transaction('junk', 'readwrite', { durability: 'strict' });
      const junk = new Uint8Array(bytes);
      for (let at = 0; at < bytes; at += 65536) crypto.getRandomValues(junk.subarray(at, Math.min(bytes, at + 65536)));
      tx.objectStore('junk').put(junk, key);
      tx.oncomplete = () => resolve(true);
      tx.onabort = () => resolve(false);
    });
    let total = 0;
    for (let size = 256 * 1024, key = 0; size >= 16; key++) {
      if (await put(size, key)) total += size;
      else size = Math.floor(size / 4);
    }
    db.close();
    return total;
  });
  assert.ok(filled > 0, 'nothing filled the storage');
  return {
    async Free() {
      await page.evaluate(() => new Promise((resolve) => {
        const gone = indexedDB.deleteDatabase('filler');
        gone.onsuccess = gone.onerror = () => resolve();
      }));
      await cdp.send('Storage.overrideQuotaForOrigin', { origin });
    },
  };
}

async function BuyTheHouse(page) {
  await OpenTab(page, 'ShopTab');
  await Obj(page, 'HouseList', HOUSE._name, 'AssetBuyButtonCash').tap();
  await Popup(page);
  await ClosePopup(page);
  assert.equal(await Money(page), MONEY - HOUSE._price);
}

async function WorkAShift(page) {
  await OpenTab(page, 'WorkTab');
  const money = await Money(page);
  await Obj(page, 'JobList', JOB._jobName, 'JobButton').tap();
  await Eventually(async () => (await Money(page)) === money + JOB._salary, 'the shift paid nothing');
}

describe('a storage full to its quota', () => {
  test('saves a purchase whole or not at all, and says so until saving works again', async () => {
    const page = await game.Open({ beforeLoad: SavedLife({ money: `f:${MONEY}`, isRated: 's:YES' }) });
    await WaitForMainScreen(page);
    const notices = page.getByRole('status').filter({ hasText: NOT_SAVED });
    const before = await StoredLife(page);
    const storage = await FillTheStorage(page);

    await BuyTheHouse(page);
    await notices.first().waitFor({ state: 'visible' });
    await WorkAShift(page);
    // Nothing of the purchase or the shift is on disk: not the house, and not the money either.
    let saved = await StoredLife(page);
    assert.equal(saved.money, before.money);
    assert.equal(saved[HOUSE._name], undefined);
    await page.reload();
    await WaitForMainScreen(page);
    assert.equal(await Money(page), MONEY, 'after a reload the player has paid without the house, or the other way round');
    await OpenTab(page, 'ShopTab');
    assert.equal(await Obj(page, 'HouseList', HOUSE._name).isVisible(), true, 'the house is owned though not paid for');

    // Bought again with the storage still full; then there is room, and the next shift saves all.
    await BuyTheHouse(page);
    await notices.first().waitFor({ state: 'visible' });
    await storage.Free();
    await WorkAShift(page);
    await notices.first().waitFor({ state: 'detached' });
    saved = await StoredLife(page);
    assert.equal(saved.money, `f:${MONEY - HOUSE._price + JOB._salary}`);
    assert.equal(saved[HOUSE._name], 's:YES');
    await page.reload();
    await WaitForMainScreen(page);
    assert.equal(await Money(page), MONEY - HOUSE._price + JOB._salary);
    await OpenTab(page, 'ShopTab');
    assert.equal(await Obj(page, 'HouseList', HOUSE._name).isVisible(), false, 'the house paid for is not owned');
    AssertNoTrouble(page, /refused to save/);
  });
});
