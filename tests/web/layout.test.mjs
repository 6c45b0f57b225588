// The page on small and large phones: nothing scrolls sideways and every button is big
// enough for a finger, on the start panel, on every tab, in the hobby shop once an item is
// bought, on the pop-up, on the company once founded, in the market section with a large total,
// on the rewarded break, on the person view of the partner with the wedding's choice, and in the
// pets section on a pet waiting for a home and on one adopted, and on the daily rewards with the
// slot of the day taken.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, ClosePopup, ContentJson, ContentLayout, Control, CountWebTimeAnswers, CreatePlayer, Entry,
  Eventually, GameSuite, Obj, OpenProfile, OpenSettings, OpenTab, Popup, TABS, WaitForMainScreen, WaitForStartPanel,
  WebTimeAnswered, WriteStored,
} from './support.mjs';

const game = GameSuite();
const FINGER = 44; // CSS px: the smallest comfortable touch target

// What does not fit on the screen shown now: sideways scroll, buttons that are too small or
// stick out of the screen (each named by its objects' path, with its size).
function Misfits(page) {
  return page.evaluate((finger) => {
    const label = (e) => {
      const names = [];
      for (let n = e; n && n.id !== 'game'; n = n.parentElement) if (n.dataset?.name) names.unshift(n.dataset.name);
      return names.join('/') || e.className || e.tagName.toLowerCase();
    };
    const width = window.innerWidth;
    const misfits = [];
    const scroll = document.scrollingElement.scrollWidth;
    if (scroll > width) misfits.push(`the page scrolls sideways: ${scroll} px wide on a ${width} px screen`);
    // The page itself hides what overflows, so also look for any shown box that scrolls
    // sideways inside it (a panel) and any text or picture that runs off the screen.
    for (const e of document.querySelectorAll('#game *')) {
      if (e.closest('[hidden]') || !e.checkVisibility({ checkVisibilityCSS: true })) continue;
      const overflowX = getComputedStyle(e).overflowX;
      if ((overflowX === 'auto' || overflowX === 'scroll') && e.scrollWidth > e.clientWidth + 1) {
        misfits.push(`${label(e)} scrolls sideways: ${e.scrollWidth} px in ${e.clientWidth} px`);
      }
      if (e.tagName === 'BUTTON') continue;  // measured below
      const r = e.getBoundingClientRect();
      if (r.width > 0 && (r.left < -0.5 || r.right > width + 0.5)) {
        misfits.push(`${label(e)} runs off the screen: ${Math.round(r.left)}..${Math.round(r.right)}`);
      }
    }
    for (const button of document.querySelectorAll('button')) {
      if (button.closest('[hidden], [inert]') || !button.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true })) continue;
      const r = button.getBoundingClientRect();
      if (r.width === 0 && r.height === 0) continue;
      const size = `${Math.round(r.width * 10) / 10}×${Math.round(r.height * 10) / 10}`;
      if (r.width < finger || r.height < finger) misfits.push(`${label(button)} is ${size}`);
      if (r.left < -0.5 || r.right > width + 0.5) misfits.push(`${label(button)} sticks out: ${Math.round(r.left)}..${Math.round(r.right)}`);
    }
    return misfits;
  }, FINGER);
}

// Both ends of the phone range in English, and the small screen in the other five languages,
// whose words are often longer.
const SCREENS = [
  { width: 360, height: 640, locale: 'en-US' },
  { width: 430, height: 932, locale: 'en-US' },
  ...['tr-TR', 'pt-BR', 'ru-RU', 'pl-PL', 'es-ES'].map((locale) => ({ width: 360, height: 640, locale })),
];

// Enough gems to found the company with the gem button, so its panel is measured too.
const COMPANY_GEMS = (function FoundingGems(node) {
  if (node === null || typeof node !== 'object') return null;
  if (node.name === 'FoundWithGemsButton') return node.button.click[0].args[0];
  for (const value of Object.values(node)) {
    const found = FoundingGems(value);
    if (found !== null) return found;
  }
  return null;
})(ContentLayout());

