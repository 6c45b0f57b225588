// The page for everyone, in English and in Turkish: readable contrast and focus rings on every
// screen, landmarks, the focus led from the start button and back to what opened a pop-up, sound
// switches that say their state, Escape and the back gesture closing pop-ups, sheets and views
// opened over a panel, the page's language for hyphenation, and a bonus item that keeps still
// for reduced motion.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, AxeViolations, ClosePopup, ContentJson, ContrastFailures, CreatePlayer, Entry, Eventually,
  FocusedName, GameSuite, Obj, OpenProfile, OpenSettings, OpenTab, PauseClock, SavedLife, TABS, Text, UiText,
  WaitForMainScreen,
  WaitForStartPanel,
} from './support.mjs';

const game = GameSuite();
const LOCALES = [['en-US', 'en'], ['tr-TR', 'tr']];
const SECTIONS = {
  BusinessTab: ['CompanySectionButton', 'MarketsSectionButton', 'SocialSectionButton', 'DiceSectionButton'],
  FamilyTab: ['PeopleSectionButton', 'PetsSectionButton'],
};

// The failures of the screen as it is now, each led by where it was seen.
async function Check(page, where, failures) {
  await page.keyboard.press('Shift'); // a focus from the page then shows its keyboard ring
  const found = await ContrastFailures(page);
  failures.push(...found.texts.map((f) => `${where}: text ${f}`), ...found.rings.map((f) => `${where}: focus ${f}`));
}

// A refused meal: the pop-up the game shows over the food list.
async function OpenRefusal(page) {
  await OpenTab(page, 'FoodTab');
  await Obj(page, 'FoodList', 'Apple', 'EatButton').tap();
  await Obj(page, 'ErrorObject').waitFor({ state: 'visible' });
}

const BackEntry = (page) => page.evaluate(() => !!history.state?.lifelongOverlay);

// A life one shift from its next level, able to pay for a trip it speaks enough of the language
// for, on Playwright's clock (the bonus item falls on it).
const TRIP = Entry('career/catalogue/vacations.json', 'Eiffel Tower');
const NEXT_LEVEL_LIFE = SavedLife({
  level: `i:${Entry('career/catalogue/locks.json', 'Cook').unlockLevel - 1}`, xp: 'i:2980', isRated: 's:YES',
  [`learn_${TRIP._wantedLanguage}`]: 'i:10', money: `f:${TRIP._price + 1}`,
}, (p) => p.clock.install());

// The falling bonus item, held in reach (its fall runs on the page's own time) and tapped.
async function TapBonusItem(page) {
  const item = Obj(page, 'BonusCanvas', 'BonusItem');
  for (let second = 0; second <= 71 && !(await item.count()); ++second) await page.clock.runFor(1000);
  await item.evaluate((e) => {
    for (const animation of e.getAnimations({ subtree: true })) {
      animation.pause();
      animation.currentTime = 3000;
    }
  });
  await item.tap({ force: true });
  await item.waitFor({ state: 'detached' });
}

