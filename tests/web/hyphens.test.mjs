// Long words break where a reader expects them: on a narrow and a common phone, in all six
// languages, no word on the start panel, on any tab and its sections, on the profile or in the
// settings runs on to the next line without a hyphen, and every text is marked with its language.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, CreatePlayer, GameSuite, VisitEveryPanel, WaitForStartPanel,
} from './support.mjs';

const game = GameSuite();
const LOCALES = [['en-US', 'en'], ['tr-TR', 'tr'], ['pt-BR', 'pt'], ['ru-RU', 'ru'], ['pl-PL', 'pl'], ['es-ES', 'es']];
const WIDTHS = [320, 390];

// Every shown word that goes on over a line's end anywhere but at a soft hyphen, with where it
// is ("HomePanel/HomeTitle: Communicatio|n"); and the texts not in the page's language.
function BrokenWords(page) {
  return page.evaluate(() => {
    // Rows out of sight are not laid out until they scroll near; here every one is.
    for (const e of document.querySelectorAll('#game *')) {
      if (getComputedStyle(e).contentVisibility === 'auto') e.style.contentVisibility = 'visible';
    }
    const where = (e) => {
      const names = [];
      for (let p = e; p; p = p.parentElement) if (p.dataset?.name) names.unshift(p.dataset.name);
      return names.slice(-2).join('/');
    };
    const broken = [];
    const walker = document.createTreeWalker(document.getElementById('game'), NodeFilter.SHOW_TEXT);
    const range = document.createRange();
    const top = (node, at) => {
      range.setStart(node, at);
      range.setEnd(node, at + 1);
      // A letter just after a line's end also gives a box at that end (the hyphen drawn there):
      // its own comes last.
      const boxes = [...range.getClientRects()].filter((box) => box.width > 0);
      return boxes.length ? boxes[boxes.length - 1].top : null;
    };
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const e = node.parentElement;
      if (!e || e.closest('[hidden], select') || !e.checkVisibility({ checkVisibilityCSS: true })) continue;
      for (const word of node.data.matchAll(/[\p{L}\p{M}\u00AD]{2,}/gu)) {
        range.setStart(node, word.index);
        range.setEnd(node, word.index + word[0].length);
        const lines = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
        if (lines.size < 2) continue;
        let last = null;
        for (let i = 0; i < word[0].length; i++) {
          const at = top(node, word.index + i);
          if (at === null) continue;
          if (last !== null && at > last + 2 && word[0][i - 1] !== '\u00AD') {
            const plain = word[0].replaceAll('\u00AD', '');
            const cut = word[0].slice(0, i).replaceAll('\u00AD', '').length;
            broken.push(`${where(e)}: ${plain.slice(0, cut)}|${plain.slice(cut)}`);
          }
          last = at;
        }
      }
    }
    return broken;
  });
}

// The language each shown text is marked with, when it is not the page's own (a language's
// button says its own name, in its own language).
function ForeignTexts(page, code) {
  return page.evaluate((lang) => {
    const foreign = [];
    for (const e of document.querySelectorAll('#game [data-name]')) {
      if (!e.checkVisibility() || !e.textContent.trim()) continue;
      const marked = e.closest('[lang]')?.lang;
      if (marked !== lang && !e.closest('.s-language')) foreign.push(`${e.dataset.name}: ${marked}`);
    }
    return foreign;
  }, code);
}

describe('long words break at a hyphen', () => {
  for (const [locale, code] of LOCALES) {
    for (const width of WIDTHS) {
      test(`${code} at ${width} px`, async () => {
        const page = await game.Open({ locale, viewport: { width, height: 844 } });
        await WaitForStartPanel(page);
        const broken = [];
        const check = async (screen) => broken.push(...(await BrokenWords(page)).map((b) => `${screen}: ${b}`));
        await check('start');
        await CreatePlayer(page, { country: 1 });
        assert.equal(await page.evaluate(() => document.documentElement.lang), code);
        await VisitEveryPanel(page, check);
        assert.deepEqual(broken, [], `${broken.length} words broken without a hyphen:\n${broken.join('\n')}`);
        assert.deepEqual(await ForeignTexts(page, code), [], 'texts not marked with the language they are in');
        const language = await page.evaluate(() => [...document.querySelectorAll('.s-language')].map((e) => e.lang));
        assert.deepEqual(language, LOCALES.map(([, c]) => c), 'the language buttons are not marked with their own languages');
        AssertNoTrouble(page);
      });
    }
  }
});
