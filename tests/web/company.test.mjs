// The company in the browser: the lock panel keeps the company's buttons out of reach until a
// company is founded under a typed name (shown as typed, never as markup), then one batch is
// bought, delivered for 2 gems and sold for its sale value.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ClosePopup, ContentJson, Control, Eventually, GameSuite, MessageText, Money, Obj, OpenTab,
  Popup, Reachable, SavedLife, Screenshot, Text, WaitForMainScreen, ContentLayout } from './support.mjs';

const game = GameSuite();

function Find(node, name) {
  if (node === null || typeof node !== 'object') return null;
  if (node.name === name) return node;
  for (const value of Object.values(node)) {
    const found = Find(value, name);
    if (found) return found;
  }
  return null;
}

// The founding price the money button's binding passes and the batch price the content sets.
const LAYOUT = ContentLayout();
const FOUNDING_PRICE = Find(LAYOUT, 'FoundWithMoneyButton').button.click[0].args[0];
const BATCH_PRICE = Find(LAYOUT, 'CompanyPanel').components.find((c) => c.type === 'CompanyManager')._buyPrice;
const DELIVERY_GEMS = 2;
const FIRST_SALE = 10 * (10 + 20000);

async function Gems(page) {
  return Amount(await Text(page, 'GemText'));
}

describe('the company', () => {
  test('founded with money under a typed name, then one batch bought, delivered and sold', async () => {
    const money = FOUNDING_PRICE + BATCH_PRICE;
    const page = await game.Open({ beforeLoad: SavedLife({ money: `f:${money}`, gem: `i:${DELIVERY_GEMS}` }) });
    await WaitForMainScreen(page);
    await OpenTab(page, 'BusinessTab');
    await Obj(page, 'CompanyLockPanel').waitFor({ state: 'visible' });
    assert.equal(await Reachable(Obj(page, 'BuyProductsButton')), false, 'the lock panel leaves the company buttons in reach');
    assert.equal(Amount(await Text(page, 'FoundWithMoneyButton', 'FoundingPrice')), FOUNDING_PRICE);
    await Screenshot(page, 'company-lock');

    await Control(page, 'CompanyNameInput').fill('<b>Acme</b>');
    await Obj(page, 'FoundWithMoneyButton').tap();
    const founded = await Popup(page);
    assert.equal(founded.header, MessageText('Congratulations_LN'));
    assert.equal(founded.message, MessageText('CompanyUnlocked_LN'));
    await ClosePopup(page);
    assert.equal(await Money(page), BATCH_PRICE, 'founding did not take its price');
    await Obj(page, 'CompanyLockPanel').waitFor({ state: 'detached' });
    assert.equal(await Text(page, 'CompanyNameText'), '<b>Acme</b>', 'the typed name is not shown as typed');
    assert.equal(await Obj(page, 'CompanyNameText').locator('b').count(), 0, 'the typed name became markup');
    assert.equal(await Obj(page, 'DeliveryAd').isVisible(), true, 'the delivery by video is not offered');
    assert.equal(await Obj(page, 'DeliveryAd').isDisabled(), true, 'a delivery by video is offered with nothing waiting');

    await Obj(page, 'BuyProductsButton').tap();
    await Eventually(async () => (await Money(page)) === 0, 'the batch did not take its price');
    assert.equal(await Obj(page, 'BuyProductsButton').isDisabled(), true, 'a second batch can be bought before the delivery');
    assert.equal(await Obj(page, 'SellProductsButton').isDisabled(), true, 'the stock can be sold while a batch waits');

    await Obj(page, 'DeliverGemButton').tap();
    await Eventually(async () => (await Text(page, 'CompanyStockText')) === '10/50', 'the batch was not delivered');
    assert.equal(await Gems(page), 0, 'the delivery did not take its gems');
    assert.equal(Amount(await Text(page, 'CompanySellPriceText')), FIRST_SALE);
    assert.equal(await Obj(page, 'DeliverGemButton').isDisabled(), true, 'the delivery can be paid twice');
    await Screenshot(page, 'company');

    await Obj(page, 'SellProductsButton').tap();
    const sold = await Popup(page);
    assert.equal(sold.header, MessageText('Great_LN'));
    assert.equal(sold.message, MessageText('ProductsSold_LN'));
    await ClosePopup(page);
    assert.equal(await Money(page), FIRST_SALE, 'the sale did not pay the sale value');
    assert.equal(await Text(page, 'CompanyStockText'), '0/50');

    await page.reload();
    await WaitForMainScreen(page);
    await OpenTab(page, 'BusinessTab');
    assert.equal(await Obj(page, 'CompanyLockPanel').isVisible(), false, 'the company is locked again after a reload');
    assert.equal(await Text(page, 'CompanyNameText'), '<b>Acme</b>');
    AssertNoTrouble(page);
  });
});
