// Two tabs of the page on one life: only one plays it. A second tab says, in the player's
// language, that the game is open in another tab, and its button moves play there; the first then
// stops and says so too, and nothing it does is saved. A tab that heard nothing of the other (no
// Web Locks, no channel between them) cannot write over the life the other has since taken.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, ClosePopup, ContentJson, CreatePlayer, Entry, Eventually, GameSuite, Money, Obj, OpenGame, OpenProfile,
  OpenTab, Popup, Reachable, SavedLife, Stored, StoredLife, WaitForMainScreen, WaitForStartPanel,
} from './support.mjs';

const game = GameSuite();
const PAGE = ContentJson('page/texts.json');
const HOUSE = ContentJson('career/catalogue/houses.json').entries[0];
const APPLE = Entry('player/catalogue/foods.json', 'Apple');
const JOB = Entry('career/catalogue/jobs.json', 'Dishwasher');
const SHIFTS = 3;
// A life in Turkish on a browser in English: the page's own words follow the life.
const LIFE = { money: `f:${HOUSE._price * 10}`, systemLanguage: 's:Turkish', isRated: 's:YES' };

const Elsewhere = (page) => page.locator('.elsewhere');
const ElsewhereText = async (page) => (await page.locator('.elsewhere-text').textContent()).trim();

async function BuyTheHouse(page) {
  await OpenTab(page, 'ShopTab');
  await Obj(page, 'HouseList', HOUSE._name, 'AssetBuyButtonCash').tap();
  await Popup(page);
  await ClosePopup(page);
}

async function WorkShifts(page, shifts) {
  await OpenTab(page, 'WorkTab');
  for (let shift = 0; shift < shifts; shift++) {
    const money = await Money(page);
    await Obj(page, 'JobList', JOB._jobName, 'JobButton').tap();
    await Eventually(async () => (await Money(page)) === money + JOB._salary, 'a shift paid nothing');
  }
}

async function EatAnApple(page) {
  await OpenTab(page, 'FoodTab');
  const money = await Money(page);
  await Obj(page, 'FoodList', APPLE._foodName, 'EatButton').tap();
  await Eventually(async () => (await Money(page)) === money - APPLE._foodPrice, 'the apple cost nothing');
}

async function StartNewLife(page) {
  await OpenProfile(page);
  await Obj(page, 'ProfilePanel', 'NewLifeOpen').tap();
  await Obj(page, 'NewLifePanel', 'NewLifeButton').tap();
  await Obj(page, 'NewLifeConfirm', 'NewLifeConfirmYes').tap();
  await WaitForStartPanel(page);
}

// The tab says that another tab plays, in Turkish, and shows the button that brings play here.
async function SaysPlayedElsewhere(page, key) {
  await Elsewhere(page).waitFor({ state: 'visible' });
  assert.equal(await ElsewhereText(page), PAGE[key].tr);
  assert.equal((await page.locator('.elsewhere-play').textContent()).trim(), PAGE.playHere.tr);
  assert.equal(await Reachable(page.locator('.elsewhere-play')), true, 'the button that moves play here is covered');
}

async function PlayHere(page) {
  await page.locator('.elsewhere-play').tap();
  await Elsewhere(page).waitFor({ state: 'detached', timeout: 15000 });
}

