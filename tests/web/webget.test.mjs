// The page's side of the game's GETs, against lifelong-serve: its own origin only (another
// origin is answered with an empty body and never asked), the time path answered with the date
// of the server's time file at each request, and a missing file, a body over the game's limit
// or an unusable time-out all answered with an empty body.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { Eventually, LaunchBrowser, NewPhone, OpenGame, OpenTab, RequestHooks, StartServer, WaitForMainScreen } from './support.mjs';

const MOST_BODY_BYTES = 64 * 1024;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'lifelong-webget-'));
const timeFile = path.join(work, 'date');

// A life begun earlier; window.answers keeps every answer the page gives, and the requests put
// in window.askNext ride on the next click's turn as if the game had asked them.
function LifeWithRequestHooks(page) {
  return page.addInitScript(() => {
    const saved = { playerName: 's:Ada', nationality: 's:Albania', selectedAvatar: 'i:3', isRated: 's:YES' };
    for (const [key, value] of Object.entries(saved)) localStorage.setItem(`lifelong:${key}`, value);
  }).then(() => RequestHooks(page));
}

// Asks `requests` on the next tab press and gives back the answers by id.
async function Ask(page, requests, tab) {
  await page.evaluate((asked) => { window.answers = []; window.askNext = asked; }, requests);
  await OpenTab(page, tab);
  const answers = await Eventually(async () => {
    const given = await page.evaluate(() => window.answers);
    return given.length >= requests.length && given;
  }, 'the page did not answer every GET');
  return Object.fromEntries(answers);
}

describe('web GETs', () => {
  let server;
  let origin;  // the server's address without its closing slash
  let browser;
  before(async () => {
    fs.writeFileSync(timeFile, '2027-01-01\n');
    server = await StartServer({ timeFile });
    origin = server.url.replace(/\/$/, '');
    browser = await LaunchBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.Stop();
    fs.rmSync(work, { recursive: true, force: true });
  });

  test('only the page\'s own server is asked, and its time follows the time file', async () => {
    const context = await NewPhone(browser);
    const page = await OpenGame(context, `${origin}/`, { beforeLoad: LifeWithRequestHooks });
    const asked = [];
    page.on('request', (request) => asked.push(request.url()));
    await WaitForMainScreen(page);
    const datePath = `${origin}/api/json/est/now`;
    // The built module, named by its content: the body over the limit.
    const wasmFile = fs.readdirSync(process.env.LIFELONG_DIST).find((name) => /^lifelong\.[0-9a-f]+\.wasm$/.test(name));
    assert.ok(wasmFile, 'the build has no lifelong.<hash>.wasm');
    const wasm = fs.statSync(path.join(process.env.LIFELONG_DIST, wasmFile)).size;
    assert.ok(wasm > MOST_BODY_BYTES, `${wasmFile} is not over the limit`);

    const answers = await Ask(page, [
      { id: 4000000101, kind: 'get', url: datePath, timeoutSeconds: '5.000000' },
      { id: 4000000102, kind: 'get', url: 'http://time.invalid/api/json/est/now', timeoutSeconds: '5' },
      { id: 4000000103, kind: 'get', url: `${origin.replace('127.0.0.1', 'localhost')}/api/json/est/now`, timeoutSeconds: '5' },
      { id: 4000000104, kind: 'get', url: `${origin}/${wasmFile}`, timeoutSeconds: '5' },
      { id: 4000000105, kind: 'get', url: `${origin}/no-such-file`, timeoutSeconds: '5' },
      { id: 4000000106, kind: 'get', url: datePath, timeoutSeconds: '0' },
      { id: 4000000107, kind: 'get', url: 'not an address at all', timeoutSeconds: '5' },
      { id: 4000000108, kind: 'get', url: `${origin}/`, timeoutSeconds: '5' },
    ], 'FoodTab');
    assert.match(answers[4000000101], /"currentDateTime":"2027-01-01T00:00Z"/);
    for (const id of [4000000102, 4000000103, 4000000104, 4000000105, 4000000106, 4000000107]) {
      assert.equal(answers[id], '', `request ${id}`);
    }
    assert.ok(answers[4000000108].length > 0, 'the connectivity test gets the page itself');
    assert.deepEqual(asked.filter((url) => !url.startsWith(`${origin}/`)), [], 'another origin was asked');

    fs.writeFileSync(timeFile, '2027-03-05');
    const later = await Ask(page, [{ id: 4000000111, kind: 'get', url: datePath, timeoutSeconds: '5' }], 'HomeTab');
    assert.match(later[4000000111], /"currentDateTime":"2027-03-05T00:00Z"/);
    await context.close();
  });

  test('the same GET asked again while the first is on its way goes out once, and every asker hears the answer', async () => {
    fs.writeFileSync(timeFile, '2027-02-02');
    const context = await NewPhone(browser);
    const page = await OpenGame(context, `${origin}/`, { beforeLoad: LifeWithRequestHooks });
    await WaitForMainScreen(page);
    const datePath = `${origin}/api/json/est/now`;
    const asked = [];
    page.on('request', (request) => { if (request.url() === datePath) asked.push(request.url()); });
    const answers = await Ask(page, [
      { id: 4000000201, kind: 'get', url: datePath, timeoutSeconds: '5' },
      { id: 4000000202, kind: 'get', url: datePath, timeoutSeconds: '5' },
      { id: 4000000203, kind: 'get', url: datePath, timeoutSeconds: '5' },
      { id: 4000000204, kind: 'get', url: datePath, timeoutSeconds: '7' },  // another request: its own time-out
    ], 'FoodTab');
    for (const id of [4000000201, 4000000202, 4000000203, 4000000204]) {
      assert.match(answers[id], /"currentDateTime":"2027-02-02T00:00Z"/, `request ${id}`);
    }
    assert.equal(asked.length, 2, `the server was asked ${asked.length} times for one date and one other time-out`);
    const again = await Ask(page, [{ id: 4000000205, kind: 'get', url: datePath, timeoutSeconds: '5' }], 'HomeTab');
    assert.match(again[4000000205], /"currentDateTime":"2027-02-02T00:00Z"/);
    assert.equal(asked.length, 3, 'a GET asked after the first was answered was not sent');
    await context.close();
  });
});