// Postcards of the destinations with the longest names, and enough of a language for a trip.
const TRIP = Entry('career/catalogue/vacations.json', 'Eiffel Tower');
function SavedTrips(page) {
  const names = ContentJson('career/catalogue/vacations.json').entries.map((e) => e._name)
    .sort((a, b) => b.length - a.length).slice(0, 4);
  return page.addInitScript(({ visited, learnt, gems }) => {
    if (localStorage.getItem(learnt) !== null) return;
    localStorage.setItem(learnt, 'i:10');
    localStorage.setItem('lifelong:gem', `i:${gems}`);
    for (const name of visited) localStorage.setItem(`lifelong:${name}_isVisited`, 's:YES');
  }, { visited: names, learnt: `lifelong:learn_${TRIP._wantedLanguage}`, gems: COMPANY_GEMS });
}

// The first person of the content is the partner, so the person view shows every button it has.
const PARTNER = ContentJson('family/catalogue/people.json').entries[0]._personName;
function SavedPartner(page) {
  return page.addInitScript((partner) => {
    if (localStorage.getItem('lifelong:love') === null) localStorage.setItem('lifelong:love', `s:${partner}`);
  }, PARTNER);
}

// The first pet of the content is adopted, the second waits for a home with its adopt button.
const [ADOPTED_PET, WAITING_PET] = ContentJson('family/catalogue/pets.json').entries.map((e) => e._name);
function SavedPet(page) {
  return page.addInitScript((pet) => {
    const key = `lifelong:${pet}_slider`;
    if (localStorage.getItem(key) === null) localStorage.setItem(key, 'f:50');
  }, ADOPTED_PET);
}