describe('two tabs of one life', () => {
  test('a second tab waits for the first, takes the life over, and the first saves nothing more', async () => {
    const context = await game.Phone();
    const a = await OpenGame(context, game.server.url, { beforeLoad: SavedLife(LIFE) });
    await WaitForMainScreen(a);
    // B is opened while A plays: it plays nothing and its game takes no taps.
    const b = await OpenGame(context, game.server.url);
    await SaysPlayedElsewhere(b, 'openElsewhere');
    assert.equal(await Reachable(Obj(b, 'Tabs', 'FoodTab')), false, 'the waiting tab can be played');

    // A buys the house and works; all of it is saved.
    await BuyTheHouse(a);
    await WorkShifts(a, SHIFTS);
    const money = HOUSE._price * 10 - HOUSE._price + SHIFTS * JOB._salary;
    assert.equal(await Money(a), money);

    // B takes the life over: A stops and says so, and B plays the life A left.
    await PlayHere(b);
    await SaysPlayedElsewhere(a, 'movedElsewhere');
    await WaitForMainScreen(b);
    assert.equal(await Money(b), money);
    await EatAnApple(b);

    // A's taps and clock reach nothing, even a press the page did not block.
    assert.equal(await Reachable(Obj(a, 'Tabs', 'WorkTab')), false, 'the stopped tab can still be played');
    await Obj(a, 'JobList', JOB._jobName, 'JobButton').evaluate((e) => e.click());
    await a.waitForTimeout(5500); // a market step of A's clock would have written by now
    const saved = await StoredLife(b);
    assert.equal(saved.money, `f:${money - APPLE._foodPrice}`);
    assert.equal(saved[HOUSE._name], 's:YES');

    await b.reload();
    await WaitForMainScreen(b);
    assert.equal(await Money(b), money - APPLE._foodPrice);
    AssertNoTrouble(a);
    AssertNoTrouble(b);
  });

  test('a new life in the second tab is whole, and the first takes that life back', async () => {
    const context = await game.Phone();
    const a = await OpenGame(context, game.server.url, { beforeLoad: SavedLife({ ...LIFE, level: 'i:7', xp: 'i:120' }) });
    await WaitForMainScreen(a);
    await WorkShifts(a, 1);
    const b = await OpenGame(context, game.server.url);
    await SaysPlayedElsewhere(b, 'openElsewhere');
    await PlayHere(b);
    await SaysPlayedElsewhere(a, 'movedElsewhere');
    await WaitForMainScreen(b);
    await StartNewLife(b);
    await CreatePlayer(b, { name: 'Bo', country: 1 });
    const saved = await StoredLife(b);
    assert.equal(saved.playerName, 's:Bo');
    for (const key of ['level', 'xp']) assert.equal(saved[key], undefined, `the new life kept the old ${key}`);
    assert.notEqual(saved.money, `f:${HOUSE._price * 10 + JOB._salary}`, 'the new life kept the old money');

    // Play moves back to A, which now plays B's new life.
    await PlayHere(a);
    await SaysPlayedElsewhere(b, 'movedElsewhere');
    await WaitForMainScreen(a);
    assert.equal((await Obj(a, 'PlayerNameText').textContent()).trim(), 'Bo');
    await WorkShifts(a, 1);
    assert.equal(await Stored(a, 'money'), `f:${await Money(a)}`);
    assert.equal(await Stored(a, 'playerName'), 's:Bo');
    AssertNoTrouble(a);
    AssertNoTrouble(b);
  });

  test('a tab that heard nothing of the other cannot write over the life the other took', async () => {
    const context = await game.Phone();
    // A stands for a page that knows nothing of other tabs: no Web Locks, no channel.
    const deaf = async (page) => {
      await SavedLife({ ...LIFE, level: 'i:7' })(page);
      await page.addInitScript(() => {
        Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });
        delete globalThis.BroadcastChannel;
      });
    };
    const a = await OpenGame(context, game.server.url, { beforeLoad: deaf });
    await WaitForMainScreen(a);
    const b = await OpenGame(context, game.server.url);
    await WaitForMainScreen(b);

    // A plays on as if alone: its next save (a tap, or its market's next price) finds the life
    // taken, and it stops and says so.
    await Eventually(() => Elsewhere(a).isVisible(), 'the deaf tab never found the life taken', { timeout: 15000 });
    await SaysPlayedElsewhere(a, 'movedElsewhere');
    await StartNewLife(b);
    await CreatePlayer(b, { name: 'Bo', country: 1 });
    const saved = await StoredLife(b);
    assert.equal(saved.playerName, 's:Bo');
    assert.equal(saved.level, undefined, 'the new life kept the old level');
    AssertNoTrouble(a);
    AssertNoTrouble(b);
  });
});
