// Hobbies in the browser: a hobby without its item is refused by name, the item is bought with
// money and stays bought after a reload, practising turns energy into happiness, and the free
// hobby fills happiness at once.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, Bars, ClosePopup, ContentJson, CreatePlayer, Entry, Eventually, GameSuite, MessageText,
  Money, Obj, OpenTab, Popup, Screenshot, Text, WaitForMainScreen,
} from './support.mjs';

const game = GameSuite();

const HOBBY = ContentJson('career/catalogue/hobbies.json').entries[0];
const ITEM = Entry('career/catalogue/hobbyitems.json', HOBBY.hobbyItem);
const JOB = ContentJson('career/catalogue/jobs.json').entries[0];

// Works the first job until a practice of the hobby fits under full happiness.
async function WorkUntilUnhappy(page) {
  await OpenTab(page, 'WorkTab');
  const shifts = Math.ceil(HOBBY._happiness / JOB._hungerValue);
  for (let i = 0; i < shifts; i++) {
    const money = await Money(page);
    await Obj(page, 'JobList', JOB._jobName, 'JobButton').tap();
    await Eventually(async () => (await Money(page)) > money, `shift ${i + 1} paid nothing`);
  }
  return Bars(page);
}

describe('hobbies', () => {
  test('an item is bought once with money; the hobby then turns energy into happiness', async () => {
    const page = await game.Open();
    await CreatePlayer(page);
    const tired = await WorkUntilUnhappy(page);
    await OpenTab(page, 'FunTab');
    const hobbyButton = Obj(page, 'HobbyList', HOBBY._name, 'HobbyButton');
    assert.equal(await Text(page, 'HobbyList', HOBBY._name, 'HobbyHappinessValue'), `+${HOBBY._happiness}`);

    await hobbyButton.tap();
    const refused = await Popup(page);
    assert.equal(refused.header, MessageText('Warning_LN'));
    assert.equal(refused.message.replace(/\s+/g, ' '),
      `${MessageText('YouNeed_LN')}; ${ITEM._name.toLowerCase()}`, 'the warning does not name the missing item');
    await ClosePopup(page);
    assert.deepEqual(await Bars(page), tired, 'a refused practice changed the bars');

    const itemButton = Obj(page, 'HobbyItemList', ITEM._name, 'HobbyItemButton');
    assert.equal(Amount(await Text(page, 'HobbyItemList', ITEM._name, 'HobbyItemPrice')), ITEM._price);
    const money = await Money(page);
    await itemButton.tap();
    await Eventually(async () => (await Money(page)) === money - ITEM._price,
      async () => `the ${ITEM._name} cost ${money - (await Money(page))}, not ${ITEM._price}`);
    assert.equal(await Text(page, 'HobbyItemList', ITEM._name, 'HobbyItemPrice'), MessageText('YouBought_LN').toUpperCase());
    assert.equal(await itemButton.isDisabled(), true, 'a bought item can be bought again');
    assert.equal(await Obj(page, 'ErrorObject').isVisible(), false, 'buying an item showed a message');

    await hobbyButton.tap();
    await Eventually(async () => (await Bars(page)).happiness === tired.happiness + HOBBY._happiness,
      async () => `practising gave ${(await Bars(page)).happiness - tired.happiness} happiness, not ${HOBBY._happiness}`);
    assert.equal((await Bars(page)).energy, tired.energy - 5, 'a practice does not take 5 energy');
    assert.equal(await Obj(page, 'ErrorObject').isVisible(), false, 'a practice showed a message');
    await Screenshot(page, 'hobbies');

    await page.reload();
    await WaitForMainScreen(page);
    await OpenTab(page, 'FunTab');
    assert.equal(await itemButton.isDisabled(), true, 'the item is for sale again after a reload');
    assert.equal(await Text(page, 'HobbyItemList', ITEM._name, 'HobbyItemPrice'), MessageText('YouBought_LN').toUpperCase());
    AssertNoTrouble(page);
  });

  test('the free hobby fills happiness at once; its video button is offered beside it', async () => {
    const page = await game.Open();
    await CreatePlayer(page);
    const tired = await WorkUntilUnhappy(page);
    await OpenTab(page, 'FunTab');
    assert.equal(await Obj(page, 'FunPanel', 'MaxHappinessAd').isVisible(), true, 'the free hobby\'s video is not offered');
    const money = await Money(page);
    await Obj(page, 'FunPanel', 'FreeHobbyButton').tap();
    const shown = await Popup(page);
    assert.equal(shown.header, MessageText('Great_LN'));
    assert.equal(shown.message, MessageText('LoveAnimals_LN'));
    await ClosePopup(page);
    const most = Number(await Obj(page, 'BarList', 'happiness').getAttribute('aria-valuemax'));
    assert.equal((await Bars(page)).happiness, most, 'the free hobby did not fill happiness');
    assert.equal(await Money(page), money, 'the free hobby cost money');
    AssertNoTrouble(page);
  });
});
