// Shared steps of Lifelong's browser tests: serves the built page with lifelong-serve, opens it
// in Debian's Chromium on a phone-sized screen and plays it the way a person would.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { after, afterEach, before } from 'node:test';
import { chromium } from 'playwright-core';

export const PHONE = { width: 390, height: 844 };

// ---- The shipped content -------------------------------------------------------------------

const CONTENT = new URL('../../content/', import.meta.url);
const read = new Map();

// A JSON file of the content the page was built from ("career/catalogue/jobs.json"), so a test reads
// prices, levels and texts where the game reads them.
export function ContentJson(file) {
  if (!read.has(file)) read.set(file, JSON.parse(fs.readFileSync(new URL(file, CONTENT), 'utf8')));
  return read.get(file);
}

// The content folders ("business", "core", ...), each with its texts.json and layout files.
function Folders() {
  return fs.readdirSync(CONTENT, { withFileTypes: true })
    .filter((entry) => entry.isDirectory() && fs.existsSync(new URL(`${entry.name}/texts.json`, CONTENT)))
    .map((entry) => entry.name).sort();
}

// A text of the content folders' texts.json in a language code ("en", "tr").
export function UiText(key, code = 'en') {
  const found = Folders().filter((folder) => key in ContentJson(`${folder}/texts.json`));
  if (found.length !== 1) throw new Error(`${found.length} content folders have a text ${key}`);
  const text = ContentJson(`${found[0]}/texts.json`)[key][code];
  if (typeof text !== 'string') throw new Error(`${found[0]}/texts.json has no ${code} text ${key}`);
  return text;
}

export const MessageText = UiText;

// The screen the layout files merge into, as the game merges them: the root's file, every file's
// templates and root components, and the objects each places in a named object, first, after a
// named child or last.
let merged = null;
export function ContentLayout() {
  if (merged) return merged;
  const files = Folders().flatMap((folder) => fs.readdirSync(new URL(`${folder}/`, CONTENT))
    .filter((name) => name.endsWith('.layout.json')).map((name) => `${folder}/${name}`)).sort();
  const layouts = files.map((file) => structuredClone(ContentJson(file)));
  const root = layouts.find((layout) => layout.root).root;
  const templates = {};
  const pending = [];
  for (const layout of layouts) {
    Object.assign(templates, layout.templates || {});
    for (const component of layout.components || []) (root.components ||= []).push(component);
    pending.push(...(layout.place || []));
  }
  const named = (node, name) => {
    if (node.name === name) return node;
    for (const child of node.children || []) {
      const found = named(child, name);
      if (found) return found;
    }
    return null;
  };
  while (pending.length) {
    const before = pending.length;
    for (const place of [...pending]) {
      const parent = named(root, place.in);
      if (!parent) continue;
      const children = (parent.children ||= []);
      let at = children.length;
      if (place.first) at = 0;
      else if (place.after !== undefined) {
        const i = children.findIndex((child) => child.name === place.after);
        if (i < 0) continue;
        at = i + 1;
      }
      children.splice(at, 0, ...place.objects);
      pending.splice(pending.indexOf(place), 1);
    }
    if (pending.length === before) throw new Error(`the layout files place objects nowhere: ${JSON.stringify(pending[0].in)}`);
  }
  merged = { templates, root };
  return merged;
}

// The entry of a catalogue by its name: "_foodName", "_jobName", "_name" or "$in".
export function Entry(catalogue, name) {
  const named = (entry) => Object.entries(entry).some(([key, value]) =>
    (key === '_name' || key === '$in' || key.endsWith('Name')) && value === name);
  const found = ContentJson(catalogue).entries.find(named);
  if (!found) throw new Error(`${catalogue} has no entry ${name}`);
  return found;
}

// The skills a job asks for, as [skill, least level] pairs.
export function JobNeeds(job) {
  const entry = Entry('career/catalogue/jobs.json', job);
  return entry._skills.map((skill, i) => [skill, entry._values[i]]);
}

// ---- The server ----------------------------------------------------------------------------

function FreePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function Required(variable) {
  const value = process.env[variable];
  if (!value) throw new Error(`${variable} is not set; run the tests through tests/web/run`);
  return value;
}

