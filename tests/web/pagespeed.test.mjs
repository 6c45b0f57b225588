// How the page meets a visitor, through a small counting proxy in front of lifelong-serve: the
// figures of a first start at full speed and on a 4x slower CPU (first paint, the start panel
// usable, the longest task and the total blocking time of the first 6 s, layout shift, bytes,
// then an Eat and a tab each to its next frame),
// printed on every run for the record; and the behaviours asserted: no layout shift, no task
// over 50 ms at full speed, a second visit that only asks again (304s), a start with the network
// cut after one visit, and a new build taken at the next start with the saved life carried over.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  AssertNoTrouble, ContentJson, CreatePlayer, LaunchBrowser, Money, OpenGame, OpenTab, PHONE, SavedLife, StartServer, TABS, Text,
  WaitForMainScreen, WaitForStartPanel, WrapGameCalls,
} from './support.mjs';

// ---- A proxy that counts what crosses the network ------------------------------------------

// Forwards every request to `upstream` (which a test may switch to another server) and keeps
// each answer's path, status and the bytes sent: the status line, headers and body as encoded.
function CountingProxy() {
  const proxy = { upstream: null, seen: [] };
  const server = http.createServer((request, response) => {
    const target = new URL(proxy.upstream);
    const forward = http.request({
      host: target.hostname, port: target.port, path: request.url, method: request.method, headers: request.headers,
    }, (answer) => {
      const head = `HTTP/1.1 ${answer.statusCode}\r\n${answer.rawHeaders.join(': ')}\r\n\r\n`;
      const entry = { path: request.url, status: answer.statusCode, bytes: head.length };
      proxy.seen.push(entry);
      response.writeHead(answer.statusCode, answer.rawHeaders);
      answer.on('data', (chunk) => { entry.bytes += chunk.length; });
      answer.pipe(response);
    });
    forward.on('error', () => response.destroy());
    request.pipe(forward);
  });
  proxy.Start = () => new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    proxy.url = `http://127.0.0.1:${server.address().port}/`;
    resolve();
  }));
  proxy.Stop = () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); });
  proxy.Take = () => proxy.seen.splice(0);
  return proxy;
}

const Total = (seen) => seen.reduce((sum, r) => sum + r.bytes, 0);
// The page's own files among what the proxy saw: the game's questions to the web time service (its
// date, and the connectivity tests it sends to the page's own address, answered 304 by the
// browser's copy) are the game's, not the page's.
const PageFiles = (seen) => seen.filter((r) => r.path !== '/api/json/est/now');
const Listed = (seen) => seen.map((r) => `${r.status} ${r.path} (${r.bytes} B)`).join(', ');

// ---- Two builds of the page -------------------------------------------------------------

// lifelong-serve on another folder than the one the tests were given.
async function ServeFolder(dist) {
  const given = process.env.LIFELONG_DIST;
  process.env.LIFELONG_DIST = dist;
  try {
    return await StartServer();
  } finally {
    process.env.LIFELONG_DIST = given;
  }
}

function BuildOf(html) {
  return /name="lifelong-build" content="([^"]+)"/.exec(html)[1];
}

const Sha = (text) => crypto.createHash('sha256').update(text).digest('hex').slice(0, 12);
const BUILD_LINE = /^const BUILD = (.*);$/m;

// The next build as the build would write it: a copy of dist/ whose renderer changed, so it
// has a new name, a new version and a worker of its own (with the page's new hash). `cut`: the
// new renderer arrives cut in half, still under the name of its whole content, as a server or a
// proxy that sends a truncated file with 200 would give it.
function NextBuild(dist, { cut = false } = {}) {
  const next = fs.mkdtempSync(path.join(os.tmpdir(), 'lifelong-next-build-'));
  fs.cpSync(dist, next, { recursive: true });
  const renderer = fs.readdirSync(next).find((name) => /^renderer\.[0-9a-f]+\.js$/.test(name));
  const code = fs.readFileSync(path.join(next, renderer), 'utf8') + '\n// the next build\n';
  const renamed = `renderer.${Sha(code)}.js`;
  fs.writeFileSync(path.join(next, renamed), cut ? code.slice(0, code.length / 2) : code);
  const version = BuildOf(fs.readFileSync(path.join(next, 'index.html'), 'utf8'));
  const nextVersion = Sha(version + renamed);
  const html = fs.readFileSync(path.join(next, 'index.html'), 'utf8').replaceAll(renderer, renamed)
    .replaceAll(version, nextVersion);
  const worker = fs.readFileSync(path.join(next, 'sw.js'), 'utf8');
  const build = JSON.parse(BUILD_LINE.exec(worker)[1]);
  build.version = nextVersion;
  build.files = build.files.map((file) => (file === renderer ? renamed : file));
  build.fixed['./'] = Sha(html);
  // The old renderer goes, and the bodies the build stored beside the files that change.
  for (const file of [renderer, 'index.html', 'sw.js']) {
    for (const stored of ['', '.br', '.gz']) fs.rmSync(path.join(next, file + stored), { force: true });
  }
  fs.writeFileSync(path.join(next, 'index.html'), html);
  fs.writeFileSync(path.join(next, 'sw.js'), worker.replace(BUILD_LINE, `const BUILD = ${JSON.stringify(build)};`));
  return { dir: next, version: nextVersion, renderer: renamed };
}