describe('the page fits the phone', () => {
  for (const { width, height, locale } of SCREENS) {
    test(`at ${width}×${height} in ${locale}`, async () => {
      const beforeLoad = async (p) => {
        await SavedTrips(p);
        await SavedPartner(p);
        await SavedPet(p);
        await CountWebTimeAnswers(p);
      };
      game.ServiceDate(ContentJson('rewards/catalogue/campaigns.json').entries[0].startDate);
      const page = await game.Open({ viewport: { width, height }, locale, beforeLoad });
      const misfits = [];
      const check = async (where) => misfits.push(...(await Misfits(page)).map((m) => `${where}: ${m}`));

      await WaitForStartPanel(page);
      await check('start panel');
      await CreatePlayer(page, { country: 1 });
      for (const tab of TABS) {
        await OpenTab(page, tab);
        await check(tab);
      }
      // The daily rewards, the slot of the day taken.
      await WebTimeAnswered(page);
      await OpenTab(page, 'HomeTab');
      await Obj(page, 'HomePanel', 'DailyRewardsButton').tap();
      await Obj(page, 'DailyRewardsPanel').waitFor({ state: 'visible' });
      await check('daily rewards');
      const firstSlot = ContentJson('rewards/catalogue/dailyrewards.json').entries[0].index;
      await Obj(page, 'RewardsList', String(firstSlot), 'RewardTakeButton').tap();
      await Popup(page);
      await ClosePopup(page);
      await check('daily reward taken');
      await Obj(page, 'DailyRewardsPanel', 'DailyRewardsClose').tap();
      await OpenProfile(page);
      await check('profile');
      await OpenSettings(page);
      await check('settings');
      // The business tab's social and dice sections, with the account's counters and the packs.
      await OpenTab(page, 'BusinessTab');
      for (const section of ['Social', 'Dice']) {
        await Obj(page, 'SectionBar', `${section}SectionButton`).tap();
        await Obj(page, `${section}Section`).waitFor({ state: 'visible' });
        await check(`${section.toLowerCase()} section`);
      }
      // A bought hobby item keeps its place in the shop with the longer words of its badge.
      await OpenTab(page, 'FunTab');
      const item = ContentJson('career/catalogue/hobbyitems.json').entries[0]._name;
      await Obj(page, 'HobbyItemList', item, 'HobbyItemButton').tap();
      await Eventually(() => Obj(page, 'HobbyItemList', item, 'HobbyItemButton').isDisabled(), `the ${item} was not bought`);
      await check('hobby shop');
      await OpenTab(page, 'FoodTab');
      await Obj(page, 'FoodList', 'Apple', 'EatButton').tap();
      await Popup(page);
      await check('pop-up');
      // A few postcards in the gallery, and the trip view.
      await ClosePopup(page);
      await OpenTab(page, 'FunTab');
      await Obj(page, 'VacationList', TRIP._name, 'VacationButton').tap();
      await Popup(page);
      await ClosePopup(page);
      await Obj(page, 'VacationView').waitFor({ state: 'visible' });
      await check('trip view');
      await Obj(page, 'VacationView', 'VacationClose').tap();
      await check('postcards');
      // The company once founded, under a long name.
      await OpenTab(page, 'BusinessTab');
      await Obj(page, 'SectionBar', 'CompanySectionButton').tap();
      await Control(page, 'CompanyNameInput').fill('Consolidated Intercontinental Holdings');
      await Obj(page, 'FoundWithGemsButton').tap();
      await Popup(page);
      await ClosePopup(page);
      await Obj(page, 'CompanyLockPanel').waitFor({ state: 'detached' });
      await check('company');
      // The market section, with the widest total a typed amount can give on the longest share name.
      await OpenTab(page, 'BusinessTab');
      await Obj(page, 'SectionBar', 'MarketsSectionButton').tap();
      await Obj(page, 'MarketsSection').waitFor({ state: 'visible' });
      const share = ContentJson('business/catalogue/stocks.json').entries.map((e) => e._name).sort((a, b) => b.length - a.length)[0];
      const amount = Obj(page, 'StockList', share, 'CompanyValue').locator('input');
      await amount.fill('32767');
      await amount.press('Enter');
      await Eventually(async () => (await Obj(page, 'StockList', share, 'TempPrice').textContent()) !== '', 'no total was shown');
      await check('markets');
      // The free hobby's video, closed early: the break, then the message that nothing was won.
      await OpenTab(page, 'FunTab');
      await Obj(page, 'FunPanel', 'MaxHappinessAd').tap();
      await Obj(page, 'RewardedBreak').waitFor({ state: 'visible' });
      await check('rewarded break');
      await Obj(page, 'RewardedBreak', 'BreakClose').tap();
      await Obj(page, 'RewardedBreak').waitFor({ state: 'hidden' });
      await Popup(page);
      await check('video not completed');
      await ClosePopup(page);
      await OpenTab(page, 'FamilyTab');
      await Obj(page, 'PeopleParent', PARTNER).tap();
      await Obj(page, 'PersonInfo', 'MarryButton').waitFor({ state: 'visible' });
      await check('person view');
      await Obj(page, 'PersonInfo', 'MarryButton').tap();
      await Obj(page, 'PersonInfo', 'MarriageChoice').waitFor({ state: 'visible' });
      await check('wedding');
      // The new-life card on the profile and the question it asks before wiping the life.
      await Obj(page, 'PersonInfo', 'MarriageChoice', 'MarriageCancel').tap();
      // The pets section and the pet view, for a pet waiting for a home and an adopted one.
      await OpenTab(page, 'FamilyTab');
      await Obj(page, 'FamilySectionBar', 'PetsSectionButton').tap();
      await Obj(page, 'PetsSection').waitFor({ state: 'visible' });
      await check('pets');
      await Obj(page, 'PetsParent', WAITING_PET).tap();
      await Obj(page, 'PetInfo', 'PetAdoptAd').waitFor({ state: 'visible' });
      await check('pet waiting for a home');
      await Obj(page, 'PetInfo', 'PetBackButton').tap();
      await Obj(page, 'PetsParent', ADOPTED_PET).tap();
      await Eventually(async () => !(await Obj(page, 'PetInfo', 'BathPetButton').isDisabled()), 'the adopted pet cannot be bathed');
      await check('adopted pet');
      await OpenProfile(page);
      await Obj(page, 'ProfilePanel', 'NewLifeOpen').tap();
      await Obj(page, 'NewLifePanel').waitFor({ state: 'visible' });
      await check('new life');
      await Obj(page, 'NewLifePanel', 'NewLifeButton').tap();
      await Obj(page, 'NewLifeConfirm').waitFor({ state: 'visible' });
      await check('new life question');
      // Married to the partner after a reload, the baby button opens the naming card.
      await Obj(page, 'NewLifeConfirm', 'NewLifeConfirmNo').tap();
      await WriteStored(page, { married: `s:${PARTNER}` });
      await page.reload();
      await WaitForMainScreen(page);
      await OpenTab(page, 'FamilyTab');
      await Obj(page, 'PeopleParent', PARTNER).tap();
      await Obj(page, 'PersonInfo', 'BabyButton').tap();
      await Obj(page, 'ChildNamePanel').waitFor({ state: 'visible' });
      await check('baby naming');
      assert.deepEqual(misfits, [], `${misfits.length} misfits:\n${misfits.join('\n')}`);
      AssertNoTrouble(page);
    });
  }
});
