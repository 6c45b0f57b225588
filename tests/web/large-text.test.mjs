// Large text into the game's core: a valid backup of exactly the game's limit chosen with "Choose a
// backup file" restores, and the largest text the restore field takes, pasted, is refused as too
// large; the core keeps answering every tap after both.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, ClosePopup, Control, Entry, Eventually, GameSuite, MessageText, Money, Obj, OpenSettings, OpenTab, Popup,
  SavedLife, Text, WaitForMainScreen,
} from './support.mjs';

const game = GameSuite();
const MOST_BACKUP_BYTES = 1024 * 1024; // the game's limit on a backup
const JOB = Entry('career/catalogue/jobs.json', 'Dishwasher');
const LIFE = SavedLife({ playerName: 's:Ada Lovelace', money: 'f:1234', isRated: 's:YES' });

async function BackupText(page) {
  await OpenSettings(page);
  await Obj(page, 'BackupSection', 'BackupOpen').tap();
  await Obj(page, 'BackupSheet').waitFor({ state: 'visible' });
  const [download] = await Promise.all([page.waitForEvent('download'), Obj(page, 'BackupSheet', 'BackupDownload').tap()]);
  const text = fs.readFileSync(await download.path(), 'utf8');
  await ClosePopup(page);
  return text;
}

async function OpenRestore(page) {
  await OpenSettings(page);
  await Obj(page, 'BackupSection', 'RestoreOpen').tap();
  await Obj(page, 'RestoreSheet').waitFor({ state: 'visible' });
}

// A shift worked: the core still answers a tap.
async function WorkAShift(page) {
  await OpenTab(page, 'WorkTab');
  const money = await Money(page);
  await Obj(page, 'JobList', JOB._jobName, 'JobButton').tap();
  await Eventually(async () => (await Money(page)) === money + JOB._salary, 'the tap reached no game');
}

describe('large text', () => {
  test('a backup at the limit restores and the largest paste is refused, and taps still work', async () => {
    const page = await game.Open({ beforeLoad: LIFE });
    await WaitForMainScreen(page);
    const backup = await BackupText(page);

    // The backup padded with spaces (JSON allows them) to the limit exactly.
    const atTheLimit = backup + ' '.repeat(MOST_BACKUP_BYTES - Buffer.byteLength(backup));
    assert.equal(Buffer.byteLength(atTheLimit), MOST_BACKUP_BYTES);
    await OpenRestore(page);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), Obj(page, 'RestoreSheet', 'RestoreFile').tap()]);
    await chooser.setFiles({ name: 'large.json', mimeType: 'application/json', buffer: Buffer.from(atTheLimit) });
    assert.equal((await Popup(page)).message, MessageText('LifeRestored_LN'));
    await ClosePopup(page);
    await WaitForMainScreen(page);
    assert.equal(await Text(page, 'PlayerNameText'), 'Ada Lovelace');
    await WorkAShift(page);

    // As many characters as the field takes, each two bytes of UTF-8.
    await OpenRestore(page);
    const field = Control(page, 'RestoreSheet', 'RestoreTextInput');
    const most = await field.evaluate((input) => input.maxLength);
    assert.ok(most >= 2 * MOST_BACKUP_BYTES, `the field takes only ${most} characters`);
    const pasted = backup + 'ü'.repeat(most - backup.length);
    await field.evaluate((input, text) => {
      input.value = text;
      input.dispatchEvent(new Event('change'));
    }, pasted);
    await Obj(page, 'RestoreSheet', 'RestoreText').tap();
    const refused = await Popup(page);
    assert.equal(refused.header, MessageText('RestoreRefused_LN'));
    assert.ok(refused.message.startsWith(MessageText('BackupTooLarge_LN').slice(0, 20)), refused.message);
    await ClosePopup(page);
    await WorkAShift(page);
    AssertNoTrouble(page);
  });
});
