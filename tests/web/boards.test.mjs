// The world boards in the browser, against the lifelong-serve that served the page: nothing is
// sent until the player turns the switch on, and then the next report is posted (again under a
// new name); the World tab lists other players kept by the service with the player's own row
// marked and their rank pinned under the board, inside the top 50 or past it; with the boards
// off or the network gone it says why and shows this phone's boards, and what was reported
// offline goes once the network is back; "Remove me" empties the player's rows on the service.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ClosePopup, Control, Eventually, GameSuite, MessageText, Obj, OpenProfile,
  OpenSettings, PauseClock, Popup, SavedLife, Screenshot, StoredLife, Text, WaitForMainScreen,
} from './support.mjs';

let game;  // the server and browser of the case running
// Each case gets a server of its own, so its boards hold only what it put there. The seeded
// players are many installs behind the one loopback address of the test.
function FreshService() {
  const suite = GameSuite({ serverArgs: ['--posts-per-address', '100000'] });
  before(() => { game = suite; });
}
const BOARD = 'richest_players';
const LEVELS = 'highest_level';
const MONEY = 5000;
const PERIOD = 10;  // the game sends its money to the board this often, in seconds

// A life begun earlier with MONEY, on the page's clock from its first script.
function Life(values = {}) {
  return SavedLife({ money: `f:${MONEY}`, isRated: 's:YES', ...values }, (p) => p.clock.install());
}

// The game opened on a phone, its clock stopped once the main screen is up; every request the
// page makes to the world boards is kept in page.boardsRequests.
async function Start(values) {
  const page = await game.Open({
    beforeLoad: async (p) => {
      p.boardsRequests = [];
      p.postsTaken = 0;
      p.on('request', (r) => { if (new URL(r.url()).pathname.startsWith('/api/boards/')) p.boardsRequests.push(r); });
      await Life(values)(p);
    },
  });
  await WaitForMainScreen(page);
  await PauseClock(page);
  return page;
}

const Posts = (page) => page.boardsRequests.filter((r) => r.method() === 'POST');

// The posts the page sent since the last taken, each once it has its answer (status 0: none
// came), and the game has heard it and saved what it saves.
async function TakePosts(page) {
  const sent = [];
  while (page.postsTaken < Posts(page).length) {
    const post = Posts(page)[page.postsTaken++];
    const response = await post.response().catch(() => null);
    await response?.finished();
    sent.push({ path: new URL(post.url()).pathname, body: JSON.parse(post.postData()), status: response?.status() ?? 0 });
  }
  await page.evaluate(() => globalThis.lifelongStorage?.settled());
  return sent;
}

// Runs the page's clock a second at a time for `seconds`; a post the page sends on the way is
// let finish (in real time, the clock held) before the clock goes on, so its time-out never runs
// out on a clock that jumps. Gives the posts sent.
async function RunClock(page, seconds) {
  const sent = [];
  for (let second = 0; second < seconds; ++second) {
    await page.clock.runFor(1000);
    sent.push(...await TakePosts(page));
  }
  return sent;
}

function Records(page) {
  return StoredLife(page, 'records');
}

async function InstallId(page) {
  const id = (await Records(page))['world.install'];
  assert.match(id ?? '', /^s:[0-9a-f]{32}$/, 'the game made no install id');
  return id.slice(2);
}

// The service's own answers, asked straight from the test.
async function Ask(path, body) {
  const response = await fetch(new URL(path, game.server.url), body === undefined ? {} : {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
  });
  const text = await response.text();
  assert.equal(response.status, 200, `${path}: ${text}`);
  return JSON.parse(text);
}

const Standing = (board, install) => Ask(`/api/boards/${board}?install=${install}`);

let seeded = 0;
// Other players' installs, each with its best score on the board.
async function Seed(players) {
  for (const { name, country, score } of players) {
    const install = `e${(++seeded).toString(16).padStart(31, '0')}`;
    await Ask(`/api/boards/${BOARD}`, { install, name, country, score });
  }
}

