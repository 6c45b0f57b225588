// Possessions in the browser: a house bought with money raises the three bars' maxima, leaves the
// shop and is named in the profile, also after a reload; a room chosen in the shop shows its
// picture in the profile.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, ContentJson, Eventually, GameSuite, MessageText, Money, Obj, OpenProfile, OpenTab, Popup,
  SavedLife, Text, WaitForMainScreen,
} from './support.mjs';

const game = GameSuite();
const BARS = ['hunger', 'happiness', 'energy'];

// A house of the middle of the ladder, and a bedroom past the first, as the content has them.
const HOUSES = ContentJson('career/catalogue/houses.json').entries;
const HOUSE = HOUSES[Math.floor(HOUSES.length / 2)];
const BEDROOM = ContentJson('career/catalogue/bedrooms.json').entries[2];
const BEDROOM_ROW = `Bedroom${BEDROOM._index}`;

async function Maxima(page) {
  const maxima = {};
  for (const bar of BARS) maxima[bar] = Number(await Obj(page, 'BarList', bar).getAttribute('aria-valuemax'));
  return maxima;
}

describe('houses, vehicles and rooms', () => {
  test('a house bought with money raises the three bar maxima and is the current house', async () => {
    const page = await game.Open({ beforeLoad: SavedLife({ money: `f:${HOUSE._price}` }) });
    await WaitForMainScreen(page);
    const before = await Maxima(page);
    await OpenTab(page, 'ShopTab');
    assert.equal(await Text(page, 'HouseList', HOUSE._name, 'AssetMaxValue'), `+${HOUSE._maxValue} max bars`);
    await Obj(page, 'HouseList', HOUSE._name, 'AssetBuyButtonCash').tap();
    const popup = await Popup(page);
    assert.equal(popup.header, MessageText('Congratulations_LN'));
    assert.equal(popup.message, `${MessageText('YouBought_LN')} (${HOUSE._name.toLowerCase()})`);
    const raised = Object.fromEntries(BARS.map((bar) => [bar, before[bar] + HOUSE._maxValue]));
    await Eventually(async () => JSON.stringify(await Maxima(page)) === JSON.stringify(raised),
      async () => `the maxima are ${JSON.stringify(await Maxima(page))}, not ${JSON.stringify(raised)}`);
    assert.equal(await Money(page), 0);
    await Obj(page, 'HouseList', HOUSE._name).waitFor({ state: 'hidden' });

    await page.reload();
    await WaitForMainScreen(page);
    assert.deepEqual(await Maxima(page), raised);
    await OpenProfile(page);
    assert.equal(await Text(page, 'ProfilePanel', 'SelectedHouseText'), HOUSE._name);
    await OpenTab(page, 'ShopTab');
    assert.equal(await Obj(page, 'HouseList', HOUSE._name).isVisible(), false);
    AssertNoTrouble(page);
  });

  test('a room chosen in the shop shows its picture in the profile', async () => {
    const page = await game.Open({ beforeLoad: SavedLife({ money: `f:${BEDROOM._price}` }) });
    await WaitForMainScreen(page);
    await OpenProfile(page);
    const first = ContentJson('career/catalogue/bedrooms.json').entries[0]._sprite;
    assert.equal(await Text(page, 'ProfileRooms', 'SelectedBedroomImage'), first);
    await OpenTab(page, 'ShopTab');
    await Obj(page, 'BedroomsParent', BEDROOM_ROW, 'BuyRoomButton').tap();
    await Eventually(async () => (await Text(page, 'BedroomsParent', BEDROOM_ROW, 'RoomPriceText')) === MessageText('Selected_LN'),
      'the bought bedroom is not marked as chosen');
    assert.equal(await Text(page, 'BedroomsParent', 'Bedroom0', 'RoomPriceText'), MessageText('Select_LN'));
    assert.equal(await Money(page), 0);
    await OpenProfile(page);
    assert.equal(await Text(page, 'ProfileRooms', 'SelectedBedroomImage'), BEDROOM._sprite);
    await page.reload();
    await WaitForMainScreen(page);
    await OpenProfile(page);
    assert.equal(await Text(page, 'ProfileRooms', 'SelectedBedroomImage'), BEDROOM._sprite);
    AssertNoTrouble(page);
  });
});