// ---- The page's own measures ------------------------------------------------------------

// Kept from the first moment of the page: paints, long tasks, layout shifts (with what moved)
// and when the game's loading screen first showed.
function Measure() {
  const seen = (window.pageMeasures = { longTasks: [], shifts: [], loadingShown: null });
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) seen.longTasks.push({ start: e.startTime, duration: e.duration });
  }).observe({ type: 'longtask', buffered: true });
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) {
      if (e.hadRecentInput) continue;
      const moved = (e.sources || []).map((s) => s.node?.dataset?.name || s.node?.className || s.node?.nodeName || '?');
      seen.shifts.push({ at: Math.round(e.startTime), value: e.value, moved });
    }
  }).observe({ type: 'layout-shift', buffered: true });
  const watch = () => {
    if (seen.loadingShown === null && document.querySelector('[data-name="LoadingScreen"]')) {
      requestAnimationFrame(() => { seen.loadingShown = performance.now(); });
      return;
    }
    requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);
}

// The game's own start, each of its calls timed (window.startCalls: name, when, ms): the steps
// (the content read, the screen built, the screen started), each in a task of its own, and the
// last call that writes the first turn.
function TimeStartCall(page) {
  return WrapGameCalls(page, (name, call) => {
    if (name !== 'lifelong_start' && name !== 'lifelong_start_step') return call;
    return (...args) => {
      const start = performance.now();
      try { return call(...args); } finally { (window.startCalls ||= []).push({ name, at: start, ms: performance.now() - start }); }
    };
  });
}

const FIRST_MS = 6000; // the first seconds of a visit, where the page's tasks are counted
// What a first visit may cost over the network, as served (Brotli) with its headers, the worker's
// copy of the build included. The goal is 250 KB; the build is above it still (docs/RENDERER.md).
const FIRST_VISIT_BUDGET = 320 * 1024;

async function Figures(page) {
  return page.evaluate((FIRST_MS) => {
    const m = window.pageMeasures;
    const calls = window.startCalls || [];
    const firstFive = m.longTasks.filter((t) => t.start < FIRST_MS);
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    return {
      firstPaint: paint ? Math.round(paint.startTime) : null,
      loadingShown: m.loadingShown === null ? null : Math.round(m.loadingShown),
      longestTask: Math.round(Math.max(0, ...firstFive.map((t) => t.duration))),
      blocking: Math.round(firstFive.reduce((sum, t) => sum + Math.max(0, t.duration - 50), 0)),
      layoutShift: m.shifts.reduce((sum, s) => sum + s.value, 0),
      shifts: m.shifts,
      startCalls: calls.map((c) => Math.round(c.ms)),
      startTotal: Math.round(calls.reduce((sum, c) => sum + c.ms, 0)),
      startLongest: Math.round(Math.max(0, ...calls.map((c) => c.ms))),
      elements: document.querySelectorAll('*').length,
      // Each long task of the first 6 s as "when+ms", marked "start" when a start call ran in it.
      tasks: firstFive.map((t) => `${Math.round(t.start)}+${Math.round(t.duration)}` +
        (calls.some((c) => c.at >= t.start && c.at <= t.start + t.duration) ? ' start' : '')),
    };
  }, FIRST_MS);
}

// A press timed to its next frame: made at the start of a frame (in an animation frame callback),
// so the frame that follows draws it, and timed until a message posted then, which runs once
// that frame's style, layout and paint are done.
function PressToNextFrame(page, names) {
  return page.evaluate((path) => new Promise((resolve) => requestAnimationFrame(() => {
    const button = document.querySelector(path.map((name) => `[data-name="${name}"]`).join(' '));
    const start = performance.now();
    button.click();
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve(performance.now() - start);
    channel.port2.postMessage(0);
  })), names);
}

