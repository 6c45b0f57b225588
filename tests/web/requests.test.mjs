// What the game asks of the page and the page's answers: every request is answered through
// lifelong_answer, a kind the page does not know with an empty body, and only web addresses
// are opened.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { AssertNoTrouble, Eventually, GameSuite, OpenTab, RequestHooks, WaitForMainScreen } from './support.mjs';

const game = GameSuite();

// A life begun earlier, and a hook on the module's functions: window.answers keeps every
// answer the page gives, and the requests put in window.askNext ride on the next click's turn
// as if the game had asked them. window.opened keeps what window.open was given.
function LifeWithRequestHooks(page) {
  return page.addInitScript(() => {
    const saved = { playerName: 's:Ada', nationality: 's:Albania', selectedAvatar: 'i:3', isRated: 's:YES' };
    for (const [key, value] of Object.entries(saved)) localStorage.setItem(`lifelong:${key}`, value);
    window.opened = [];
    window.open = (...args) => { window.opened.push(args); return null; };
  }).then(() => RequestHooks(page));
}

describe('requests', () => {
  test('every request is answered once, unknown kinds with an empty body, and only web addresses open', async () => {
    const page = await game.Open({ beforeLoad: LifeWithRequestHooks });
    await WaitForMainScreen(page);
    await page.evaluate(() => {
      window.askNext = [
        { id: 4000000001, kind: 'mysteryKind', question: 'anything' },
        { id: 4000000002, kind: 'constructor' },
        { id: 4000000003, kind: 'openUrl', url: 'javascript:alert(1)' },
        { id: 4000000004, kind: 'openUrl', url: 'https://example.org/lifelong' },
        { kind: 'openUrl', url: 'https://example.org/without-an-id' },
      ];
    });
    await OpenTab(page, 'FoodTab');
    const answers = await Eventually(async () => {
      // The game's own web time requests are answered too; these are the test's.
      const given = (await page.evaluate(() => window.answers)).filter(([id]) => id >= 4000000000);
      return given.length >= 4 && given;
    }, 'the page did not answer every request');
    assert.deepEqual(answers.sort(), [[4000000001, ''], [4000000002, ''], [4000000003, ''], [4000000004, '']]);
    assert.deepEqual(await page.evaluate(() => window.opened),
      [['https://example.org/lifelong', '_blank', 'noopener,noreferrer']]);
    await OpenTab(page, 'HomeTab');  // the game goes on after answers it did not wait for
    AssertNoTrouble(page);
  });
});
