// The first minutes of a life in the browser: the loading screen, the start panel and the
// character a player creates there.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, Control, Eventually, GameSuite, Obj, OpenProfile, Reachable, Screenshot, Settle, Text, UiText, WaitForMainScreen,
  WaitForStartPanel,
} from './support.mjs';

const game = GameSuite();

describe('a fresh start', () => {
  test('shows the loading screen with a hint, then the start panel', async (t) => {
    const page = await game.Open();
    const loading = Obj(page, 'LoadingScreen');
    await loading.waitFor({ state: 'visible' });
    assert.equal(await Reachable(Control(page, 'StartPanel', 'NameInput')), false,
      'the start panel takes taps while the loading screen is up');

    const seen = await Eventually(async () => {
      if (!(await loading.isVisible())) return { gone: true };
      const hint = await Text(page, 'LoadingScreen', 'LoadScreenHintText');
      return hint && { hint };
    }, 'the loading screen showed no hint', { timeout: 15000 });
    assert.ok(!seen.gone, 'the loading screen went away without ever showing a hint');
    const hints = await Obj(page, 'LoadingScreen', 'HintsParent').evaluate(
      (e) => [...e.querySelectorAll('[data-name="Text"]')].map((h) => h.textContent.trim()));
    assert.ok(hints.includes(seen.hint), `"${seen.hint}" is none of the game's hints: ${hints.join(' | ')}`);

    const ms = await WaitForStartPanel(page);
    t.diagnostic(`start panel interactive ${ms} ms after navigation`);
    assert.equal(await loading.isVisible(), false, 'the loading screen stays over the start panel');
    assert.equal(await Text(page, 'StartPanel', 'StartTitle'), UiText('start_title'));
    AssertNoTrouble(page);
  });
});

describe('the start panel', () => {
  test('creates the character the player chose', async () => {
    const page = await game.Open();
    await WaitForStartPanel(page);
    const portraits = Obj(page, 'StartPanel', 'AvatarChoices');
    const pressed = () => portraits.evaluate((e) => [...e.querySelectorAll('button')]
      .filter((b) => b.getAttribute('aria-pressed') === 'true').map((b) => b.dataset.name));
    const face = (n) => Text(page, 'AvatarChoices', n, 'Portrait');
    const background = (n) => Obj(page, 'AvatarChoices', n).evaluate((e) => getComputedStyle(e).backgroundColor);
    const plain = await background('0');

    const input = Control(page, 'StartPanel', 'NameInput');
    await input.tap();
    await input.fill('Ada Lovelace');
    // No "done" on the keyboard: the name goes in when the next tap takes the focus away.
    await Obj(page, 'AvatarChoices', '5').tap();
    assert.deepEqual(await pressed(), ['5']);
    await Obj(page, 'AvatarChoices', '9').tap();
    assert.deepEqual(await pressed(), ['9'], 'choosing another portrait must drop the first one');
    assert.notEqual(await background('9'), plain, 'the chosen portrait is not highlighted');
    assert.equal(await background('5'), plain, 'the dropped portrait is still highlighted');
    const chosen = await face('9');
    assert.equal(await Text(page, 'TopBar', 'TopAvatar'), chosen, 'the top bar does not show the chosen portrait');

    await Control(page, 'StartPanel', 'CountriesDropdown').selectOption({ label: 'Albania' });
    await Screenshot(page, 'start-panel');
    await Obj(page, 'StartPanel', 'StartButton').tap();

    await Obj(page, 'StartPanel').waitFor({ state: 'hidden' });
    await WaitForMainScreen(page);
    assert.equal(await Text(page, 'HomePanel', 'PlayerNameText'), 'Ada Lovelace');
    assert.match(await Text(page, 'HomePanel', 'NationalityText'), /Albania/);
    assert.equal(await Text(page, 'HomePanel', 'HomeAvatar'), chosen);
    await Screenshot(page, 'main-screen');
    await OpenProfile(page);
    assert.equal(await Text(page, 'ProfilePanel', 'ProfileAvatar'), chosen);
    AssertNoTrouble(page);
  });

  // A life needs a name and a country; whatever is missing, the panel stays and nothing starts.
  const missing = [
    { what: 'a name', name: '', country: 'Albania' },
    { what: 'a country', name: 'Ada', country: null },
  ];
  for (const c of missing) {
    test(`does not start a life without ${c.what}`, async () => {
      const page = await game.Open();
      await WaitForStartPanel(page);
      const input = Control(page, 'StartPanel', 'NameInput');
      await input.fill(c.name);
      await input.press('Enter');
      if (c.country) await Control(page, 'StartPanel', 'CountriesDropdown').selectOption({ label: c.country });
      await Obj(page, 'AvatarChoices', '2').tap();
      await Obj(page, 'StartPanel', 'StartButton').tap();
      await Settle(page);
      const popup = Obj(page, 'ErrorObject');
      if (await popup.isVisible()) await Obj(page, 'ErrorObject', 'CloseButton').tap();
      assert.equal(await Reachable(Obj(page, 'StartPanel', 'StartButton')), true, 'the start panel went away');
      assert.equal(await Text(page, 'HomePanel', 'PlayerNameText'), 'Unknown Player');
      AssertNoTrouble(page);
    });
  }

  test('shows a name made of markup as plain text and runs none of it', async () => {
    const name = '<img src=x onerror=alert(1)>';
    const page = await game.Open();
    await WaitForStartPanel(page);
    const input = Control(page, 'StartPanel', 'NameInput');
    await input.tap();
    await input.fill(name);
    await input.press('Enter');
    await Control(page, 'StartPanel', 'CountriesDropdown').selectOption({ label: 'Albania' });
    await Obj(page, 'AvatarChoices', '1').tap();
    await Obj(page, 'StartPanel', 'StartButton').tap();
    await WaitForMainScreen(page);

    assert.equal(await Obj(page, 'HomePanel', 'PlayerNameText').evaluate((e) => e.textContent), name);
    assert.equal(await Obj(page, 'HomePanel', 'PlayerNameText').evaluate((e) => e.children.length), 0);
    // The market's charts are the page's own SVG; any other would have come from the name.
    assert.equal(await page.locator('#game img, #game script, #game iframe, #game :not(.w-chart) > svg').count(), 0,
      'markup from the name became elements');
    // An <img src=x> that had come alive would have asked for /x, and alert() opens a dialog:
    // both would be in the page's trouble.
    AssertNoTrouble(page);
  });
});
