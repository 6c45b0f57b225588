// Daily rewards and promo codes in the browser, dated by lifelong-serve's web time, whose date
// the test sets: the Home panel's button opens the day's slot, which pays its amount once; the
// same day offers nothing more, the next day the next slot, two days later the first again;
// "HOLIDAYFUN" is refused before its window, pays its gems once inside it, and a code of markup
// is refused and shown nowhere; the winter campaign's background shows; offline the button is
// hidden.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ClosePopup, ContentJson, Control, CountWebTimeAnswers, Eventually, GameSuite, MessageText,
  Money, Obj, OpenSettings, Popup, SavedLife, Screenshot, Stored, Text, UiText, WaitForMainScreen, WebTimeAnswered,
  WebTimeOffline,
} from './support.mjs';

const game = GameSuite();
const SLOTS = ContentJson('rewards/catalogue/dailyrewards.json').entries;
const WINTER = ContentJson('rewards/catalogue/campaigns.json').entries.find((c) => c._name === 'HOLIDAYFUN');
const TODAY = WINTER.startDate;

const Gems = async (page) => Amount(await Text(page, 'TopBar', 'GemText'));

// A saved life opened with the server's web time at `date` (null: no network for the web time),
// on the main screen once the game has heard every answer.
async function OpenOn(date) {
  if (date) game.ServiceDate(date);
  const page = await game.Open({
    beforeLoad: async (p) => {
      await SavedLife({ isRated: 's:YES' })(p);
      await (date ? CountWebTimeAnswers(p) : WebTimeOffline(p));
    },
  });
  await WaitForMainScreen(page);
  if (date) await WebTimeAnswered(page);
  return page;
}

// The same page started again on another day of the server's web time.
async function ReloadOn(page, date) {
  game.ServiceDate(date);
  await page.reload();
  await WaitForMainScreen(page);
  await WebTimeAnswered(page);
}

function DayAfter(date, days) {
  const d = new Date(`${date}T00:00:00Z`);
  d.setUTCDate(d.getUTCDate() + days);
  return d.toISOString().slice(0, 10);
}

async function ApplyCode(page, code) {
  const field = Control(page, 'SettingsPanel', 'CodeInput');
  await field.fill(code);
  await Obj(page, 'SettingsPanel', 'ApplyPromoButton').tap();
  return Popup(page);
}

describe('daily rewards and promo codes', () => {
  test("the first check offers the first slot, which pays its amount once; then day by day", async () => {
    const page = await OpenOn(TODAY);
    const button = Obj(page, 'HomePanel', 'DailyRewardsButton');
    await button.waitFor({ state: 'visible' });
    assert.equal(await Text(page, 'DailyRewardsButton', 'DailyRewardsLabel'), UiText('daily_rewards'));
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

    // What each later start offers, by the server's date alone.
    const Check = async () => {
      await button.tap();
      await Obj(page, 'DailyRewardsPanel').waitFor({ state: 'visible' });
      const offered = [];
      for (const slot of SLOTS) if (!(await take(slot).isDisabled())) offered.push(slot.index);
      await Obj(page, 'DailyRewardsPanel', 'DailyRewardsClose').tap();
      return offered;
    };
    await ReloadOn(page, TODAY);
    assert.deepEqual(await Check(), [], 'the same day offered a slot');
    await ReloadOn(page, DayAfter(TODAY, 1));
    assert.deepEqual(await Check(), [second.index], 'the next day did not offer the second slot');
    await ReloadOn(page, DayAfter(TODAY, 3));
    assert.deepEqual(await Check(), [first.index], 'two days later the cycle did not start over');
    assert.equal(await Stored(page, 'CollectedRewardCount'), null);
    AssertNoTrouble(page);
  });

  test('a promo code is refused before its campaign, pays once while it is active, and markup is refused as text', async () => {
    const page = await OpenOn(DayAfter(TODAY, -1));
    assert.notEqual(await Text(page, 'Background'), WINTER.backgroundSprite, 'the winter pictures came before the winter');
    await OpenSettings(page);
    const early = await ApplyCode(page, 'HOLIDAYFUN');
    assert.equal(early.header, MessageText('InvalidValue_LN'));
    await ClosePopup(page);
    assert.equal(await Stored(page, 'HOLIDAYFUN_isUsed'), null);
    await ReloadOn(page, TODAY);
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
    await Obj(page, 'HomePanel', 'DailyRewardsButton').waitFor({ state: 'hidden' });
    await OpenSettings(page);
    const before = await Gems(page);
    const popup = await ApplyCode(page, 'HOLIDAYFUN');
    assert.equal(popup.header, MessageText('InvalidValue_LN'));
    await ClosePopup(page);
    assert.equal(await Gems(page), before);
    AssertNoTrouble(page, /net::ERR_INTERNET_DISCONNECTED/);
  });
});