// Resolves with the served address, or rejects with what the server said before it stopped.
function Launch(binary, dist, port, more) {
  return new Promise((resolve, reject) => {
    const child = spawn(binary, ['--host', '127.0.0.1', '--port', String(port), '--dir', dist, ...more], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let said = '';
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`lifelong-serve did not come up in 10 s:\n${said}`));
    }, 10000);
    const listen = (chunk) => {
      said += chunk;
      const served = /being served on (http:\/\/\S+?)\/?\s/.exec(said);
      if (served) {
        clearTimeout(timer);
        resolve({ child, url: served[1] + '/' });
      }
    };
    child.stdout.setEncoding('utf8').on('data', listen);
    child.stderr.setEncoding('utf8').on('data', listen);
    child.once('error', (e) => { clearTimeout(timer); reject(e); });
    child.once('exit', (code, signal) => {
      clearTimeout(timer);
      const error = new Error(`lifelong-serve stopped (${signal || code}):\n${said}`);
      error.portTaken = /in use|EADDRINUSE/i.test(said);
      reject(error);
    });
  });
}

// Starts lifelong-serve on a free loopback port; another port is tried if this one was taken
// between probing and binding.
// `timeFile`: the file whose date the server's web time answers (the system clock while it is
// missing); `args`: more of lifelong-serve's options.
export async function StartServer({ timeFile, args = [] } = {}) {
  const binary = Required('LIFELONG_SERVE');
  const dist = Required('LIFELONG_DIST');
  // The world boards' database of this server alone, in a folder of its own.
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'lifelong-boards-'));
  const more = ['--data', data, ...(timeFile ? ['--time-file', timeFile] : []), ...args];
  for (let attempt = 1; ; attempt++) {
    try {
      const { child, url } = await Launch(binary, dist, await FreePort(), more);
      const stopOnExit = () => child.kill('SIGKILL');
      process.once('exit', stopOnExit);
      return {
        url,
        async Stop() {
          process.removeListener('exit', stopOnExit);
          if (child.exitCode !== null || child.signalCode !== null) return;
          const gone = new Promise((resolve) => child.once('exit', resolve));
          child.kill('SIGTERM');
          const late = setTimeout(() => child.kill('SIGKILL'), 3000);
          await gone;
          clearTimeout(late);
          fs.rmSync(data, { recursive: true, force: true });
        },
      };
    } catch (e) {
      if (!e.portTaken || attempt >= 5) throw e;
    }
  }
}

// ---- The browser ---------------------------------------------------------------------------

// Debian's Chromium from CHROMIUM or PATH: the tests never download a browser.
export function ChromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch { /* not here */ }
    }
  }
  throw new Error('Chromium was not found on PATH (apt-get install chromium, or set CHROMIUM)');
}

export function LaunchBrowser() {
  return chromium.launch({ executablePath: ChromiumPath() });
}

// A fresh phone: its own empty storage, touch, a 3x screen and the given language.
export async function NewPhone(browser, { locale = 'en-US', viewport = PHONE } = {}) {
  const language = locale.split('-')[0];
  const context = await browser.newContext({
    viewport,
    screen: viewport,
    hasTouch: true,
    isMobile: true,
    deviceScaleFactor: 3,
    locale,
    extraHTTPHeaders: { 'Accept-Language': `${locale},${language};q=0.9` },
  });
  context.setDefaultTimeout(10000);
  return context;
}

