// Children in the browser: naming a baby from the partner view (a name of spaces refused, a name
// with markup kept and shown as typed, back after a reload), and the two new lives on the profile,
// each asking "are you sure" in the player's language before it wipes anything.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, ClosePopup, ContentJson, Control, GameSuite, MessageText, Obj, OpenProfile, OpenTab, Popup,
  SavedLife, Stored, Text, UiText, WaitForMainScreen, WaitForStartPanel,
} from './support.mjs';

const game = GameSuite();
const PARTNER = ContentJson('family/catalogue/people.json').entries[0]._personName;
const Married = { love: `s:${PARTNER}`, married: `s:${PARTNER}` };

async function OpenNaming(page) {
  await OpenTab(page, 'FamilyTab');
  await Obj(page, 'PeopleParent', PARTNER).tap();
  await Obj(page, 'PersonInfo', 'BabyButton').tap();
  await Obj(page, 'ChildNamePanel').waitFor({ state: 'visible' });
}

async function NameBaby(page, name) {
  await Control(page, 'ChildNamePanel', 'ChildNameInput').fill(name);
  await Control(page, 'ChildNamePanel', 'ChildNameInput').press('Enter');
  await Obj(page, 'ChildNamePanel', 'BabySaveButton').tap();
  return Popup(page);
}

describe('a baby', () => {
  test('a name of spaces is refused; one with markup is kept, shown as typed and back after a reload', async () => {
    const page = await game.Open({ beforeLoad: SavedLife(Married) });
    await WaitForMainScreen(page);
    await OpenNaming(page);
    assert.equal((await NameBaby(page, '   ')).message, MessageText('PleaseEnterValue_LN'));
    await ClosePopup(page);
    assert.equal(await Stored(page, 'childCount'), null);

    const name = '<b>Zoë</b> & <i>👶🏽</i>';
    const shown = await NameBaby(page, name);
    assert.equal(shown.header, MessageText('Great_LN'));
    assert.ok(shown.message.replace(/\u2060/g, '').includes(name), shown.message);
    assert.equal(await Obj(page, 'ErrorObject', 'ErrorMessage').locator('strong').count(), 0);
    await ClosePopup(page);
    await Obj(page, 'ChildNamePanel').waitFor({ state: 'hidden' });
    assert.equal(await Stored(page, 'child_0'), `s:${name}`);

    for (const when of ['named', 'reloaded']) {
      await OpenTab(page, 'FamilyTab');
      if (await Obj(page, 'PersonInfo').isVisible()) await Obj(page, 'PersonInfo', 'PersonBackButton').tap();
      assert.equal(await Text(page, 'PeopleParent', `Child ${name}`, 'PersonName'), name, when);
      if (when === 'named') {
        await page.reload();
        await WaitForMainScreen(page);
      }
    }
    AssertNoTrouble(page);
  });
});

describe('a new life', () => {
  test('from nothing asks first, in the player\'s language, then leaves only the language', async () => {
    const page = await game.Open({ beforeLoad: SavedLife({ systemLanguage: 's:Turkish', level: 'i:7', childCount: 'i:1' }) });
    await WaitForMainScreen(page);
    await OpenProfile(page);
    await Obj(page, 'ProfilePanel', 'NewLifeOpen').tap();
    await Obj(page, 'NewLifePanel', 'NewLifeButton').tap();
    await Obj(page, 'NewLifeConfirm').waitFor({ state: 'visible' });
    assert.equal(await Text(page, 'NewLifeConfirm', 'NewLifeConfirmText'), UiText('new_life_confirm', 'tr'));
    // No: nothing is wiped.
    await Obj(page, 'NewLifeConfirm', 'NewLifeConfirmNo').tap();
    await Obj(page, 'NewLifeConfirm').waitFor({ state: 'hidden' });
    assert.equal(await Stored(page, 'level'), 'i:7');

    await Obj(page, 'NewLifePanel', 'NewLifeButton').tap();
    await Obj(page, 'NewLifeConfirm', 'NewLifeConfirmYes').tap();
    await WaitForStartPanel(page);
    for (const key of ['playerName', 'level', 'childCount', 'nationality']) assert.equal(await Stored(page, key), null, key);
    assert.equal(await Stored(page, 'systemLanguage'), 's:Turkish');
    AssertNoTrouble(page);
  });

  test('as a child keeps money and gems and takes the child\'s name', async () => {
    const page = await game.Open({
      beforeLoad: SavedLife({ money: 'f:4321.5', gem: 'i:42', level: 'i:7', childCount: 'i:1', child_0: 's:Leo',
        child_0_sprite_id: 'i:2' }),
    });
    await WaitForMainScreen(page);
    await OpenProfile(page);
    await Obj(page, 'ProfilePanel', 'NewLifeOpen').tap();
    assert.deepEqual(await Control(page, 'NewLifePanel', 'ChildrenList').locator('option').allTextContents(), ['Leo']);
    await Obj(page, 'NewLifePanel', 'StartAsChildButton').tap();
    await Obj(page, 'NewLifeAsChildConfirm', 'NewLifeAsChildConfirmYes').tap();
    await WaitForMainScreen(page);
    assert.equal(await Text(page, 'PlayerNameText'), 'Leo');
    assert.equal(await Stored(page, 'playerName'), 's:Leo');
    assert.equal(await Stored(page, 'money'), 'f:4321.5');
    assert.equal(await Stored(page, 'gem'), 'i:42');
    assert.equal(await Stored(page, 'childCount'), null);
    assert.notEqual(await Stored(page, 'level'), 'i:7');
    AssertNoTrouble(page);
  });
});