const PRESSES = 9;
const Median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The median of PRESSES Eats of `food` and of PRESSES tab changes (each to a tab other
// than the one shown), to the next frame, in ms.
async function PressFigures(page, food) {
  await OpenTab(page, 'FoodTab');
  const eats = [];
  for (let i = 0; i < PRESSES; i++) eats.push(await PressToNextFrame(page, ['FoodList', food, 'EatButton']));
  const tabs = [];
  for (let i = 0; i < PRESSES; i++) tabs.push(await PressToNextFrame(page, ['Tabs', TABS[(i % (TABS.length - 1)) + 1]]));
  return { eat: Median(eats), tab: Median(tabs), firstTab: tabs[0] };
}

// ---- The suite --------------------------------------------------------------------------

const suite = { proxy: CountingProxy(), servers: [], browser: null, contexts: [] };

before(async () => {
  suite.servers.push(await StartServer());
  suite.proxy.upstream = suite.servers[0].url;
  await suite.proxy.Start();
  suite.browser = await LaunchBrowser();
});

after(async () => {
  await Promise.all(suite.contexts.map((c) => c.close()));
  await suite.browser?.close();
  await suite.proxy.Stop();
  await Promise.all(suite.servers.map((s) => s.Stop()));
});

// A new phone, as support.mjs's, that may be kept from service workers.
async function Phone({ serviceWorkers = 'allow' } = {}) {
  const context = await suite.browser.newContext({
    viewport: PHONE, screen: PHONE, hasTouch: true, isMobile: true, deviceScaleFactor: 3, locale: 'en-US', serviceWorkers,
  });
  context.setDefaultTimeout(10000);
  suite.contexts.push(context);
  suite.proxy.upstream = suite.servers[0].url;
  suite.proxy.Take();
  return context;
}

async function Open(context, cpuSlowdown = 1, more = async () => {}) {
  return OpenGame(context, suite.proxy.url, {
    async beforeLoad(page) {
      await more(page);
      await page.addInitScript(Measure);
      await TimeStartCall(page);
      if (cpuSlowdown > 1) {
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
      }
    },
  });
}

// Until the worker of this visit holds the build and controls the page.
function OfflineReady(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
    return (await caches.keys()).filter((name) => name.startsWith('lifelong-'));
  });
}

const PageBuild = (page) => page.evaluate(() => document.querySelector('meta[name="lifelong-build"]').content);

describe('the page for a new visitor (figures printed for the record)', () => {
  for (const cpuSlowdown of [1, 4]) {
    test(`a first start at ${cpuSlowdown}x CPU: painted, usable and without a layout shift`, async (t) => {
      const page = await Open(await Phone(), cpuSlowdown);
      const usable = await WaitForStartPanel(page, 30000);
      await page.waitForTimeout(Math.max(0, FIRST_MS - usable)); // the first 6 s, and a moment with the panel
      await page.waitForTimeout(500);
      const f = await Figures(page);
      const served = Total(suite.proxy.seen);
      t.diagnostic(`${cpuSlowdown}x CPU: first paint ${f.firstPaint} ms, game's loading screen ${f.loadingShown} ms, ` +
        `start panel usable ${usable} ms after navigation`);
      // What the first turns cost the main thread: the longest task over 50 ms (0: none) and the
      // sum of what every such task ran past 50 ms; the first turn builds only what is shown.
      t.diagnostic(`${cpuSlowdown}x CPU: longest task ${f.longestTask} ms, total blocking time ${f.blocking} ms ` +
        `in the first ${FIRST_MS / 1000} s; layout shift ${f.layoutShift.toFixed(4)}`);
      t.diagnostic(`${cpuSlowdown}x CPU: the game's start ${f.startTotal} ms in ${f.startCalls.length} calls ` +
        `(${f.startCalls.join(', ')} ms), ${f.elements} elements on the page`);
      t.diagnostic(`${cpuSlowdown}x CPU: long tasks (ms from navigation + ms) ${f.tasks.join(', ') || 'none'}`);
      t.diagnostic(`${cpuSlowdown}x CPU: first visit ${served} bytes over the network (${(served / 1024).toFixed(1)} KB)`);
      assert.deepEqual(f.shifts, [], 'something on the screen moved while the page started');
      assert.ok(served <= FIRST_VISIT_BUDGET, `a first visit cost ${served} bytes, above the budget of ${FIRST_VISIT_BUDGET}`);
      assert.ok(f.startCalls.length > 1, 'the game started in one call');
      if (cpuSlowdown === 1) {
        // The start's calls are timed apart as well: a task in the module's promise may be missed
        // by the long task entries.
        assert.ok(f.longestTask <= 50, `a task of ${f.longestTask} ms held the page at full speed`);
        assert.ok(f.startLongest <= 50, `a start call of ${f.startLongest} ms held the page at full speed`);
      }
      assert.ok(f.firstPaint !== null && f.loadingShown !== null, 'the loading screen was never painted');
      AssertNoTrouble(page);
    });
  }

  for (const cpuSlowdown of [1, 4]) {
    test(`at ${cpuSlowdown}x CPU an Eat and a tab each reach their next frame (figures printed)`, async (t) => {
      // A hungry life, so every Eat is eaten (a full one is refused with a pop-up).
      const food = ContentJson('player/catalogue/foods.json').entries.find((entry) => entry._foodPrice > 0);
      const page = await Open(await Phone(), cpuSlowdown, SavedLife({ hunger: 'i:1', isRated: 's:YES' }));
      await WaitForMainScreen(page);
      const before = await Money(page);
      const presses = await PressFigures(page, food._foodName);
      t.diagnostic(`${cpuSlowdown}x CPU: an Eat ${presses.eat.toFixed(1)} ms and a tab ${presses.tab.toFixed(1)} ms to the next ` +
        `frame (median of ${PRESSES}; the first tab ${presses.firstTab.toFixed(1)} ms)`);
      assert.equal(await Money(page), before - PRESSES * food._foodPrice, 'not every Eat was eaten');
      assert.equal(await page.getByRole('alertdialog').isVisible(), false, 'an Eat was refused');
      AssertNoTrouble(page);
    });
  }
});