// Opens the game in a new tab and keeps what went wrong in the page: uncaught errors, console
// errors, failed requests and any dialog (none of these should happen while playing).
export async function OpenGame(context, url, { beforeLoad } = {}) {
  const page = await context.newPage();
  const trouble = { errors: [], console: [], requests: [], dialogs: [] };
  page.on('pageerror', (e) => trouble.errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') trouble.console.push(m.text()); });
  page.on('requestfailed', (r) => trouble.requests.push(`${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => { if (r.status() >= 400) trouble.requests.push(`${r.url()} ${r.status()}`); });
  page.on('dialog', (d) => { trouble.dialogs.push(`${d.type()}: ${d.message()}`); d.dismiss().catch(() => {}); });
  page.trouble = trouble;
  if (beforeLoad) await beforeLoad(page);
  page.opened = Date.now();
  await page.goto(url);
  return page;
}

// Keeps every call the game makes into the page (sounds, mutes, notices) in window.hostCalls.
export function RecordHostCalls(page) {
  return page.addInitScript(() => {
    const calls = (window.hostCalls = []);
    let host;
    Object.defineProperty(globalThis, 'lifelongHost', {
      configurable: true,
      get: () => host,
      set(value) {
        host = {};
        for (const [name, fn] of Object.entries(value)) {
          host[name] = typeof fn !== 'function' ? fn : (...args) => {
            calls.push([name, ...args]);
            return fn.apply(value, args);
          };
        }
      },
    });
  });
}

export function HostCalls(page, name) {
  return page.evaluate((n) => window.hostCalls.filter((c) => c[0] === n).map((c) => c.slice(1)), name);
}

// The game's own error-level log lines about the web time service (offline, and each campaign's
// window) are not trouble of the page.
const WEB_TIME_LINES = /^Lifelong: (Not connection|\S+ -?\d+ gün önce başladı\.-?\d+ gün sonra bitiyor)$/;

export function Trouble(page) {
  const t = page.trouble;
  return [...t.errors, ...t.console.filter((line) => !WEB_TIME_LINES.test(line)), ...t.requests, ...t.dialogs];
}

// Fails on anything that went wrong in the page; `expected` matches console lines a case
// provokes on purpose.
export function AssertNoTrouble(page, expected = null) {
  const trouble = Trouble(page).filter((line) => !(expected && expected.test(line)));
  assert.deepEqual(trouble, [], `the page reported trouble:\n${trouble.join('\n')}`);
}

// One server and one browser for a test file; every phone (context) a case opens is closed
// after it, so each case starts with empty storage. `serverArgs`: more options of the server.
export function GameSuite({ serverArgs = [] } = {}) {
  const suite = { server: null, browser: null, contexts: [] };
  const timeFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'lifelong-time-')), 'date');
  // The date the server's web time service answers from now on, "YYYY-MM-DD".
  suite.ServiceDate = (date) => fs.writeFileSync(timeFile, `${date}\n`);
  before(async () => {
    suite.server = await StartServer({ timeFile, args: serverArgs });
    suite.browser = await LaunchBrowser();
  });
  afterEach(async () => {
    await Promise.all(suite.contexts.splice(0).map((c) => c.close()));
  });
  after(async () => {
    await suite.browser?.close();
    await suite.server?.Stop();
  });
  suite.Phone = async (options) => {
    const context = await NewPhone(suite.browser, options);
    suite.contexts.push(context);
    return context;
  };
  // A new phone with the game opened on it.
  suite.Open = async (options = {}) => OpenGame(await suite.Phone(options), suite.server.url, options);
  return suite;
}

// ---- Finding the game's objects ------------------------------------------------------------

function Attr(name) {
  return `[data-name="${String(name).replace(/["\\]/g, '\\$&')}"]`;
}

// The element of a game object, found by its name and, if needed, its ancestors' names.
export function Obj(page, ...names) {
  return page.locator(names.map(Attr).join(' ')).first();
}

// The <input> or <select> inside a text input or drop-down object.
export function Control(page, ...names) {
  return Obj(page, ...names).locator('input, select').first();
}

// The words as a player reads them: without the soft hyphens the page breaks long words at.
export function Unhyphenated(text) {
  return String(text ?? '').replaceAll('\u00AD', '');
}

export async function Text(page, ...names) {
  return Unhyphenated(await Obj(page, ...names).textContent()).trim();
}

// "💵 3,025" and "💵 3.025" are both 3025.
export function Amount(text) {
  const digits = String(text).replace(/[^\d-]/g, '');
  if (!/^-?\d+$/.test(digits)) throw new Error(`no amount in "${text}"`);
  return Number(digits);
}

export async function Money(page) {
  return Amount(await Text(page, 'TopBar', 'MoneyText'));
}

export async function Bars(page) {
  const bars = {};
  for (const name of ['hunger', 'happiness', 'energy']) {
    bars[name] = Number(await Obj(page, 'BarList', name).getAttribute('aria-valuenow'));
  }
  return bars;
}

// Polls until `check` returns something truthy (and returns it), like an expect with a retry.
export async function Eventually(check, message, { timeout = 5000, interval = 25 } = {}) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
      last = value;
    } catch (e) {
      last = e;
    }
    if (Date.now() > end) {
      const said = typeof message === 'function' ? await message(last) : message;
      throw new Error(`${said} (last: ${last instanceof Error ? last.message : JSON.stringify(last)})`);
    }
    await new Promise((resolve) => setTimeout(resolve, interval));
  }
}

// The names of the focused element and its ancestors, "Screen/Panels/.../EatButton".
export function FocusedName(page) {
  return page.evaluate(() => {
    const names = [];
    for (let e = document.activeElement; e && e !== document.body; e = e.parentElement) {
      if (e.dataset.name) names.unshift(e.dataset.name);
    }
    return names.join('/');
  });
}

// True when a tap at the middle of the element would reach it: shown, not inert and not
// covered by anything (the loading screen, a pop-up).
export function Reachable(locator) {
  return locator.evaluateAll(([e]) => {
    if (!e || e.closest('[hidden], [inert]')) return false;
    const r = e.getBoundingClientRect();
    if (r.width === 0 || r.height === 0) return false;
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return !!hit && (hit === e || e.contains(hit));
  });
}

// Lets the page run what a tap queued (the core answers every input in the same task, so after
// this a refused action has shown whatever it shows).
export function Settle(page) {
  return page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
}

