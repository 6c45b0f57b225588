// A life's backup in the browser: downloaded from the settings as a file named after the player,
// refused when the file is bad (its message, nothing changed), and restored from the file after
// a new life with every saved key and record as it was; copied to the clipboard or, where that
// is not allowed, shown as text to select, and restored from pasted text; and a tab closed
// during a restore leaves one life, whole.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { describe, test } from 'node:test';
import {
  AssertNoTrouble, ClosePopup, Control, CreatePlayer, Eventually, GameSuite, MessageText, Obj, OpenGame, OpenProfile, OpenSettings, Popup,
  PressClosingTabAfter, SavedLife, StoredLife, Text, WaitForMainScreen, WaitForStartPanel, WrapGameCalls,
} from './support.mjs';

const game = GameSuite();

// Every entry of the save and of the records, as the page's database holds them on disk, under
// the store's name ('save:level').
async function Stored(page) {
  const entries = [];
  for (const store of ['save', 'records']) {
    for (const [key, value] of Object.entries(await StoredLife(page, store))) entries.push([`${store}:${key}`, value]);
  }
  return Object.fromEntries(entries.sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));
}

// The entries a backup file holds, in the stores' tagged form (no NaN in these lives).
function AsStored(file) {
  const tag = { int: 'i:', float: 'f:', string: 's:' };
  const entries = [];
  for (const [store, list] of [['save', file.save], ['records', file.records]]) {
    for (const e of list) entries.push([`${store}:${e.key}`, tag[e.type] + String(e.value)]);
  }
  return Object.fromEntries(entries.sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));
}

// The storage as it stands once what the game wrote on taking an answer (a restore and the start
// that follows it, before any timer of the restored life) is on disk, in window.storedAfterAnswer.
function KeepStorageAfterEachAnswer(page) {
  return WrapGameCalls(page, (name, call) => {
    if (name !== 'lifelong_answer') return call;
    return (...args) => {
      const result = call(...args);
      window.storedAfterAnswer = globalThis.lifelongStorage.settled().then(() => new Promise((resolve) => {
        const open = indexedDB.open('lifelong');
        open.onsuccess = () => {
          const tx = open.result.transaction(['save', 'records'], 'readonly');
          const bytes = IDBKeyRange.lowerBound(new ArrayBuffer(0));
          const text = (b) => new TextDecoder().decode(b);
          const found = [];
          for (const store of ['save', 'records']) {
            const keys = tx.objectStore(store).getAllKeys(bytes);
            const values = tx.objectStore(store).getAll(bytes);
            values.onsuccess = () => keys.result.forEach((k, i) => found.push([`${store}:${text(k)}`, text(values.result[i])]));
          }
          tx.oncomplete = () => {
            open.result.close();
            resolve(Object.fromEntries(found.sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))));
          };
        };
      }));
      return result;
    };
  });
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
    for (const key of ['save:playerName', 'save:level']) assert.equal(unchanged[key], before[key], key);
    assert.equal(unchanged['save:playerName'], 's:Bo');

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

  test('a tab closed after any transaction of a restore leaves the life it had or the restored one, whole', async () => {
    const page = await game.Open({ beforeLoad: Life });
    await WaitForMainScreen(page);
    await OpenBackup(page);
    const [download] = await Promise.all([page.waitForEvent('download'), Obj(page, 'BackupSheet', 'BackupDownload').tap()]);
    const text = fs.readFileSync(await download.path(), 'utf8');
    await ClosePopup(page);
    await StartNewLife(page);
    await CreatePlayer(page, { name: 'Bo' });

    // The restore's transactions, counted on a storage that refuses none.
    const Restoring = async (left) => {
      await OpenRestore(page);
      const input = Control(page, 'RestoreSheet', 'RestoreTextInput');
      await input.fill(text);
      await input.press('Enter');
      return PressClosingTabAfter(Obj(page, 'RestoreSheet', 'RestoreText'), left);
    };
    const saved = await Stored(page);
    // Bo's life on disk again, as it was before the restore.
    const Reset = async () => {
      await page.evaluate((items) => new Promise((resolve, reject) => {
        const open = indexedDB.open('lifelong');
        open.onsuccess = () => {
          const tx = open.result.transaction(['save', 'records'], 'readwrite');
          const bytes = (t) => new TextEncoder().encode(t);
          for (const store of ['save', 'records']) tx.objectStore(store).delete(IDBKeyRange.lowerBound(new ArrayBuffer(0)));
          for (const [name, value] of Object.entries(items)) {
            const [store, key] = [name.slice(0, name.indexOf(':')), name.slice(name.indexOf(':') + 1)];
            tx.objectStore(store).put(bytes(value), bytes(key).buffer);
          }
          tx.oncomplete = () => { open.result.close(); resolve(); };
          tx.onabort = () => reject(new Error(String(tx.error)));
        };
      }), saved);
      await page.reload();
      await WaitForMainScreen(page);
    };
    const transactions = await Restoring(Infinity);
    assert.ok(transactions >= 1, `the restore began ${transactions} transactions`);
    const lives = new Set();
    for (let left = 0; left < transactions; left++) {
      await Reset();
      await Restoring(left);
      await page.reload();
      await WaitForMainScreen(page);
      const after = await Stored(page);
      const restored = after['save:playerName'] === 's:Ada Lovelace';
      if (restored) {
        for (const key of ['level', 'gem', 'money']) assert.equal(after[`save:${key}`], Life.values[key], `${left}: ${key}`);
      } else {
        assert.equal(after['save:playerName'], 's:Bo', `${left}: neither life`);
        assert.equal(after['save:level'], saved['save:level'], `${left}: level`);
      }
      lives.add(restored ? 'restored' : 'old');
    }
    assert.ok(lives.has('old'), 'a tab closed before the restore was saved still found it');
  });
});