// The rows a board list shows, as the player reads them.
function Rows(page, list) {
  return Obj(page, 'LeaderboardScreen', list).evaluate((e) => [...e.children].filter((row) => !row.hidden)
    .map((row) => {
      const cell = (name) => row.querySelector(`[data-name="${name}"]`);
      return {
        rank: cell('Rank')?.textContent.trim(),
        name: cell('Name')?.textContent.trim(),
        score: cell('Score')?.textContent.trim(),
        country: cell('Date')?.textContent.trim(),
        markup: cell('Name')?.children.length ?? -1,
      };
    }));
}

// Opens the leaderboards from the profile; the World tab is the one shown.
async function OpenBoards(page) {
  await OpenProfile(page);
  await Obj(page, 'ProfilePanel', 'LeaderboardsButton').tap();
  await Obj(page, 'LeaderboardScreen').waitFor({ state: 'visible' });
  await Obj(page, 'LeaderboardScreen', 'WorldBoards').waitFor({ state: 'visible' });
}

async function CloseBoards(page) {
  await Obj(page, 'LeaderboardScreen', 'LeaderboardClose').tap();
  await Obj(page, 'LeaderboardScreen').waitFor({ state: 'hidden' });
}

// The pinned line of a player's standing, as the content words it.
function Pinned(rank, of, score) {
  return MessageText('YouAreRank_LN').replace('{rank}', rank).replace('{of}', of).replace('{score}', score);
}

describe('the switch', () => {
  FreshService();
  test('turning the switch on posts the next report, and a new name posts the best again', async () => {
    const page = await Start();
    assert.deepEqual(await RunClock(page, PERIOD + 1), [], 'a report was sent before the player agreed');
    assert.deepEqual(page.boardsRequests.map((r) => r.url()), [], 'the world boards were asked before the player agreed');

    await OpenSettings(page);
    assert.equal(await Text(page, 'WorldBoardsSwitch', 'WorldBoardsSwitchText'), MessageText('SwitchOff_LN'));
    assert.equal(await Control(page, 'SettingsPanel', 'WorldBoardsName').inputValue(), 'Ada',
      'the name shown is not the player\'s own');
    await Obj(page, 'SettingsPanel', 'WorldBoardsSwitch').tap();
    await Eventually(async () => (await Text(page, 'WorldBoardsSwitch', 'WorldBoardsSwitchText')) === MessageText('SwitchOn_LN'),
      'the switch did not turn on');

    const sent = await RunClock(page, PERIOD);
    const install = await InstallId(page);
    assert.deepEqual(sent, [{ path: `/api/boards/${BOARD}`, status: 200,
      body: { install, name: 'Ada', country: 'Albania', score: MONEY } }]);
    const standing = await Standing(BOARD, install);
    assert.deepEqual([standing.you?.name, standing.you?.country, standing.you?.score], ['Ada', 'Albania', MONEY]);
    assert.equal((await Records(page))[`world.queued.${BOARD}`], undefined, 'an acknowledged score is still queued');

    // The service shows the name of each entry's latest post: the best goes again under the new one.
    const field = Control(page, 'SettingsPanel', 'WorldBoardsName');
    await field.fill('  Ada L.  ');
    await field.press('Enter');
    await Eventually(() => Posts(page).length > page.postsTaken, 'nothing was posted under the new name');
    const renamed = await TakePosts(page);
    assert.deepEqual(renamed.map((post) => [post.body.name, post.body.score, post.status]), [['Ada L.', MONEY, 200]]);
    assert.equal((await Standing(BOARD, install)).you?.name, 'Ada L.');
    AssertNoTrouble(page);
  });
});