// ---- What a player does --------------------------------------------------------------------

// Waits until the start panel takes a tap (the loading screen is gone); returns the ms from
// navigation.
export async function WaitForStartPanel(page, timeout = 15000) {
  await Eventually(() => Reachable(Control(page, 'StartPanel', 'NameInput')),
    'the start panel never became interactive', { timeout });
  return Date.now() - page.opened;
}

// Waits for the main screen of a life that has begun (after a reload, say).
export async function WaitForMainScreen(page, timeout = 15000) {
  await Eventually(() => Reachable(Obj(page, 'Tabs', 'HomeTab')),
    'the main screen never became interactive', { timeout });
}

// Waits for whichever screen the game settles on after loading: 'start' or 'main'.
export async function WaitForScreen(page, timeout = 15000) {
  return Eventually(async () => {
    if (await Reachable(Control(page, 'StartPanel', 'NameInput'))) return 'start';
    if (await Reachable(Obj(page, 'Tabs', 'HomeTab'))) return 'main';
    return null;
  }, 'neither the start panel nor the main screen became interactive', { timeout });
}

export async function CreatePlayer(page, { name = 'Ada', country = 'Albania', portrait = '3' } = {}) {
  await WaitForStartPanel(page);
  const input = Control(page, 'StartPanel', 'NameInput');
  await input.tap();
  await input.fill(name);
  await input.press('Enter');
  // A country by its name in the page's language, or by its place in the list.
  await Control(page, 'StartPanel', 'CountriesDropdown')
    .selectOption(typeof country === 'number' ? { index: country } : { label: country });
  await Obj(page, 'StartPanel', 'AvatarChoices', portrait).tap();
  await Obj(page, 'StartPanel', 'StartButton').tap();
  await Obj(page, 'StartPanel').waitFor({ state: 'hidden' });
  await WaitForMainScreen(page);
}

// Each tab of the layout and the panel its press opens.
function PanelsOfTabs() {
  const find = (node) => {
    if (node === null || typeof node !== 'object') return null;
    if (node.name === 'Tabs' && Array.isArray(node.children)) return node;
    for (const value of Object.values(node)) {
      const found = find(value);
      if (found) return found;
    }
    return null;
  };
  const tabs = find(ContentLayout());
  if (!tabs) throw new Error('the layout has no Tabs');
  return Object.fromEntries(tabs.children.map((tab) => {
    const open = tab.button?.click?.find((call) => call.call === 'OpenPanel');
    if (!open) throw new Error(`the tab ${tab.name} opens no panel`);
    return [tab.name, open.args[0].ref];
  }));
}

const PANEL_OF_TAB = PanelsOfTabs();
export const TABS = Object.keys(PANEL_OF_TAB);

// Taps a tab and waits for its panel; the tab is then marked as the current one.
export async function OpenTab(page, tab) {
  await Obj(page, 'Tabs', tab).tap();
  await Obj(page, 'Panels', PANEL_OF_TAB[tab]).waitFor({ state: 'visible' });
  await Eventually(async () => (await Obj(page, 'Tabs', tab).getAttribute('aria-current')) === 'page',
    `${tab} is not marked as the current tab (aria-current)`);
}

// A life begun earlier with the case's own saved values (in the store's tagged form, 's:Ada'),
// left in localStorage as an older page kept it before the first load only: the page moves it
// into its database at its first start, so a reload finds what the game itself wrote; `more`
// runs in the page before its scripts too.
export function SavedLife(values = {}, more = async () => {}) {
  const saved = { playerName: 's:Ada', nationality: 's:Albania', selectedAvatar: 'i:3', ...values };
  return async (page) => {
    await page.addInitScript((entries) => {
      if (localStorage.getItem('lifelong:playerName') !== null) return;
      for (const [key, value] of Object.entries(entries)) localStorage.setItem(`lifelong:${key}`, value);
    }, saved);
    await more(page);
  };
}

// ---- The saved life on disk ----------------------------------------------------------------

// Every entry of a store of the page's database ('save', the saved game; 'records', the game
// services'), {key: tagged value} as on disk once the page's writes in flight have ended. Nothing
// saved yet (no database) is {}.
export function StoredLife(page, store = 'save') {
  return page.evaluate(async (name) => {
    await globalThis.lifelongStorage?.settled();
    return new Promise((resolve) => {
      const open = indexedDB.open('lifelong');
      open.onupgradeneeded = () => open.transaction.abort();
      open.onerror = () => resolve({});
      open.onsuccess = () => {
        const db = open.result;
        const tx = db.transaction([name], 'readonly');
        const bytes = IDBKeyRange.lowerBound(new ArrayBuffer(0));
        const keys = tx.objectStore(name).getAllKeys(bytes);
        const values = tx.objectStore(name).getAll(bytes);
        tx.oncomplete = () => {
          const text = (b) => new TextDecoder().decode(b);
          db.close();
          resolve(Object.fromEntries(keys.result.map((k, i) => [text(k), text(values.result[i])])));
        };
      };
    });
  }, store);
}

