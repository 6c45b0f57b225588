// A life's backup in the browser: downloaded from the settings as a file named after the player,
// refused when the file is bad (its message, nothing changed), and restored from the file after
// a new life with every saved key and record as it was; copied to the clipboard or, where that
// is not allowed, shown as text to select, and restored from pasted text.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, ClosePopup, Control, CreatePlayer, Eventually, GameSuite, MessageText, Obj, OpenGame, OpenProfile, OpenSettings, Popup,
  PressClosingTabAfter, SavedLife, Text, WaitForMainScreen, WaitForStartPanel, WrapGameCalls,
} from './support.mjs';

const game = GameSuite();
const PREFIXES = ['lifelong:', 'lifelong-services:'];

// Every entry of the save and of the records, as localStorage holds them.
function Stored(page) {
  return page.evaluate((prefixes) => Object.fromEntries(Object.keys(localStorage)
    .filter((k) => prefixes.some((p) => k.startsWith(p))).sort().map((k) => [k, localStorage.getItem(k)])), PREFIXES);
}

// The entries a backup file holds, in localStorage's tagged form (no NaN in these lives).
function AsStored(file) {
  const tag = { int: 'i:', float: 'f:', string: 's:' };
  const entries = [];
  for (const [prefix, list] of [[PREFIXES[0], file.save], [PREFIXES[1], file.records]]) {
    for (const e of list) entries.push([prefix + e.key, tag[e.type] + String(e.value)]);
  }
  return Object.fromEntries(entries.sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));
}

// The storage as it stands the moment the game has taken an answer (a restore and the start
// that follows it, before any timer of the restored life), in window.storedAfterAnswer.
function KeepStorageAfterEachAnswer(page) {
  return WrapGameCalls(page, (name, call, prefixes) => {
    if (name !== 'lifelong_answer') return call;
    return (...args) => {
      const result = call(...args);
      window.storedAfterAnswer = Object.fromEntries(Object.keys(localStorage)
        .filter((k) => prefixes.some((p) => k.startsWith(p))).sort().map((k) => [k, localStorage.getItem(k)]));
      return result;
    };
  }, PREFIXES);
}

async function OpenBackup(page) {
  await OpenSettings(page);
  await Obj(page, 'BackupSection', 'BackupOpen').tap();
  await Obj(page, 'BackupSheet').waitFor({ state: 'visible' });
}

async function OpenRestore(page) {
  await OpenSettings(page);
  await Obj(page, 'BackupSection', 'RestoreOpen').tap();
  await Obj(page, 'RestoreSheet').waitFor({ state: 'visible' });
}

async function ChooseFile(page, name, text) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), Obj(page, 'RestoreSheet', 'RestoreFile').tap()]);
  await chooser.setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
}

async function StartNewLife(page) {
  await OpenProfile(page);
  await Obj(page, 'ProfilePanel', 'NewLifeOpen').tap();
  await Obj(page, 'NewLifePanel', 'NewLifeButton').tap();
  await Obj(page, 'NewLifeConfirm', 'NewLifeConfirmYes').tap();
  await WaitForStartPanel(page);
}

// The game starts again on the restored life, as after a new one, and says the life is back.
async function RestoredAda(page) {
  await Eventually(async () => (await Text(page, 'PlayerNameText')) === 'Ada Lovelace',
    'the restored life did not start', { timeout: 15000 });
  assert.equal((await Popup(page)).message, MessageText('LifeRestored_LN'));
  await ClosePopup(page);
  await WaitForMainScreen(page);
}

const LIFE = { playerName: 's:Ada Lovelace', level: 'i:7', gem: 'i:12', money: 'f:1234.5' };
const Life = Object.assign(SavedLife(LIFE), { values: LIFE });

