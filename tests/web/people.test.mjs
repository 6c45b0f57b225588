// People in the browser: the people list with relation bars, falling in love at 90 and not at
// 89, the partner on the profile after a reload, asking for money at 60 and the button's 10 s
// rest, the loss of a person close at start-up 30 s later, both weddings and the break-up that
// leaves "love" and "married" at "Single". The waits run on Playwright's clock.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ClosePopup, ContentJson, Eventually, GameSuite, MessageText, Money, Obj, OpenProfile,
  OpenTab, Popup, Stored, Text, WaitForMainScreen, ContentLayout,
} from './support.mjs';

const game = GameSuite();
const PEOPLE = ContentJson('family/catalogue/people.json').entries;
const [FIRST, SECOND] = PEOPLE;

// A laid-out object by name, for the price its button's binding passes.
function LayoutNode(name) {
  const find = (node) => {
    if (node === null || typeof node !== 'object') return null;
    if (node.name === name) return node;
    for (const value of Object.values(node)) {
      const found = find(value);
      if (found) return found;
    }
    return null;
  };
  const found = find(ContentLayout());
  if (!found) throw new Error(`layout.json has no ${name}`);
  return found;
}
const BoundPrice = (button) => LayoutNode(button).button.click[0].args[0];

// A life begun earlier with the case's own saved values, written before the first load only;
// the page's timers on Playwright's clock when asked.
function SavedLife(values, { clock = false } = {}) {
  const saved = { playerName: 's:Ada', nationality: 's:Albania', selectedAvatar: 'i:3', isRated: 's:YES', ...values };
  return async (page) => {
    await page.addInitScript((entries) => {
      if (localStorage.getItem('lifelong:playerName') !== null) return;
      for (const [key, value] of Object.entries(entries)) localStorage.setItem(`lifelong:${key}`, value);
    }, saved);
    if (clock) await page.clock.install();
  };
}

const RelationOf = (page, name) => Text(page, 'PeopleParent', name, 'RelationText');

async function SelectPerson(page, name) {
  if (await Obj(page, 'PersonInfo').isVisible()) await Obj(page, 'PersonInfo', 'PersonBackButton').tap();
  await Obj(page, 'PeopleParent', name).tap();
  await Obj(page, 'PersonInfo').waitFor({ state: 'visible' });
  assert.equal(await Text(page, 'PersonInfo', 'SelectedPeopleText'), name);
}

async function Press(page, ...names) {
  await Obj(page, 'PersonInfo', ...names).tap();
  return Popup(page);
}

