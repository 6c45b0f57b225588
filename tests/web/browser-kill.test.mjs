// The whole browser killed (SIGKILL of all its processes) a second after an action: started again
// on the same profile, it finds the action saved. Chromium runs on its own here, not through the
// test runner's launch, so its profile outlives it and the kill is a real one.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';
import {
  Amount, ChromiumPath, Control, Entry, Eventually, Obj, PHONE, StartServer, Text, WaitForMainScreen, WaitForStartPanel,
} from './support.mjs';

const JOB = Entry('career/catalogue/jobs.json', 'Dishwasher');
let server = null;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lifelong-profile-'));

// Chromium in a process group of its own on `profile`, driven over its DevTools port.
async function StartChromium() {
  const child = spawn(ChromiumPath(), ['--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
    '--remote-debugging-port=0', `--user-data-dir=${profile}`, 'about:blank'], { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  const gone = new Promise((resolve) => child.once('exit', resolve));
  const endpoint = await new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error(`Chromium did not come up in 20 s:\n${said}`)), 20000);
    child.stderr.setEncoding('utf8').on('data', (chunk) => {
      said += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(said);
      if (found) { clearTimeout(timer); resolve(found[1]); }
    });
    child.once('exit', (code) => { clearTimeout(timer); reject(new Error(`Chromium stopped (${code}):\n${said}`)); });
  });
  const browser = await chromium.connectOverCDP(endpoint);
  const page = await browser.contexts()[0].newPage();
  await page.setViewportSize(PHONE);
  page.setDefaultTimeout(15000);
  await page.goto(server.url);
  return {
    page,
    // Every process of the browser at once, with no chance to write anything more.
    async Kill() {
      process.kill(-child.pid, 'SIGKILL');
      await gone;
      await browser.close().catch(() => {});
    },
  };
}

async function Money(page) {
  return Amount(await Text(page, 'TopBar', 'MoneyText'));
}

describe('a browser killed a second after an action', () => {
  before(async () => { server = await StartServer(); });
  after(async () => {
    await server?.Stop();
    fs.rmSync(profile, { recursive: true, force: true });
  });

  test('keeps the action when it starts again', async () => {
    const first = await StartChromium();
    let paid = 0;
    try {
      const { page } = first;
      await WaitForStartPanel(page);
      await Control(page, 'StartPanel', 'NameInput').fill('Ada');
      await Control(page, 'StartPanel', 'NameInput').press('Enter');
      await Control(page, 'StartPanel', 'CountriesDropdown').selectOption({ index: 1 });
      await Obj(page, 'StartPanel', 'AvatarChoices', '3').click();
      await Obj(page, 'StartPanel', 'StartButton').click();
      await WaitForMainScreen(page);
      await Obj(page, 'Tabs', 'WorkTab').click();
      const money = await Money(page);
      await Obj(page, 'JobList', JOB._jobName, 'JobButton').click();
      paid = money + JOB._salary;
      await Eventually(async () => (await Money(page)) === paid, 'the shift paid nothing');
      await page.waitForTimeout(1000);
    } finally {
      await first.Kill();
    }

    const second = await StartChromium();
    try {
      const { page } = second;
      await WaitForMainScreen(page);
      assert.equal(await Text(page, 'PlayerNameText'), 'Ada');
      assert.equal(await Money(page), paid, 'the shift a second before the kill was lost');
    } finally {
      await second.Kill();
    }
  });
});
