// Daily rewards and promo codes in the browser, dated by a stand-in for the web time service
// that answers the game's requests: the Home panel's button opens the day's slot, which pays its
// amount once; "HOLIDAYFUN" pays its gems once and a code of markup is refused and shown nowhere;
// the winter campaign's background shows; offline the button is hidden.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ClosePopup, Control, ContentJson, Eventually, GameSuite, MessageText, Money, Obj,
  OpenSettings, Popup, SavedLife, Screenshot, Text, UiText, WaitForMainScreen, WebTimeStandIn,
} from './support.mjs';

const game = GameSuite();
const SLOTS = ContentJson('catalogue/dailyrewards.json').entries;
const WINTER = ContentJson('catalogue/campaigns.json').entries.find((c) => c._name === 'HOLIDAYFUN');
const TODAY = WINTER.startDate;

const Stored = (page, key) => page.evaluate((k) => localStorage.getItem(`lifelong:${k}`), key);
const Gems = async (page) => Amount(await Text(page, 'TopBar', 'GemText'));

async function OpenOn(date) {
  return game.Open({
    beforeLoad: async (page) => {
      await SavedLife({ isRated: 's:YES' })(page);
      await WebTimeStandIn(page, date);
    },
  });
}

async function ApplyCode(page, code) {
  const field = Control(page, 'SettingsPanel', 'CodeInput');
  await field.fill(code);
  await Obj(page, 'SettingsPanel', 'ApplyPromoButton').tap();
  return Popup(page);
}

describe('daily rewards and promo codes', () => {
  test("the first check offers the first slot, which pays its amount once", async () => {
    const page = await OpenOn(TODAY);
    await WaitForMainScreen(page);
    const button = Obj(page, 'HomePanel', 'DailyRewardsButton');
    await button.waitFor({ state: 'visible' });
    assert.equal(await Text(page, 'DailyRewardsButton', 'DailyRewardsLabel'), UiText('daily_rewards'));
    await Eventually(async () => (await page.evaluate(() => window.webTimeGets.size)) === 0,
      'the web time requests were not all answered');
    await button.tap();
    await Obj(page, 'DailyRewardsPanel').waitFor({ state: 'visible' });
    assert.equal(await Stored(page, 'PlayDateOld'), `s:${TODAY}`);
    const [first, second] = SLOTS;
    const take = (slot) => Obj(page, 'RewardsList', String(slot.index), 'RewardTakeButton');
    assert.equal(await take(first).isDisabled(), false);
    assert.equal(await take(second).isDisabled(), true);
    assert.equal(await Text(page, 'RewardsList', String(first.index), 'TakeReward'), MessageText('Collect_LN'));
    await Screenshot(page, 'daily-rewards');
    const before = await Money(page);
    await take(first).tap();
    const popup = await Popup(page);
    assert.equal(popup.header, MessageText('Completed_LN'));
    assert.equal(popup.message, MessageText('DailyRewardCollected_LN'));
    await ClosePopup(page);
    assert.equal(await Money(page), before + first.rewardValue);
    assert.equal(await take(first).isDisabled(), true);
    assert.equal(await Text(page, 'RewardsList', String(first.index), 'TakeReward'), MessageText('Collected_LN'));
    assert.equal(await Stored(page, `reward_${first.index}_collected`), 'i:1');
    await Obj(page, 'DailyRewardsPanel', 'DailyRewardsClose').tap();
    await Obj(page, 'DailyRewardsPanel').waitFor({ state: 'hidden' });
    AssertNoTrouble(page);
  });

  test('a promo code pays once while its campaign is active, and markup is refused as text', async () => {
    const page = await OpenOn(TODAY);
    await WaitForMainScreen(page);
    await Eventually(async () => (await page.evaluate(() => window.webTimeGets.size)) === 0,
      'the web time requests were not all answered');
    assert.equal(await Text(page, 'Background'), WINTER.backgroundSprite);
    await OpenSettings(page);
    const before = await Gems(page);
    let popup = await ApplyCode(page, 'HOLIDAYFUN');
    assert.equal(popup.header, MessageText('Congratulations_LN'));
    assert.equal(popup.message, `${MessageText('Completed_LN')}\nHOLIDAYFUN`);
    await ClosePopup(page);
    assert.equal(await Gems(page), before + 20);
    for (const code of ['HOLIDAYFUN', 'holidayfun', '<b>HOLIDAYFUN</b><img src=x onerror=alert(1)>', 'H'.repeat(10000)]) {
      popup = await ApplyCode(page, code);
      assert.equal(popup.header, MessageText('InvalidValue_LN'));
      assert.equal(popup.message, MessageText('PleaseEnterValue_LN'));
      await ClosePopup(page);
    }
    assert.equal(await Gems(page), before + 20);
    assert.equal(await page.locator('img, b').count(), 0, 'a typed code became markup');
    AssertNoTrouble(page);
  });

  test('offline the daily-rewards button is hidden and no code pays', async () => {
    const page = await OpenOn(null);
    await WaitForMainScreen(page);
    await Obj(page, 'HomePanel', 'DailyRewardsButton').waitFor({ state: 'hidden' });
    await OpenSettings(page);
    const before = await Gems(page);
    const popup = await ApplyCode(page, 'HOLIDAYFUN');
    assert.equal(popup.header, MessageText('InvalidValue_LN'));
    await ClosePopup(page);
    assert.equal(await Gems(page), before);
    AssertNoTrouble(page);
  });
});