describe('a life\'s backup', () => {
  test('downloads as a file, a bad file changes nothing, and the file brings the life back after a new one', async () => {
    const page = await game.Open({ beforeLoad: async (p) => { await Life(p); await KeepStorageAfterEachAnswer(p); } });
    await WaitForMainScreen(page);
    await OpenBackup(page);
    const [download] = await Promise.all([page.waitForEvent('download'), Obj(page, 'BackupSheet', 'BackupDownload').tap()]);
    assert.match(download.suggestedFilename(), /^lifelong-Ada-Lovelace-\d{4}-\d{2}-\d{2}\.json$/);
    const text = fs.readFileSync(await download.path(), 'utf8');
    const file = JSON.parse(text);
    assert.equal(file.format, 'lifelong-backup');
    assert.ok(file.save.some((e) => e.key === 'level' && e.type === 'int' && e.value === 7));
    assert.ok(file.save.some((e) => e.key === 'money' && e.type === 'float' && e.value === '1234.5'));
    assert.ok((await Popup(page)).message.startsWith(MessageText('BackupSaved_LN')));
    await ClosePopup(page);

    await StartNewLife(page);
    await CreatePlayer(page, { name: 'Bo' });
    await OpenRestore(page);
    const before = await Stored(page);
    await ChooseFile(page, 'other.json', JSON.stringify({ ...file, formatVersion: 2 }));
    const refused = await Popup(page);
    assert.equal(refused.header, MessageText('RestoreRefused_LN'));
    assert.equal(refused.message, MessageText('BackupOtherVersion_LN'));
    await ClosePopup(page);
    const unchanged = await page.evaluate(() => window.storedAfterAnswer);
    for (const key of ['lifelong:playerName', 'lifelong:level']) assert.equal(unchanged[key], before[key], key);
    assert.equal(unchanged['lifelong:playerName'], 's:Bo');

    await ChooseFile(page, download.suggestedFilename(), text);
    await RestoredAda(page);
    assert.deepEqual(await page.evaluate(() => window.storedAfterAnswer), AsStored(file));
    AssertNoTrouble(page);
  });

  test('copies to the clipboard, or shows the text to select; pasted text restores it', async () => {
    const context = await game.Phone();
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: game.server.url });
    const page = await OpenGame(context, game.server.url, { beforeLoad: Life });
    await WaitForMainScreen(page);
    await OpenBackup(page);
    await Obj(page, 'BackupSheet', 'BackupCopy').tap();
    assert.equal((await Popup(page)).message, MessageText('BackupCopied_LN'));
    await ClosePopup(page);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(JSON.parse(copied).format, 'lifelong-backup');

    // A page that may not write the clipboard: the text is shown, as plain text, to select.
    await page.evaluate(() => { navigator.clipboard.writeText = () => Promise.reject(new Error('not allowed')); });
    await Obj(page, 'BackupSheet', 'BackupCopy').tap();
    assert.equal((await Popup(page)).message, MessageText('BackupSelectText_LN'));
    await ClosePopup(page);
    const shown = await Text(page, 'BackupSheet', 'BackupTextBox');
    assert.equal(JSON.parse(shown).format, 'lifelong-backup');

    await StartNewLife(page);
    await CreatePlayer(page, { name: 'Bo' });
    await OpenRestore(page);
    const input = Control(page, 'RestoreSheet', 'RestoreTextInput');
    await input.fill(shown);
    await input.press('Enter');
    await Obj(page, 'RestoreSheet', 'RestoreText').tap();
    await RestoredAda(page);
    AssertNoTrouble(page);
  });

  test('a tab closed at any change of a restore leaves the life it had or the restored one, whole', async () => {
    const page = await game.Open({ beforeLoad: Life });
    await WaitForMainScreen(page);
    await OpenBackup(page);
    const [download] = await Promise.all([page.waitForEvent('download'), Obj(page, 'BackupSheet', 'BackupDownload').tap()]);
    const text = fs.readFileSync(await download.path(), 'utf8');
    await ClosePopup(page);
    await StartNewLife(page);
    await CreatePlayer(page, { name: 'Bo' });

    // The restore's changes, counted on a copy of the storage that refuses none.
    const Restoring = async (left) => {
      await OpenRestore(page);
      const input = Control(page, 'RestoreSheet', 'RestoreTextInput');
      await input.fill(text);
      await input.press('Enter');
      return PressClosingTabAfter(Obj(page, 'RestoreSheet', 'RestoreText'), left);
    };
    const saved = await Stored(page);
    const Reset = async () => {
      await page.evaluate((items) => {
        localStorage.clear();
        for (const [key, value] of Object.entries(items)) localStorage.setItem(key, value);
      }, saved);
      await page.reload();
      await WaitForMainScreen(page);
    };
    const changes = await Restoring(1e9);
    assert.ok(changes > 4, `the restore made ${changes} changes`);
    const lives = new Set();
    for (const left of [0, 1, 2, Math.floor(changes / 2), changes - 2, changes - 1]) {
      await Reset();
      await Restoring(left);
      await page.reload();
      await WaitForMainScreen(page);
      const after = await Stored(page);
      assert.equal(after['lifelong-journal'], undefined, 'the journal outlived its start');
      const restored = after['lifelong:playerName'] === 's:Ada Lovelace';
      if (restored) {
        for (const key of ['level', 'gem', 'money']) assert.equal(after[`lifelong:${key}`], Life.values[key], `${left}: ${key}`);
      } else {
        assert.equal(after['lifelong:playerName'], 's:Bo', `${left}: neither life`);
        assert.equal(after['lifelong:level'], saved['lifelong:level'], `${left}: level`);
      }
      lives.add(restored ? 'restored' : 'old');
    }
    assert.deepEqual([...lives].sort(), ['old', 'restored']);
  });
});