// One saved value's tagged text ('i:5'), or null when none is saved.
export async function Stored(page, key) {
  return (await StoredLife(page))[key] ?? null;
}

// Writes entries ({key: tagged value}) straight into the saved game on disk, as an older visit
// would have left them; the game reads them at its next start.
export function WriteStored(page, entries) {
  return page.evaluate(async (items) => {
    await globalThis.lifelongStorage?.settled();
    return new Promise((resolve, reject) => {
      const open = indexedDB.open('lifelong');
      open.onsuccess = () => {
        const db = open.result;
        const tx = db.transaction(['save'], 'readwrite');
        const bytes = (text) => new TextEncoder().encode(text);
        for (const [key, value] of Object.entries(items)) tx.objectStore('save').put(bytes(value), bytes(key).buffer);
        tx.oncomplete = () => { db.close(); resolve(); };
        tx.onabort = () => { db.close(); reject(new Error(`the test could not write the save: ${tx.error}`)); };
      };
      open.onerror = () => reject(open.error);
    });
  }, entries);
}

// The portrait in the top bar opens the profile; the profile's settings button the settings.
export async function OpenProfile(page) {
  await Obj(page, 'TopBar', 'ProfileButton').tap();
  await Obj(page, 'Panels', 'ProfilePanel').waitFor({ state: 'visible' });
  await Eventually(async () => (await Obj(page, 'TopBar', 'ProfileButton').getAttribute('aria-current')) === 'page',
    'the portrait is not marked as the current view (aria-current)');
}

export async function OpenSettings(page) {
  await OpenProfile(page);
  await Obj(page, 'ProfilePanel', 'SettingsShortcut').tap();
  await Obj(page, 'Panels', 'SettingsPanel').waitFor({ state: 'visible' });
}

// Every tab, each of its sections, the profile and the settings, in turn: `look(name)` is called
// with each one shown.
export async function VisitEveryPanel(page, look) {
  for (const tab of TABS) {
    await OpenTab(page, tab);
    await look(tab);
    for (const section of await Obj(page, 'Panels').locator('.s-section-button:visible').all()) {
      await section.tap();
      await look(`${tab}/${await section.getAttribute('data-name')}`);
    }
  }
  await OpenProfile(page);
  await look('profile');
  await OpenSettings(page);
  await look('settings');
}

// The shown pop-up (an alertdialog): its header and message as seen, and the name and
// description a screen reader gets from aria-labelledby and aria-describedby.
export async function Popup(page) {
  const popup = page.getByRole('alertdialog');
  await popup.waitFor({ state: 'visible' });
  const spoken = await popup.evaluate((e) => {
    const said = (attribute) => (e.getAttribute(attribute) || '').split(/\s+/)
      .map((id) => document.getElementById(id)?.textContent.replaceAll('\u00AD', '').trim() || '').filter(Boolean).join(' ');
    return { name: said('aria-labelledby'), description: said('aria-describedby') };
  });
  return {
    ...spoken,
    header: await Text(page, 'ErrorObject', 'ErrorHeader'),
    message: await Text(page, 'ErrorObject', 'ErrorMessage'),
  };
}

// Presses `button` with the tab closing once `transactions` more of the page's writes have
// begun: every later transaction is lost, as a closed tab's would be (the page hears them
// refused). Arming and pressing run in one task, so no timer of the game comes between. Gives
// how many transactions the press began, once all of them have ended.
export function PressClosingTabAfter(button, transactions) {
  return button.evaluate(async (element, left) => {
    let begun = 0;
    const real = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function closingTab(names, mode, options) {
      const tx = real.call(this, names, mode, options);
      if (mode === 'readwrite' && ++begun > left) queueMicrotask(() => { try { tx.abort(); } catch { /* ended */ } });
      return tx;
    };
    element.click();
    await globalThis.lifelongStorage.settled();
    return begun;
  }, transactions);
}

export async function ClosePopup(page) {
  await Obj(page, 'ErrorObject', 'CloseButton').tap();
  await Obj(page, 'ErrorObject').waitFor({ state: 'hidden' });
}

