// The page's language and what a page keeps across a reload: switching to Turkish rebuilds the
// screen in Turkish, a Turkish browser starts in Turkish, and a reload brings the life back.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, Bars, CreatePlayer, Eventually, GameSuite, Money, Obj, OpenSettings, OpenTab, Screenshot, Text,
  Trouble, UiText, WaitForMainScreen, WaitForScreen, WaitForStartPanel,
} from './support.mjs';

const game = GameSuite();

const PageLanguage = (page) => page.evaluate(() => document.documentElement.lang);

async function SwitchToTurkish(page) {
  await OpenSettings(page);
  await Obj(page, 'Languages', 'LanguageTurkish').tap();
  assert.equal(await Obj(page, 'Languages', 'LanguageTurkish').getAttribute('aria-pressed'), 'true',
    'the tapped language is not shown as chosen');
  const oldTab = await Obj(page, 'Tabs', 'FoodTab').elementHandle();
  await Obj(page, 'SettingsPanel', 'ApplyLanguage').tap();
  await Eventually(() => oldTab.evaluate((e) => !e.isConnected), 'the screen was not rebuilt');
  await WaitForMainScreen(page);
}

describe('the language', () => {
  test('switching to Turkish in the settings rebuilds the screen in Turkish', async () => {
    const page = await game.Open();
    await CreatePlayer(page, { name: 'Ada' });
    assert.equal(await PageLanguage(page), 'en');
    await SwitchToTurkish(page);

    assert.equal(await Text(page, 'Tabs', 'FoodTab', 'FoodTabLabel'), UiText('tab_food', 'tr'));
    assert.equal(await Text(page, 'ProfilePanel', 'SettingsShortcut', 'SettingsShortcutLabel'), UiText('tab_settings', 'tr'));
    assert.equal(await Text(page, 'HomePanel', 'SleepButton', 'SleepLabel'), UiText('sleep', 'tr'));
    await Eventually(async () => (await PageLanguage(page)) === 'tr',
      async () => `html[lang] is "${await PageLanguage(page)}", not "tr"`);
    assert.equal(await Text(page, 'HomePanel', 'PlayerNameText'), 'Ada', 'the life was lost with the language');
    await Screenshot(page, 'turkish');

    await OpenSettings(page);
    const chosen = await Obj(page, 'Languages').evaluate((e) => [...e.querySelectorAll('button[aria-pressed="true"]')]
      .map((b) => b.dataset.name));
    assert.deepEqual(chosen, ['LanguageTurkish'], 'the settings do not show Turkish as the language in use');
    AssertNoTrouble(page);
  });

  test('a Turkish browser starts the game in Turkish', async () => {
    const page = await game.Open({ locale: 'tr-TR' });
    await WaitForStartPanel(page);
    assert.equal(await Text(page, 'StartPanel', 'StartTitle'), UiText('start_title', 'tr'));
    assert.equal(await Text(page, 'StartPanel', 'StartButton', 'StartLabel'), UiText('start_button', 'tr'));
    assert.equal(await PageLanguage(page), 'tr');
    AssertNoTrouble(page);
  });
});

describe('a reload', () => {
  test('brings back the life as it was', async () => {
    const page = await game.Open();
    await CreatePlayer(page, { name: 'Ada', country: 'Albania', portrait: '6' });
    await OpenTab(page, 'WorkTab');
    for (let shift = 0; shift < 2; shift++) {
      const money = await Money(page);
      await Obj(page, 'JobList', 'Dishwasher', 'JobButton').tap();
      await Eventually(async () => (await Money(page)) > money, 'a shift paid nothing');
    }
    await OpenTab(page, 'FoodTab');
    const hungry = (await Bars(page)).hunger;
    await Obj(page, 'FoodList', 'Apple', 'EatButton').tap();
    await Eventually(async () => (await Bars(page)).hunger > hungry, 'the apple was not eaten');
    await OpenSettings(page);
    await Obj(page, 'SettingsPanel', 'SoundSwitch').tap();
    await Eventually(async () => (await Text(page, 'SoundSwitch', 'SoundText')) === UiText('Off_LN'), 'the sound did not turn off');
    await SwitchToTurkish(page);

    const state = async () => ({
      name: await Text(page, 'HomePanel', 'PlayerNameText'),
      country: await Text(page, 'HomePanel', 'NationalityText'),
      portrait: await Text(page, 'HomePanel', 'HomeAvatar'),
      money: await Money(page),
      bars: await Bars(page),
      xp: await Text(page, 'TopBar', 'XpText'),
      level: await Text(page, 'TopBar', 'LevelText'),
      tab: await Text(page, 'Tabs', 'FoodTab', 'FoodTabLabel'),
      sound: await Text(page, 'SoundSwitch', 'SoundText'),
      lang: await PageLanguage(page),
    });
    const before = await state();
    await page.reload();
    assert.equal(await WaitForScreen(page), 'main',
      `the reload asked for a new character; the page said:\n${Trouble(page).join('\n')}`);
    assert.deepEqual(await state(), before);
    AssertNoTrouble(page);
  });
});
