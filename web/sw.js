// Lifelong's service worker: keeps one whole build of the page so the game starts without a
// network after one visit. The build writes BUILD (tools/hash-page): its version, its files,
// named by their content, and the content hashes of the two asked for by a fixed name. A file
// is kept only once its SHA-256 matches, so a build cut short on the way (a truncated file
// answered 200) is never taken: the build already kept stays. A new build is a new worker with
// a cache of its own; it waits until no page of the old one is open (no skipWaiting), so a life
// is never carried on by a page of another build, and the old cache goes when it takes over.
// The save is in localStorage, which a worker never touches.
'use strict';

const BUILD = { version: 'dev', files: [], fixed: {} };
const CACHE_PREFIX = 'lifelong-';
const CACHE = CACHE_PREFIX + BUILD.version;
const PAGE = './';

self.addEventListener('install', (event) => {
  event.waitUntil(keepBuild());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(dropOtherBuilds().then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate' && !isThePage(url)) return;
  // The game's own requests for the page's address (its connectivity test) go to the network:
  // an answer from the cache would tell an offline game it is online.
  if (request.mode !== 'navigate' && isThePage(url)) return;
  event.respondWith(answer(request));
});

// Fetches every file of the build, each checked against its hash, before the worker may take
// over; one failure fails the install and the worker already there stays. The page and the
// manifest are asked past the browser's cache, and their hashes are of this very build: a server
// rebuilt in the meantime would otherwise mix two builds in one cache.
async function keepBuild() {
  const responses = await Promise.all(BUILD.files.map(fetchWhole));
  const cache = await caches.open(CACHE);
  await Promise.all(BUILD.files.map((file, i) => cache.put(requestFor(file), responses[i])));
}

// A file's answer once its bytes are the ones its hash names. A copy the browser kept may be
// the broken one, so a file that fails is asked of the server itself once more.
async function fetchWhole(file) {
  for (const mode of [undefined, 'reload']) {
    const response = await fetch(requestFor(file, mode));
    if (!response.ok) throw new Error(`${file} answered ${response.status}`);
    if (await isWhole(file, response)) return response;
  }
  throw new Error(`${file} is not the file its hash names`);
}

function requestFor(file, mode) {
  return new Request(file, { cache: mode || (isFixedName(file) ? 'no-cache' : 'default') });
}

async function isWhole(file, response) {
  const expected = hashOf(file);
  if (!expected) return false;
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  const hex = Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
  return hex.startsWith(expected);
}

// NAME.<hash>.EXT names its hash; the fixed names' are in BUILD.
function hashOf(file) {
  if (isFixedName(file)) return BUILD.fixed[file] || null;
  const named = /\.([0-9a-f]{8,64})(?:\.[^./]+)?$/.exec(file);
  return named ? named[1] : null;
}

async function dropOtherBuilds() {
  const names = await caches.keys();
  await Promise.all(names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
    .map((name) => caches.delete(name)));
}

// The kept file, or the network for anything the build does not hold (the time, say).
async function answer(request) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(request.mode === 'navigate' ? PAGE : request);
  return kept || fetch(request);
}

function isThePage(url) {
  const scope = new URL(PAGE, self.registration.scope).pathname;
  return url.pathname === scope || url.pathname === scope + 'index.html';
}

function isFixedName(file) {
  return file === PAGE || file === 'manifest.webmanifest';
}