export async function Screenshot(page, name) {
  const dir = process.env.LIFELONG_SCREENSHOTS;
  if (!dir) return;
  fs.mkdirSync(dir, { recursive: true });
  await page.screenshot({ path: path.join(dir, `${name}.png`), animations: 'disabled', caret: 'hide' });
}

// The rewarded break's length and the wait for the next video, in seconds, as the layout gives them.
export function RewardedBreakTiming() {
  const find = (node) => {
    if (node === null || typeof node !== 'object') return null;
    if (node.type === 'RewardedBreakView') return node;
    for (const value of Object.values(node)) {
      const found = find(value);
      if (found) return found;
    }
    return null;
  };
  const view = find(ContentLayout());
  if (!view) throw new Error('the layout has no RewardedBreakView');
  return { length: view.breakSeconds, ready: view.readySeconds };
}

// Stops the page's clock (installed with page.clock.install()) a moment ahead of its time, so
// that from here its time moves only as the test says. The clock runs until it stops, so the
// time read may be past by the time the pause is asked: then it is asked again.
export async function PauseClock(page) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 20);
    } catch (e) {
      if (attempt >= 5 || !/past/.test(String(e.message))) throw e;
    }
  }
}

// ---- Hooks on the game's module ------------------------------------------------------------

// Runs `onModule(module, arg)` in the page as soon as the game's module is made, before the page
// takes anything from it. It is sent as source text, so it sees nothing of the test's scope; hooks
// installed one after the other all run, in that order. Install before the page loads.
export function OnGameModule(page, onModule, arg = null) {
  const install = (hook, hookArg) => {
    const hooks = (globalThis.lifelongModuleHooks ||= []);
    hooks.push([hook, hookArg]);
    if (hooks.length > 1) return;
    let create;
    Object.defineProperty(globalThis, 'createLifelong', {
      configurable: true,
      get: () => create,
      set(made) {
        create = (...args) => made(...args).then((module) => {
          for (const [each, eachArg] of hooks) each(module, eachArg);
          return module;
        });
      },
    });
  };
  return page.addInitScript({ content: `(${install})(${onModule}, ${JSON.stringify(arg)});` });
}

// Puts `wrap(name, call, arg, text)`, run in the page, in place of every function the page takes
// from the game (cwrap): what it returns stands for the call, so `return call` leaves one alone.
// A text reaches the game as a pointer into its memory; `text(pointer)` reads it. A call that
// returns a text (a turn) returns it as a string here, and the page takes the wrapper's string.
export function WrapGameCalls(page, wrap, arg = null) {
  const onModule = `(module, arg) => {
    const wrap = ${wrap};
    const cwrap = module.cwrap.bind(module);
    const text = (pointer) => (pointer ? module.UTF8ToString(pointer) : '');
    module.cwrap = (name, returns, ...rest) => {
      const call = cwrap(name, returns, ...rest);
      if (returns !== 'text') return wrap(name, call, arg, text);
      const length = cwrap('lifelong_returned_length', 'number', []);
      const asText = (...args) => {
        const pointer = call(...args);
        if (typeof pointer === 'string') return pointer;  // a wrapper's text, from a hook put in before
        return pointer ? new TextDecoder().decode(module.HEAPU8.subarray(pointer, pointer + length())) : '';
      };
      const wrapped = wrap(name, asText, arg, text);
      return wrapped === asText ? call : wrapped;
    };
  }`;
  return OnGameModule(page, onModule, arg);
}

// Hooks on the game's requests: window.answers keeps every answer the page gives, and the
// requests put in window.askNext ride on the next click's turn as if the game had asked them.
export function RequestHooks(page) {
  return WrapGameCalls(page, (name, call, arg, text) => {
    window.answers ||= [];
    if (name === 'lifelong_answer') {
      return (id, body) => { window.answers.push([id, text(body)]); return call(id, body); };
    }
    if (name !== 'lifelong_click') return call;
    return (...args) => {
      const turn = JSON.parse(call(...args));
      if (window.askNext) turn.requests = [...(turn.requests || []), ...window.askNext];
      window.askNext = null;
      return JSON.stringify(turn);
    };
  });
}

// Keeps in window.turnFrames whether each turn of the game (a tap or a clock step) asked for
// animation frames.
export function TurnFramesHook(page) {
  return WrapGameCalls(page, (name, call) => {
    window.turnFrames ||= [];
    if (name !== 'lifelong_click' && name !== 'lifelong_advance') return call;
    return (...args) => {
      const turn = call(...args);
      try { window.turnFrames.push(!!JSON.parse(turn).frames); } catch { /* not a turn */ }
      return turn;
    };
  });
}

// ---- Accessibility rules -------------------------------------------------------------------

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
let axeSource = null;