describe('people and love', () => {
  test('love at 90, not at 89, and the partner on the profile after a reload', async () => {
    const page = await game.Open({ beforeLoad: SavedLife({ [`${FIRST._personName}_relation`]: 'i:89' }) });
    await WaitForMainScreen(page);
    await OpenTab(page, 'FamilyTab');
    for (const person of PEOPLE) await Obj(page, 'PeopleParent', person._personName).waitFor({ state: 'visible' });
    assert.equal(await RelationOf(page, FIRST._personName), '%89');
    assert.equal(await Obj(page, 'PeopleParent', FIRST._personName, 'RelationSlider').getAttribute('aria-valuenow'), '89');

    await SelectPerson(page, FIRST._personName);
    assert.equal((await Press(page, 'LoveButton')).message, MessageText('CannotLove_LN'));
    await ClosePopup(page);
    assert.equal(await Obj(page, 'PersonInfo', 'MarryButton').isVisible(), false);
    await Press(page, 'KissButton');  // +3: 92
    await ClosePopup(page);
    assert.equal(await Text(page, 'PersonInfo', 'SelectedPeopleRelationText'), '%92');
    const love = await Press(page, 'LoveButton');
    assert.deepEqual([love.header, love.message], [MessageText('Great_LN'), MessageText('FallInLove_LN')]);
    await ClosePopup(page);
    await Obj(page, 'PersonInfo', 'MarryButton').waitFor({ state: 'visible' });
    assert.equal(await Stored(page, 'love'), `s:${FIRST._personName}`);

    const inLove = `${MessageText('InLove_LN')} (${FIRST._personName})`;
    for (const reloaded of [false, true]) {
      if (reloaded) {
        await page.reload();
        await WaitForMainScreen(page);
      }
      await OpenProfile(page);
      assert.equal(await Text(page, 'ProfilePanel', 'SpouseNameText'), FIRST._personName);
      assert.equal(await Text(page, 'ProfilePanel', 'SpouseImage'), FIRST._personSprite);
      assert.equal(await Text(page, 'ProfilePanel', 'MaritalStatusText'), inLove);
    }
    AssertNoTrouble(page);
  });

  test('asking for money at 60 pays and rests the button for 10 s', async () => {
    const page = await game.Open({ beforeLoad: SavedLife({ [`${SECOND._personName}_relation`]: 'i:60' }, { clock: true }) });
    await WaitForMainScreen(page);
    await OpenTab(page, 'FamilyTab');
    await SelectPerson(page, SECOND._personName);
    const before = await Money(page);
    const asked = await Press(page, 'AskForMoneyButton');
    assert.equal(asked.header, MessageText('Completed_LN'));
    const paid = (await Money(page)) - before;
    assert.ok(paid >= 50 && paid <= 199, `asking paid ${paid}`);
    assert.equal(Amount(asked.message), paid);
    await ClosePopup(page);
    const button = Obj(page, 'PersonInfo', 'AskForMoneyButton');
    assert.equal(await button.isDisabled(), true);
    await page.clock.runFor(9000);
    assert.equal(await button.isDisabled(), true, 'the button rested less than 10 s');
    await page.clock.runFor(1500);
    await Eventually(async () => !(await button.isDisabled()), 'the button did not come back after 10 s');
    AssertNoTrouble(page);
  });

  test('a person at 85 when the game starts reads 75 after 30 s', async () => {
    const page = await game.Open({ beforeLoad: SavedLife({ [`${FIRST._personName}_relation`]: 'i:85' }, { clock: true }) });
    await WaitForMainScreen(page);
    await OpenTab(page, 'FamilyTab');
    assert.equal(await RelationOf(page, FIRST._personName), '%85');
    await page.clock.runFor(31000);
    await Eventually(async () => (await RelationOf(page, FIRST._personName)) === '%75',
      async () => `the relation reads ${await RelationOf(page, FIRST._personName)} after 30 s`);
    assert.equal(await Stored(page, `${FIRST._personName}_relation`), 'i:75');
    AssertNoTrouble(page);
  });

  for (const { button, currency, breakUp } of [
    { button: 'MarryCashButton', currency: 'money', breakUp: true },
    { button: 'MarryGemButton', currency: 'gem', breakUp: false },
  ]) {
    test(`a wedding paid in ${currency}${breakUp ? ', then a break-up' : ''}`, async () => {
      const price = BoundPrice(button);
      const page = await game.Open({
        beforeLoad: SavedLife({
          [`${FIRST._personName}_relation`]: 'i:70', love: `s:${FIRST._personName}`,
          [currency]: currency === 'money' ? `f:${price}` : `i:${price}`,
        }),
      });
      await WaitForMainScreen(page);
      await OpenTab(page, 'FamilyTab');
      await SelectPerson(page, FIRST._personName);
      await Obj(page, 'PersonInfo', 'MarryButton').tap();
      const priceLabel = button.replace('Button', 'Price');
      assert.equal(Amount(await Text(page, 'MarriageChoice', priceLabel)), price);
      const married = await Press(page, 'MarriageChoice', button);
      assert.deepEqual([married.header, married.message],
        [MessageText('Congratulations_LN'), `${MessageText('Married_LN')} (${FIRST._personName})`]);
      await ClosePopup(page);
      const left = currency === 'money' ? await Money(page) : Amount(await Text(page, 'TopBar', 'GemText'));
      assert.equal(left, 0, `the wedding left ${left} ${currency}`);
      assert.equal(await Stored(page, 'married'), `s:${FIRST._personName}`);
      assert.equal(await Obj(page, 'PersonInfo', 'MarryButton').isDisabled(), true);
      assert.equal(await Obj(page, 'PersonInfo', 'MarriageChoice').isVisible(), false);
      if (breakUp) {
        const broke = await Press(page, 'BreakUpButton');
        assert.deepEqual([broke.header, broke.message], ['BAD NEW', MessageText('BrokeUp_LN')]);
        await ClosePopup(page);
        assert.deepEqual([await Stored(page, 'love'), await Stored(page, 'married')], ['s:Single', 's:Single']);
        assert.equal(await Text(page, 'PersonInfo', 'SelectedPeopleRelationText'), '%5');
        assert.equal(await Obj(page, 'PersonInfo', 'BreakUpButton').isVisible(), false);
        await OpenProfile(page);
        assert.equal(await Text(page, 'ProfilePanel', 'SpouseNameText'), '-');
        assert.equal(await Text(page, 'ProfilePanel', 'MaritalStatusText'), '-');
      }
      AssertNoTrouble(page);
    });
  }
});
