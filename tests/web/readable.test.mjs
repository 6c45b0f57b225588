// Text a player can read on a common phone: at 390 px wide, in all six languages, nothing shown
// on the start panel, on any tab and its sections, on the profile, in the settings or on a
// pop-up is under 12 CSS px (the XP counter, the tab labels...), and the tab bar still holds its
// eight tabs, each label under its icon in at most two lines.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, CreatePlayer, GameSuite, Obj, OpenTab, PHONE, Popup, TABS, VisitEveryPanel, WaitForStartPanel,
} from './support.mjs';

const game = GameSuite();
const LOCALES = [['en-US', 'en'], ['tr-TR', 'tr'], ['pt-BR', 'pt'], ['ru-RU', 'ru'], ['pl-PL', 'pl'], ['es-ES', 'es']];
const SMALLEST = 12; // CSS px

// Every shown text smaller than `least` px, with where it is and its size.
function SmallTexts(page, least) {
  return page.evaluate((smallest) => {
    const EMOJI = /^[\p{Extended_Pictographic}\p{Emoji_Component}\s\uFE0F\u200D]+$/u;
    const small = [];
    const walker = document.createTreeWalker(document.getElementById('game'), NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const e = node.parentElement;
      const words = node.data.replaceAll('\u00AD', '').trim();
      if (!words || EMOJI.test(words) || !e || e.closest('[hidden], select')) continue;
      if (!e.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true })) continue;
      const size = parseFloat(getComputedStyle(e).fontSize);
      if (size >= smallest) continue;
      const names = [];
      for (let p = e; p; p = p.parentElement) if (p.dataset?.name) names.unshift(p.dataset.name);
      small.push(`${names.slice(-2).join('/')} "${words.slice(0, 24)}": ${size} px`);
    }
    return small;
  }, least);
}

// What of the tab bar does not fit: a tab off the screen, a label wider than its tab or on more
// than two lines.
function TabBarMisfits(page) {
  return page.evaluate(() => {
    const misfits = [];
    const tabs = [...document.querySelectorAll('[data-name="Tabs"] > button')];
    for (const tab of tabs) {
      const box = tab.getBoundingClientRect();
      if (box.left < -0.5 || box.right > innerWidth + 0.5) misfits.push(`${tab.dataset.name} is off the screen`);
      const label = tab.querySelector('.text') || [...tab.children].find((c) => !c.matches('.pic, [aria-hidden]'));
      if (!label) continue;
      const text = label.getBoundingClientRect();
      const lineHeight = parseFloat(getComputedStyle(label).lineHeight);
      const lines = Math.round(text.height / lineHeight);
      if (lines > 2) misfits.push(`${tab.dataset.name}: its label takes ${lines} lines`);
      if (label.scrollWidth > Math.ceil(text.width) + 1 || text.left < box.left - 0.5 || text.right > box.right + 0.5) {
        misfits.push(`${tab.dataset.name}: its label is wider than the tab`);
      }
    }
    return { count: tabs.length, misfits };
  });
}

describe('text large enough to read', () => {
  for (const [locale, code] of LOCALES) {
    test(`${code} at ${PHONE.width} px`, async () => {
      const page = await game.Open({ locale });
      await WaitForStartPanel(page);
      const small = [];
      const check = async (screen) => small.push(...(await SmallTexts(page, SMALLEST)).map((s) => `${screen}: ${s}`));
      await check('start');
      await CreatePlayer(page, { country: 1 });
      const bar = await TabBarMisfits(page);
      assert.equal(bar.count, TABS.length);
      assert.deepEqual(bar.misfits, [], `the tab bar does not fit:\n${bar.misfits.join('\n')}`);
      await VisitEveryPanel(page, check);
      await OpenTab(page, 'FoodTab');
      await Obj(page, 'FoodList', 'Apple', 'EatButton').tap();
      await Popup(page);
      await check('pop-up');
      assert.deepEqual([...new Set(small)], [], `texts under ${SMALLEST} px:\n${[...new Set(small)].join('\n')}`);
      AssertNoTrouble(page);
    });
  }
});