// What axe-core finds against `rules` (their ids, "region") on the page as it is now: one line
// per element, "rule: selector".
export async function AxeViolations(page, rules) {
  // Evaluated by the browser's tools, past the page's own script policy (which allows no such script).
  axeSource ||= fs.readFileSync(AXE, 'utf8');
  if (!(await page.evaluate(() => !!globalThis.axe))) await page.evaluate(axeSource);
  const found = await page.evaluate((ids) => globalThis.axe.run(document, { runOnly: { type: 'rule', values: ids } })
    .then((result) => result.violations.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')}`))), rules);
  return found;
}

// ---- Contrast ------------------------------------------------------------------------------

// What falls short of the contrast the page promises, seen as it is now:
// - `texts`: every shown text (not under an inert screen, not in a disabled control) whose
//   contrast with what is painted behind it is below 4.5:1, or 3:1 for large text (24 px, or
//   18.66 px bold);
// - `rings`: every shown control whose keyboard focus ring is below 3:1 against what is behind it.
// The background is read from the elements under a point (ancestors and the siblings painted
// below, such as a bar's fill), a gradient by its worst stop; animations are finished first.
// Press a key before calling it, so a focus from the page counts as a keyboard's.
export function ContrastFailures(page) {
  return page.evaluate(() => {
    for (const a of document.getAnimations()) {
      try { a.finish(); } catch { a.cancel(); }
    }
    const parse = (text) => {
      const m = /rgba?\(([^)]+)\)/.exec(text) || /color\(srgb ([^)]+)\)/.exec(text);
      if (!m) return null;
      const parts = m[1].split(/[\s,/]+/).filter(Boolean).map(Number);
      const scale = m[0].startsWith('color') ? 255 : 1;
      return { r: parts[0] * scale, g: parts[1] * scale, b: parts[2] * scale, a: parts.length > 3 ? parts[3] : 1 };
    };
    const over = (top, below) => {
      const a = top.a;
      return { r: top.r * a + below.r * (1 - a), g: top.g * a + below.g * (1 - a), b: top.b * a + below.b * (1 - a), a: 1 };
    };
    const lum = (c) => {
      const ch = [c.r, c.g, c.b].map((v) => {
        const s = v / 255;
        return s <= 0.03928 ? s / 12.92 : Math.pow((s + 0.055) / 1.055, 2.4);
      });
      return 0.2126 * ch[0] + 0.7152 * ch[1] + 0.0722 * ch[2];
    };
    const ratio = (x, y) => {
      const [hi, lo] = [lum(x), lum(y)].sort((p, q) => q - p);
      return (hi + 0.05) / (lo + 0.05);
    };
    const COLOR = /rgba?\([^)]+\)|color\(srgb [^)]+\)/g;
    // The layers an element paints, lowest first: its background colour, then a gradient's stops.
    const layers = (e) => {
      const style = getComputedStyle(e);
      const found = [];
      const color = parse(style.backgroundColor);
      if (color && color.a > 0) found.push([color]);
      const stops = [...style.backgroundImage.matchAll(COLOR)].map((m) => parse(m[0]));
      if (stops.length) found.push(stops);
      return found;
    };
    // The colours that may lie behind a point, given the elements under it, topmost first.
    const backgrounds = (stack) => {
      let colors = [{ r: 255, g: 255, b: 255, a: 1 }];
      for (const e of [...stack].reverse()) {
        for (const stops of layers(e)) {
          const next = [];
          for (const below of colors) for (const stop of stops) next.push(over(stop, below));
          colors = next.slice(0, 64);
        }
      }
      return colors;
    };
    const opacity = (e) => {
      let o = 1;
      for (let p = e; p; p = p.parentElement) o *= Number(getComputedStyle(p).opacity);
      return o;
    };
    const name = (e) => {
      const names = [];
      for (let p = e; p; p = p.parentElement) if (p.dataset?.name) names.unshift(p.dataset.name);
      return names.slice(-3).join('/') || e.className;
    };
    // Words clipped away for screen readers only.
    const readerOnly = (e) => {
      for (let p = e; p; p = p.parentElement) {
        const style = getComputedStyle(p);
        if (style.clip !== 'auto' || style.clipPath !== 'none') return true;
      }
      return false;
    };
    const inView = (x, y) => x >= 0 && y >= 0 && x < innerWidth && y < innerHeight;
    // What lies under a point of `e`, from `e` down; its ancestors when it takes no hits.
    const under = (e, x, y) => {
      const stack = document.elementsFromPoint(x, y);
      const at = stack.indexOf(e);
      if (at >= 0) return stack.slice(at);
      const chain = [];
      for (let p = e; p; p = p.parentElement) chain.push(p);
      return chain;
    };
    const failures = { texts: [], rings: [] };
    const skipped = '[inert], [hidden], button:disabled, [aria-hidden="true"], [role="img"], .sprite';
    const EMOJI = /^[\p{Extended_Pictographic}\p{Emoji_Component}\s\uFE0F\u200D]+$/u;

    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const e = node.parentElement;
      const words = node.data.trim();
      if (!words || EMOJI.test(words) || !e || e.closest(skipped)) continue;
      if (!e.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true }) || readerOnly(e)) continue;
      e.scrollIntoView({ block: 'center', inline: 'nearest' });
      const range = document.createRange();
      range.selectNodeContents(node);
      const box = range.getBoundingClientRect();
      if (box.width < 1 || box.height < 1) continue;
      const style = getComputedStyle(e);
      const size = parseFloat(style.fontSize);
      const large = size >= 24 || (size >= 18.66 && Number(style.fontWeight) >= 700);
      const fg = parse(style.color);
      fg.a *= opacity(e);
      let worst = Infinity;
      for (const fx of [0.1, 0.5, 0.9]) {
        const x = box.left + box.width * fx, y = box.top + box.height / 2;
        if (!inView(x, y)) continue;
        for (const bg of backgrounds(under(e, x, y))) worst = Math.min(worst, ratio(over(fg, bg), bg));
      }
      const least = large ? 3 : 4.5;
      if (worst < least) failures.texts.push(`${name(e)} "${words.slice(0, 30)}": ${worst.toFixed(2)} < ${least}`);
    }

    for (const e of document.querySelectorAll('button, input, select')) {
      if (e.closest(skipped) || !e.checkVisibility({ checkVisibilityCSS: true })) continue;
      e.scrollIntoView({ block: 'center', inline: 'nearest' });
      e.focus({ preventScroll: true });
      if (document.activeElement !== e) continue;
      const style = getComputedStyle(e);
      const ring = style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0 ? parse(style.outlineColor) : null;
      const box = e.getBoundingClientRect();
      // Just outside the ring, on what is behind the control.
      const out = ring ? parseFloat(style.outlineOffset) + parseFloat(style.outlineWidth) + 1 : 0;
      let worst = Infinity;
      for (const [x, y] of [[box.left - out, box.top + box.height / 2], [box.right + out, box.top + box.height / 2],
        [box.left + box.width / 2, box.top - out], [box.left + box.width / 2, box.bottom + out]]) {
        if (!ring || !inView(x, y)) continue;
        const behind = document.elementsFromPoint(x, y).filter((b) => b !== e && !e.contains(b));
        for (const bg of backgrounds(behind)) worst = Math.min(worst, ratio(over(ring, bg), bg));
      }
      if (!ring) failures.rings.push(`${name(e)}: no focus ring`);
      else if (worst < 3) failures.rings.push(`${name(e)}: ring ${worst.toFixed(2)} < 3`);
      e.blur();
    }
    return failures;
  });
}

