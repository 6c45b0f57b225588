// What a first session teaches in the browser: a press shows what it did where the finger is,
// the start panel names what is missing, and a switch looks on or off.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, ClosePopup, Control, Entry, Eventually, GameSuite, MessageText, Obj, OpenSettings, OpenTab, Popup,
  SavedLife, Unhyphenated, WaitForMainScreen, WaitForStartPanel,
} from './support.mjs';

const game = GameSuite();
const MINUS = '\u2212';

// Works a shift of the Dishwasher and returns the effect label and the button's box.
async function WorkAShift(page) {
  await WaitForMainScreen(page);
  await OpenTab(page, 'WorkTab');
  const button = Obj(page, 'JobsPanel', 'Dishwasher', 'JobButton');
  await button.tap();
  const label = page.locator('.effect-label').first();
  await label.waitFor({ state: 'attached' });
  return { label, button: await button.boundingBox() };
}

describe('the effect of a press', () => {
  test('rises from the pressed button with what the shift paid and took, then goes', async () => {
    const page = await game.Open({ beforeLoad: SavedLife() });
    const job = Entry('career/catalogue/jobs.json', 'Dishwasher');
    const { label, button } = await WorkAShift(page);
    const text = Unhyphenated(await label.textContent()).replace(/\s+/g, ' ').trim();
    assert.ok(text.startsWith(`+${job._salary} `), `"${text}" does not start with the salary`);
    assert.ok(text.includes('XP'), `"${text}" names no XP`);
    for (const bar of ['hunger', 'happiness', 'energy']) {
      const icon = Entry('core/catalogue/bars.json', bar)._icon;
      assert.ok(text.includes(`${MINUS}${job._hungerValue} ${icon}`), `"${text}" shows no cost to ${bar}`);
    }
    const box = await label.boundingBox();
    const centre = button.x + button.width / 2;
    assert.ok(box.x <= centre && centre <= box.x + box.width, 'the label is not over the button');
    assert.ok(box.x >= 0 && box.x + box.width <= page.viewportSize().width, 'the label runs off the screen');
    assert.ok(box.y + box.height <= button.y + 1, 'the label does not start above the button');
    assert.equal(await label.getAttribute('aria-hidden'), 'true');
    await label.waitFor({ state: 'detached', timeout: 5000 });
    AssertNoTrouble(page);
  });

  test('stays still under reduced motion', async () => {
    const page = await game.Open({ beforeLoad: async (p) => {
      await p.emulateMedia({ reducedMotion: 'reduce' });
      await SavedLife()(p);
    } });
    const { label } = await WorkAShift(page);
    const first = await label.boundingBox();
    await page.waitForTimeout(400);
    const later = await label.boundingBox();
    assert.ok(later, 'the label is gone too soon');
    assert.deepEqual([later.x, later.y], [first.x, first.y], 'the label moved under reduced motion');
    await label.waitFor({ state: 'detached', timeout: 5000 });
    AssertNoTrouble(page);
  });

  test('a press that changes nothing shows no label', async () => {
    const page = await game.Open({ beforeLoad: SavedLife() });
    await WaitForMainScreen(page);
    await OpenTab(page, 'WorkTab');
    await OpenTab(page, 'HomeTab');
    assert.equal(await page.locator('.effect-label').count(), 0);
  });
});

describe('the start panel', () => {
  test('names what is missing instead of doing nothing', async () => {
    const page = await game.Open();
    await WaitForStartPanel(page);
    const missing = async () => (await Popup(page)).message.replace(/\s+/g, ' ');
    await Obj(page, 'StartPanel', 'StartButton').tap();
    assert.equal(await missing(), `${MessageText('NameMissing_LN')} ${MessageText('CountryMissing_LN')}`);
    await ClosePopup(page);

    const input = Control(page, 'StartPanel', 'NameInput');
    await input.tap();
    await input.fill('Ada');
    await input.press('Enter');
    await Obj(page, 'StartPanel', 'StartButton').tap();
    assert.equal(await missing(), MessageText('CountryMissing_LN'));
    await ClosePopup(page);
    assert.equal(await Obj(page, 'StartPanel').isVisible(), true, 'the start panel went without a country');
    AssertNoTrouble(page);
  });
});

describe('the sound switches', () => {
  test('look different on and off', async () => {
    const page = await game.Open({ beforeLoad: SavedLife() });
    await WaitForMainScreen(page);
    await OpenSettings(page);
    for (const name of ['SoundSwitch', 'MusicSwitch']) {
      const control = Obj(page, 'SettingsPanel', name);
      const look = () => control.evaluate((e) => {
        const style = getComputedStyle(e);
        return `${style.backgroundImage} ${style.backgroundColor} ${style.color}`;
      });
      const on = await control.getAttribute('aria-pressed');
      const before = await look();
      await control.tap();
      await Eventually(async () => (await control.getAttribute('aria-pressed')) !== on, `${name} did not switch`);
      assert.notEqual(await look(), before, `${name} looks the same on and off`);
      await control.tap();
      await Eventually(async () => (await control.getAttribute('aria-pressed')) === on, `${name} did not switch back`);
      assert.equal(await look(), before, `${name} does not look as it did`);
    }
    AssertNoTrouble(page);
  });
});