describe('the World tab', () => {
  FreshService();
  test('the World tab lists the other players, the player\'s row marked and their rank pinned', async () => {
    const page = await Start({ worldBoardsOn: 'i:1' });
    const above = [
      { name: '<img src=x onerror=1>', country: 'Türkiye', score: MONEY + 300 },
      { name: 'Zoë Ünal', country: 'Poland', score: MONEY + 200 },
      { name: 'Ngozi', country: 'Nigeria', score: MONEY + 100 },
    ];
    const below = [
      { name: 'Kenji', country: 'Japan', score: MONEY - 100 },
      { name: 'Ana', country: 'Brazil', score: MONEY - 200 },
    ];
    await Seed([...above, ...below]);
    const sent = await RunClock(page, PERIOD + 1);
    assert.ok(sent.some((post) => post.path === `/api/boards/${BOARD}` && post.status === 200),
      `the report was not acknowledged: ${JSON.stringify(sent)}`);

    await OpenBoards(page);
    const rows = await Eventually(async () => {
      const shown = await Rows(page, 'WorldRichestList');
      return shown.length === above.length + 1 + below.length && shown;
    }, 'the World tab does not list the seeded players and the player');
    assert.equal(await Obj(page, 'LeaderboardScreen', 'WorldReason').isVisible(), false);
    const own = rows[above.length];
    assert.deepEqual(rows.map((row) => [row.rank, row.name, row.country, Amount(row.score)]), [
      ...above.map((p, i) => [String(i + 1), p.name, p.country, p.score]),
      [String(above.length + 1), '★ Ada', 'Albania', MONEY],
      ...below.map((p, i) => [String(above.length + 2 + i), p.name, p.country, p.score]),
    ]);
    assert.deepEqual(rows.map((row) => row.markup), rows.map(() => 0), 'a name was drawn as markup');
    assert.equal(await page.locator('[data-name="WorldRichestList"] img').count(), 0, 'a typed name made an image');
    const pinned = Obj(page, 'LeaderboardScreen', 'WorldRichestYou');
    await pinned.waitFor({ state: 'visible' });
    assert.equal((await pinned.textContent()).trim(), Pinned(above.length + 1, rows.length, own.score));
    // Nobody has posted a level: the level board says the player is not on it yet.
    assert.deepEqual(await Rows(page, 'WorldLevelList'), []);
    assert.equal(await Text(page, 'LeaderboardScreen', 'WorldLevelYou'), MessageText('NotOnWorldBoard_LN'));
    await Screenshot(page, 'world-boards');

    // Fifty richer players later the player is out of the top 50, and still told where they stand.
    const richer = Array.from({ length: 50 }, (_, i) => ({ name: `Rich ${i + 1}`, country: 'Spain', score: MONEY + 1000 + i }));
    await Seed(richer);
    await CloseBoards(page);
    await OpenBoards(page);
    const top = await Eventually(async () => {
      const shown = await Rows(page, 'WorldRichestList');
      return shown[0]?.name === 'Rich 50' && shown;
    }, 'the World tab did not show the richer players');
    assert.equal(top.length, 50, 'the World tab does not show the top 50');
    assert.deepEqual(top.filter((row) => row.name.includes('★')), [], 'the player is marked outside the top 50');
    const total = above.length + 1 + below.length + richer.length;
    assert.equal(await Text(page, 'LeaderboardScreen', 'WorldRichestYou'),
      Pinned(richer.length + above.length + 1, total, own.score));

    // "This phone" holds this phone's lives only.
    await Obj(page, 'LeaderboardTabs', 'PhoneTab').tap();
    await Obj(page, 'LeaderboardScreen', 'PhoneBoards').waitFor({ state: 'visible' });
    assert.equal(await Obj(page, 'LeaderboardScreen', 'WorldBoards').isVisible(), false);
    assert.deepEqual((await Rows(page, 'RichestList')).map((row) => [row.rank, row.name, Amount(row.score)]),
      [['1', '★ Ada', MONEY]]);
    AssertNoTrouble(page);
  });
});