describe('the page on a visitor\'s next visit', () => {
  test('without a service worker the browser asks only for the page again, and hears 304', async (t) => {
    const context = await Phone({ serviceWorkers: 'block' });
    const page = await Open(context);
    await WaitForStartPanel(page);
    const first = suite.proxy.Take();
    assert.ok(first.some((r) => /\/lifelong\.[0-9a-f]+\.wasm$/.test(r.path) && r.status === 200), Listed(first));
    assert.equal(first.filter((r) => r.path.endsWith('.wasm')).length, 1, `the wasm was fetched twice: ${Listed(first)}`);

    await page.goto(suite.proxy.url);
    await WaitForStartPanel(page);
    const second = suite.proxy.Take();
    t.diagnostic(`HTTP cache only: first visit ${Total(first)} bytes, second ${Total(second)} bytes: ${Listed(second)}`);
    assert.deepEqual([...new Set(PageFiles(second).map((r) => `${r.status} ${r.path}`))], ['304 /'],
      'the second visit fetched more than the page\'s validation');
    AssertNoTrouble(page);
  });

  test('after one visit the game starts and plays with the network cut', async (t) => {
    const context = await Phone();
    const page = await Open(context);
    await WaitForStartPanel(page);
    const caches = await OfflineReady(page);
    assert.equal(caches.length, 1, `one build kept: ${caches.join(', ')}`);
    const first = suite.proxy.Take();

    await page.reload();
    await WaitForStartPanel(page);
    const second = suite.proxy.Take();
    t.diagnostic(`with the worker: first visit ${Total(first)} bytes, second ${Total(second)} bytes: ${Listed(second) || 'nothing'}`);
    assert.deepEqual(PageFiles(second).filter((r) => r.status !== 304), [], 'the second visit downloaded a file again');

    await context.setOffline(true);
    await page.reload();
    await WaitForStartPanel(page);
    await CreatePlayer(page, { name: 'Offline Ada' });
    t.diagnostic('a reload with the network cut starts the game: yes');
    // The browser's own check for a new worker is not held back by the emulated cut.
    const reached = suite.proxy.Take().filter((r) => r.path !== '/sw.js');
    assert.deepEqual(reached, [], 'a request of the page reached the network while it was cut');
    // Offline, the web time is not to be had: its failed requests are the only trouble allowed.
    AssertNoTrouble(page, /net::ERR_INTERNET_DISCONNECTED/);
  });
});

