// Development only: stands in for the game module by replaying a recorded session (one turn JSON a
// line, as lifelong-headless prints with `turn`). ?turns=URL picks the recording, ?upto=N starts
// with turns 0..N already applied, ?refused=1 acts out a refused save; each later call plays on;
// ?zoom=2 doubles the text size as a browser's text zoom would. Record turns.jsonl with
//   printf 'turn\nwait 3\nturn\nclick >OpenPanel:FoodPanel\nturn\n' | lifelong-headless > web/dev/turns.jsonl
// then serve the repository on loopback (python3 -m http.server -b 127.0.0.1) and open
// /web/dev/mock.html?upto=1.
'use strict';
globalThis.createLifelong = async function createLifelong() {
  const params = new URLSearchParams(location.search);
  const turnsUrl = params.get('turns') || 'turns.jsonl';
  const contentUrl = params.get('content') || '../../content/';
  if (params.get('zoom')) document.documentElement.style.fontSize = 100 * +params.get('zoom') + '%';
  const upto = Math.max(0, parseInt(params.get('upto') || '0', 10) || 0);
  const lines = (await (await fetch(turnsUrl)).text()).split('\n').filter((l) => l.trim().startsWith('{'));
  const turns = lines.map((l) => JSON.parse(l));
  const content = {};
  for (const path of ['page/sprites.json', 'page/sounds.json', 'texts/ui.json']) {
    const response = await fetch(contentUrl + path);
    content[path] = response.ok ? await response.text() : '';
  }
  const empty = { changes: [], nextTimerMs: -1, frames: false };
  let next = 0;
  const nextTurn = () => JSON.stringify(next < turns.length ? turns[next++] : empty);
  const calls = [];
  const api = {
    lifelong_start() {
      const first = { changes: [], nextTimerMs: -1, frames: false };
      for (; next <= Math.min(upto, turns.length - 1); next++) {
        first.changes.push(...turns[next].changes);
        first.nextTimerMs = turns[next].nextTimerMs;
        first.frames = turns[next].frames;
      }
      if (params.get('refused')) setTimeout(() => globalThis.lifelongHost.storageRefused(), 0);
      return JSON.stringify(first);
    },
    lifelong_start_step: () => 0,
    lifelong_advance: nextTurn,
    lifelong_click: nextTurn,
    lifelong_end_edit: nextTurn,
    lifelong_select: nextTurn,
    lifelong_content: (path) => content[path] || '',
  };
  globalThis.mockCalls = calls;
  return {
    cwrap(name) {
      return (...args) => {
        calls.push([name, ...args]);
        return api[name](...args);
      };
    },
    UTF8ToString: String,
  };
};