// Each case: the saved switch, whether the network goes, and the reason the World tab gives.
const REASONS = [
  { why: 'the boards are off', values: {}, offline: false, reason: 'WorldOff_LN' },
  { why: 'the network is gone', values: { worldBoardsOn: 'i:1' }, offline: true, reason: 'WorldOffline_LN' },
];
for (const { why, values, offline, reason } of REASONS) {
  describe(`when ${why}`, () => {
    FreshService();
    test(`the World tab says so and shows this phone's boards`, async () => {
      const page = await Start(values);
      if (offline) await page.context().setOffline(true);
      await RunClock(page, PERIOD + 1);
      await OpenBoards(page);
      await Eventually(async () => (await Text(page, 'LeaderboardScreen', 'WorldReason')) === MessageText(reason),
        `the World tab does not say ${reason}`);
      assert.equal(await Obj(page, 'LeaderboardScreen', 'WorldReason').isVisible(), true);
      const rows = await Rows(page, 'WorldRichestList');
      assert.deepEqual(rows.map((row) => [row.rank, row.name, Amount(row.score)]), [['1', '★ Ada', MONEY]],
        'the World tab does not show this phone\'s board');
      assert.equal(await Obj(page, 'LeaderboardScreen', 'WorldRichestYou').isVisible(), false);
      if (!offline) {
        assert.deepEqual(page.boardsRequests.map((r) => r.url()), [], 'the world boards were asked while off');
        AssertNoTrouble(page);
        return;
      }
      // What was reported offline waits in the records, and goes with the next report once the
      // network is back.
      assert.equal((await Records(page))[`world.queued.${BOARD}`], `s:${MONEY}`);
      await CloseBoards(page);
      await page.context().setOffline(false);
      const sent = await RunClock(page, PERIOD);
      assert.deepEqual(sent.filter((post) => post.status === 200).map((post) => post.body.score), [MONEY]);
      assert.equal((await Standing(BOARD, await InstallId(page))).you?.score, MONEY);
      assert.equal((await Records(page))[`world.queued.${BOARD}`], undefined);
      // Only the world boards' requests failed while the network was gone.
      AssertNoTrouble(page, /^(Failed to load resource: net::ERR_\w+|\S+\/api\/boards\/\S+ net::ERR_\w+)$/);
    });
  });
}

describe('removal', () => {
  FreshService();
  test('"Remove me" empties the player\'s rows on the service and turns the switch off', async () => {
    const page = await Start({ worldBoardsOn: 'i:1' });
    const others = [{ name: 'Kenji', country: 'Japan', score: MONEY + 7 }, { name: 'Ana', country: 'Brazil', score: MONEY - 7 }];
    await Seed(others);
    await RunClock(page, PERIOD + 1);
    const install = await InstallId(page);
    assert.equal((await Standing(BOARD, install)).you?.score, MONEY, 'the report never reached the service');

    await OpenSettings(page);
    await Obj(page, 'SettingsPanel', 'WorldBoardsRemove').tap();
    assert.equal((await Popup(page)).message, MessageText('RemovedFromBoards_LN'));
    await ClosePopup(page);
    assert.deepEqual((await TakePosts(page)).map((post) => [post.path, post.body, post.status]),
      [['/api/boards/remove', { install }, 200]]);
    for (const board of [BOARD, LEVELS]) {
      const standing = await Standing(board, install);
      assert.equal(standing.you, null, `${board} still ranks the player`);
      assert.deepEqual(standing.top.filter((row) => row.name === 'Ada'), [], `${board} still lists the player`);
    }
    const left = (await Standing(BOARD, install)).top.map((row) => row.name);
    assert.deepEqual(left.filter((name) => others.some((p) => p.name === name)), others.map((p) => p.name),
      'the other players went too');
    assert.equal(await Text(page, 'WorldBoardsSwitch', 'WorldBoardsSwitchText'), MessageText('SwitchOff_LN'));
    assert.deepEqual(await RunClock(page, PERIOD + 1), [], 'a report was sent after the removal');
    AssertNoTrouble(page);
  });
});