describe('the page for everyone', () => {
  for (const [locale, code] of LOCALES) {
    test(`${code}: every text and focus ring stands out on every screen`, async () => {
      const page = await game.Open({ locale });
      await WaitForStartPanel(page);
      const failures = [];
      await Check(page, 'start', failures);
      await CreatePlayer(page, { country: 1 });
      for (const tab of TABS) {
        await OpenTab(page, tab);
        await Check(page, tab, failures);
        for (const section of SECTIONS[tab] || []) {
          await Obj(page, section).tap();
          await Check(page, `${tab}/${section}`, failures);
        }
      }
      await OpenProfile(page);
      await Check(page, 'profile', failures);
      await OpenSettings(page);
      await Check(page, 'settings', failures);
      await OpenRefusal(page);
      await Check(page, 'pop-up', failures);
      assert.deepEqual(failures, [], `what does not stand out:\n${failures.join('\n')}`);
      AssertNoTrouble(page);
    });

    test(`${code}: the level-up view, the trip view, the break card and the bonus panels stand out`, async () => {
      const page = await game.Open({ locale, beforeLoad: NEXT_LEVEL_LIFE });
      await WaitForMainScreen(page);
      await PauseClock(page);
      const failures = [];
      await OpenTab(page, 'WorkTab');
      await Obj(page, 'JobList', 'Dishwasher', 'JobButton').tap();
      await Obj(page, 'LevelUpView').waitFor({ state: 'visible' });
      await Check(page, 'level-up', failures);
      await Obj(page, 'LevelUpView', 'LevelUpOk').tap();
      await Obj(page, 'LevelUpView').waitFor({ state: 'hidden' });

      await OpenTab(page, 'FunTab');
      await Obj(page, 'VacationList', TRIP._name, 'VacationButton').tap();
      await ClosePopup(page);
      await Obj(page, 'VacationView').waitFor({ state: 'visible' });
      await Check(page, 'trip', failures);
      await Obj(page, 'VacationView', 'VacationClose').tap();
      await Obj(page, 'VacationView').waitFor({ state: 'hidden' });

      await Obj(page, 'FunPanel', 'MaxHappinessAd').tap();
      await Obj(page, 'RewardedBreak').waitFor({ state: 'visible' });
      await Check(page, 'break', failures);
      await Obj(page, 'RewardedBreak', 'BreakClose').tap();
      await Obj(page, 'RewardedBreak').waitFor({ state: 'hidden' });
      await ClosePopup(page); // the reward lost by closing early

      // Items fall until each of the two panels has been seen.
      await OpenTab(page, 'HomeTab');
      const seen = new Set();
      for (let tries = 0; tries < 20 && seen.size < 2; ++tries) {
        await TapBonusItem(page);
        for (const panel of ['Bonus', 'Boost']) {
          if (!(await Obj(page, panel).isVisible())) continue;
          if (!seen.has(panel)) await Check(page, panel, failures);
          seen.add(panel);
          await Obj(page, panel, `${panel}Close`).tap();
          await Obj(page, panel).waitFor({ state: 'hidden' });
        }
      }
      assert.equal(seen.size, 2, `twenty items opened only ${[...seen].join(', ')}`);
      assert.deepEqual(failures, [], `what does not stand out:\n${failures.join('\n')}`);
      AssertNoTrouble(page);
    });

    test(`${code}: the top bar, the bars, the panels, the tabs and the start panel are landmarks; the page speaks the game's language`, async () => {
      const page = await game.Open({ locale });
      await WaitForStartPanel(page);
      assert.deepEqual(await AxeViolations(page, ['region']), [], 'the start panel has content outside any landmark');
      await CreatePlayer(page, { country: 1 });
      assert.deepEqual(await AxeViolations(page, ['region']), [], 'the main screen has content outside any landmark');
      const landmarks = await page.evaluate(() => ['header', 'aside', 'main', 'nav'].map((tag) =>
        [...document.querySelectorAll(tag)].filter((e) => e.checkVisibility()).map((e) => e.dataset.name)));
      assert.deepEqual(landmarks, [['TopBar'], ['BarList'], ['Panels'], ['Tabs']]);
      assert.equal(await page.evaluate(() => document.documentElement.lang), code);
      await OpenTab(page, 'WorkTab');
      const hyphens = await Obj(page, 'JobList').evaluate((e) => getComputedStyle(e.querySelector('[data-name="JobName"]')).hyphens);
      assert.equal(hyphens, 'auto', 'long job names do not break at syllables');
      AssertNoTrouble(page);
    });

    test(`${code}: the focus goes from the start button to the main screen and back to what opened a pop-up`, async () => {
      const page = await game.Open({ locale });
      await CreatePlayer(page, { country: 1 });
      const first = await page.evaluate(() => {
        const e = [...document.querySelectorAll('button, input, select')]
          .find((c) => !c.disabled && !c.closest('[hidden], [inert]') && c.checkVisibility());
        return e?.dataset.name;
      });
      await Eventually(async () => (await FocusedName(page)).endsWith(`/${first}`),
        async () => `the focus is on "${await FocusedName(page)}", not the main screen's first control ${first}`);
      assert.equal(await page.evaluate(() => !!document.activeElement.closest('header')), true);

      await OpenProfile(page);
      await Obj(page, 'ProfilePanel', 'LeaderboardsButton').tap();
      await Obj(page, 'LeaderboardScreen').waitFor({ state: 'visible' });
      await Obj(page, 'LeaderboardScreen', 'LeaderboardClose').tap();
      await Obj(page, 'LeaderboardScreen').waitFor({ state: 'hidden' });
      assert.match(await FocusedName(page), /LeaderboardsButton$/, 'the sheet did not give the focus back');
      await OpenRefusal(page);
      await ClosePopup(page);
      assert.match(await FocusedName(page), /Apple\/EatButton$/, 'the pop-up did not give the focus back');
      AssertNoTrouble(page);
    });

    test(`${code}: Escape and the back gesture close a pop-up and keep the game`, async () => {
      const page = await game.Open({ locale });
      await CreatePlayer(page, { country: 1 });
      const url = page.url();

      await OpenRefusal(page);
      assert.equal(await BackEntry(page), true, 'an open pop-up has no history entry');
      await page.keyboard.press('Escape');
      await Obj(page, 'ErrorObject').waitFor({ state: 'hidden' });
      assert.match(await FocusedName(page), /Apple\/EatButton$/, 'Escape did not give the focus back');
      await Eventually(async () => !(await BackEntry(page)), 'a closed pop-up left its history entry');

      await OpenRefusal(page);
      await page.goBack();
      await Obj(page, 'ErrorObject').waitFor({ state: 'hidden' });
      assert.equal(page.url(), url, 'the back gesture left the game');
      assert.match(await FocusedName(page), /Apple\/EatButton$/, 'the back gesture did not give the focus back');
      await OpenTab(page, 'HomeTab'); // the game goes on

      await OpenProfile(page);
      await Obj(page, 'ProfilePanel', 'AchievementsButton').tap();
      await Obj(page, 'AchievementsScreen').waitFor({ state: 'visible' });
      await page.goBack();
      await Obj(page, 'AchievementsScreen').waitFor({ state: 'hidden' });
      assert.equal(page.url(), url, 'the back gesture left the game from a sheet');
      assert.match(await FocusedName(page), /AchievementsButton$/, 'the sheet did not give the focus back');

      // Closed by its own button, a pop-up takes its entry with it: the next back leaves no pop-up open.
      await OpenRefusal(page);
      await ClosePopup(page);
      await Eventually(async () => !(await BackEntry(page)), 'a pop-up closed by its button left its history entry');
      AssertNoTrouble(page);
    });

    test(`${code}: a person's and a pet's card, opened over the family panel, close with the back gesture and Escape`, async () => {
      const page = await game.Open({ locale });
      await CreatePlayer(page, { country: 1 });
      const url = page.url();
      const cards = [
        ['PeopleSectionButton', 'PeopleParent', ContentJson('family/catalogue/people.json').entries[0]._personName, 'PersonInfo'],
        ['PetsSectionButton', 'PetsParent', ContentJson('family/catalogue/pets.json').entries[0]._name, 'PetInfo'],
      ];
      await OpenTab(page, 'FamilyTab');
      const failures = [];
      for (const [section, list, entry, card] of cards) {
        await Obj(page, section).tap();
        for (const close of ['back', 'Escape']) {
          await Obj(page, list, entry).tap();
          await Obj(page, card).waitFor({ state: 'visible' });
          if (close === 'back') {
            await Check(page, card, failures);
            await page.goBack();
          } else {
            await page.keyboard.press('Escape');
          }
          await Obj(page, card).waitFor({ state: 'hidden' });
          assert.equal(page.url(), url, `${close} from ${card} left the game`);
          assert.match(await FocusedName(page), new RegExp(`${list}/${entry}$`), `${close}: the focus did not come back from ${card}`);
          await Eventually(async () => !(await BackEntry(page)), `${close}: ${card} left its history entry`);
        }
      }
      assert.deepEqual(failures, [], `what does not stand out:\n${failures.join('\n')}`);
      AssertNoTrouble(page);
    });

    test(`${code}: the sound and music switches say whether they are on, as the game has them`, async () => {
      const page = await game.Open({ locale });
      await CreatePlayer(page, { country: 1 });
      await OpenSettings(page);
      const state = async () => ({
        sound: await Obj(page, 'SettingsPanel', 'SoundSwitch').getAttribute('aria-pressed'),
        soundText: await Text(page, 'SoundSwitch', 'SoundText'),
        music: await Obj(page, 'SettingsPanel', 'MusicSwitch').getAttribute('aria-pressed'),
        musicText: await Text(page, 'MusicSwitch', 'MusicText'),
      });
      assert.deepEqual(await state(), { sound: 'true', soundText: UiText('On_LN', code), music: 'true', musicText: UiText('On_LN', code) });
      await Obj(page, 'SettingsPanel', 'MusicSwitch').tap();
      await Eventually(async () => (await state()).musicText === UiText('Off_LN', code), 'the music did not turn off');
      assert.deepEqual(await state(), { sound: 'true', soundText: UiText('On_LN', code), music: 'false', musicText: UiText('Off_LN', code) });

      await page.reload();
      await WaitForMainScreen(page);
      await OpenSettings(page);
      assert.deepEqual(await state(), { sound: 'true', soundText: UiText('On_LN', code), music: 'false', musicText: UiText('Off_LN', code) },
        'a reload lost the switch or its state');
      await Obj(page, 'SettingsPanel', 'SoundSwitch').tap();
      await Eventually(async () => (await state()).sound === 'false', 'the sound switch does not say it is off');
      AssertNoTrouble(page);
    });
  }

  test('with reduced motion the bonus item keeps still and can be tapped for its 10 s', async () => {
    const page = await game.Open({
      beforeLoad: SavedLife({ isRated: 's:YES' }, async (p) => {
        await p.emulateMedia({ reducedMotion: 'reduce' });
        await p.clock.install();
      }),
    });
    await WaitForMainScreen(page);
    const logo = await page.evaluate(() => document.querySelector('.s-logo')?.getAnimations().length ?? 0);
    assert.equal(logo, 0, 'the loading logo moves');
    await PauseClock(page);
    const item = Obj(page, 'BonusCanvas', 'BonusItem');
    for (let second = 0; second <= 71 && !(await item.count()); ++second) await page.clock.runFor(1000);
    assert.equal(await item.count(), 1, 'no bonus item fell');
    const moving = await item.evaluate((e) => e.getAnimations({ subtree: true }).map((a) => a.animationName));
    assert.deepEqual(moving, [], 'the bonus item moves');
    const box = await item.boundingBox();
    await page.clock.runFor(8000);
    assert.deepEqual(await item.boundingBox(), box, 'the bonus item moved');
    await item.tap();
    await item.waitFor({ state: 'detached' });
    const opened = await Promise.all(['Bonus', 'Boost'].map((panel) => Obj(page, panel).isVisible()));
    assert.equal(opened.filter(Boolean).length, 1, `panels shown: ${opened}`);
    AssertNoTrouble(page);
  });
});