describe('a new build on the server', () => {
  const next = { dir: null };
  before(() => { next.build = NextBuild(process.env.LIFELONG_DIST); next.dir = next.build.dir; });
  after(() => { if (next.dir) fs.rmSync(next.dir, { recursive: true, force: true }); });

  test('is taken at the next start, not in the middle of a life, and the life carries on', async () => {
    const context = await Phone();
    const page = await Open(context);
    const oldBuild = await PageBuild(page);
    await CreatePlayer(page, { name: 'Grace' });
    await OfflineReady(page);

    suite.servers.push(await ServeFolder(next.dir));
    suite.proxy.upstream = suite.servers.at(-1).url;
    await page.reload();
    await WaitForMainScreen(page);
    assert.equal(await PageBuild(page), oldBuild, 'the new build took over a page of the old one');
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      for (let i = 0; i < 200 && !registration.waiting; i++) await new Promise((resolve) => setTimeout(resolve, 25));
      if (!registration.waiting) throw new Error('the new worker never got ready');
    });
    assert.equal(await PageBuild(page), oldBuild, 'the waiting build took over the open page');
    assert.equal(await Text(page, 'HomePanel', 'PlayerNameText'), 'Grace');

    await page.close();
    const later = await OpenGame(context, suite.proxy.url);
    await WaitForMainScreen(later);
    assert.equal(await PageBuild(later), next.build.version, 'the next start still showed the old build');
    assert.deepEqual(await later.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('lifelong-'))),
      [`lifelong-${next.build.version}`], 'the old build\'s files were not let go');
    assert.equal(await Text(later, 'HomePanel', 'PlayerNameText'), 'Grace', 'the saved life was lost in the update');
    AssertNoTrouble(later);
  });
});

describe('a new build that arrives broken', () => {
  const broken = { build: null };
  before(() => { broken.build = NextBuild(process.env.LIFELONG_DIST, { cut: true }); });
  after(() => { if (broken.build) fs.rmSync(broken.build.dir, { recursive: true, force: true }); });

  test('a renderer cut in half but answered 200 is never taken: the old build stays and the game starts', async () => {
    const context = await Phone();
    const page = await Open(context);
    const oldBuild = await PageBuild(page);
    await CreatePlayer(page, { name: 'Grace' });
    await OfflineReady(page);

    suite.servers.push(await ServeFolder(broken.build.dir));
    suite.proxy.upstream = suite.servers.at(-1).url;
    suite.proxy.Take();
    const outcome = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const installing = registration.installing;
      if (installing) {
        await new Promise((resolve) => {
          const settled = () => installing.state === 'redundant' || installing.state === 'installed';
          if (settled()) resolve();
          installing.addEventListener('statechange', () => { if (settled()) resolve(); });
        });
      }
      return { tried: Boolean(installing), waiting: Boolean(registration.waiting) };
    });
    const seen = suite.proxy.Take();
    assert.ok(outcome.tried, 'no new worker tried to install the broken build');
    assert.ok(seen.some((r) => r.path === `/${broken.build.renderer}` && r.status === 200),
      `the cut renderer was never fetched: ${Listed(seen)}`);
    assert.equal(outcome.waiting, false, 'a worker holding the broken build is waiting to take over');

    await page.close();
    const later = await OpenGame(context, suite.proxy.url);
    await WaitForMainScreen(later);
    assert.equal(await PageBuild(later), oldBuild, 'the next start took the broken build');
    assert.equal(await Text(later, 'HomePanel', 'PlayerNameText'), 'Grace', 'the saved life was lost');
    assert.deepEqual(await later.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('lifelong-'))),
      [`lifelong-${oldBuild}`], 'the kept build changed');
    AssertNoTrouble(later);
  });
});

describe('a first visit straight from lifelong-serve', () => {
  test('goes down a few kept-alive connections, the wasm in Brotli at once (figures printed)', async (t) => {
    const context = await Phone({ serviceWorkers: 'block' });
    const responses = [];
    const page = await OpenGame(context, suite.servers[0].url, {
      async beforeLoad(opened) {
        const cdp = await opened.context().newCDPSession(opened);
        await cdp.send('Network.enable');
        cdp.on('Network.responseReceived', (e) => { if (e.response.connectionId > 0) responses.push(e.response.connectionId); });
      },
    });
    await WaitForStartPanel(page);
    await page.waitForTimeout(500);
    const wasm = await page.evaluate(() => {
      const entry = performance.getEntriesByType('resource').find((e) => e.name.endsWith('.wasm'));
      return { firstByte: entry.responseStart - entry.requestStart, encoded: entry.encodedBodySize, decoded: entry.decodedBodySize };
    });
    const connections = new Set(responses).size;
    t.diagnostic(`first visit straight from lifelong-serve: ${responses.length} responses on ${connections} connections; ` +
      `the wasm's first byte ${wasm.firstByte.toFixed(1)} ms after its request, ${wasm.encoded} bytes sent for ${wasm.decoded}`);
    assert.ok(connections <= 6, `a first visit opened ${connections} connections`);
    assert.ok(wasm.encoded > 0 && wasm.encoded < wasm.decoded * 0.4, `the wasm was sent as ${wasm.encoded} bytes of ${wasm.decoded}`);
    AssertNoTrouble(page);
  });
});
