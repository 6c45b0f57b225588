// Lifelong's service worker: keeps one whole build of the page so the game starts without a
// network after one visit. The build writes BUILD (tools/hash-page): its version and its files,
// named by their content. A new build is a new worker with a cache of its own; it waits until
// no page of the old one is open (no skipWaiting), so a life is never carried on by a page of
// another build, and the old cache goes when it takes over. The save is in localStorage, which
// a worker never touches.
'use strict';

const BUILD = { version: 'dev', files: [] };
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

// Fetches every file of the build before the worker may take over; one failure fails the
// install and the worker already there stays. The page and the manifest are asked past the
// browser's cache, and the page must be of this very build: a server that was rebuilt in the
// meantime would otherwise mix two builds in one cache.
async function keepBuild() {
  const requests = BUILD.files.map((file) => new Request(file, { cache: isFixedName(file) ? 'no-cache' : 'default' }));
  const responses = await Promise.all(requests.map((request) => fetch(request)));
  responses.forEach((response, i) => {
    if (!response.ok) throw new Error(`${BUILD.files[i]} answered ${response.status}`);
  });
  const page = await responses[BUILD.files.indexOf(PAGE)].clone().text();
  if (!page.includes(`name="lifelong-build" content="${BUILD.version}"`)) {
    throw new Error(`the server's page is not of build ${BUILD.version}`);
  }
  const cache = await caches.open(CACHE);
  await Promise.all(requests.map((request, i) => cache.put(request, responses[i])));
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