// ---- The web time -----------------------------------------------------------------------------

// How many answers to its web time requests the game is waiting for at start: a connectivity
// test and a date request for the daily rewards and for every campaign.
const WEB_TIME_ANSWERS = 2 * (1 + ContentJson('rewards/catalogue/campaigns.json').entries.length);

// Counts in window.webTimeAnswers the answers the page gives to the game's "get" requests.
export function CountWebTimeAnswers(page) {
  return WrapGameCalls(page, (name, call) => {
    window.webTimeAnswers ||= 0;
    window.getIds ||= new Set();
    const note = (turn) => {
      try {
        for (const r of JSON.parse(turn).requests || []) if (r.kind === 'get') window.getIds.add(+r.id);
      } catch { /* not a turn */ }
      return turn;
    };
    if (name !== 'lifelong_answer') return (...args) => note(call(...args));
    return (id, body) => {
      if (window.getIds.delete(+id)) window.webTimeAnswers++;
      return note(call(id, body));
    };
  });
}

// Waits until the game has heard every answer of its web time requests (see CountWebTimeAnswers).
export async function WebTimeAnswered(page) {
  await Eventually(async () => (await page.evaluate(() => window.webTimeAnswers || 0)) >= WEB_TIME_ANSWERS,
    async () => `${await page.evaluate(() => window.webTimeAnswers || 0)} of ${WEB_TIME_ANSWERS} web time answers came`);
}

// The page's web time requests fail as they would with no network: the page itself still loads.
export function WebTimeOffline(page) {
  return page.route((url) => url.pathname === '/' || url.pathname === '/api/json/est/now', (route) => {
    if (route.request().resourceType() === 'document') return route.continue();
    return route.abort('internetdisconnected');
  });
}
