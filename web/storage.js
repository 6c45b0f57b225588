// Lifelong's saved life on the page: IndexedDB ("lifelong": the save, the game services' records
// and the page's marks), loaded whole before the game starts and written one transaction at a
// time with strict durability, so a confirmed action is on disk. One tab plays the life at a time:
// it holds a Web Lock, hears another tab ask for the life on a BroadcastChannel, and a claim
// number in the database keeps a tab that missed the hand-over from writing over the new one.
'use strict';
(() => {
  const NAME = 'lifelong';
  const STORES = ['save', 'records', 'meta'];
  const LOCK = 'lifelong-life';
  const CLAIM = 'claim'; // a text key: the game's own keys are all bytes
  const WRITTEN = 1, REFUSED = 2, TAKEN = 3;
  const STEAL_AFTER_MS = 3000; // a tab that does not give the life up by then has it taken
  const ANSWER_MS = 300; // how long a tab without Web Locks waits to hear of another one
  const STRICT = { durability: 'strict' };
  const RELAXED = { durability: 'relaxed' }; // a claim lost with the browser is no claim needed

  let db = null;
  let claim = 0; // this tab's claim; a later claim by any tab is higher
  let playing = false;
  let letGo = null; // releases the Web Lock
  let inFlight = 0;
  let waiters = [];
  let batch = [];
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(LOCK) : null;
  const locks = navigator.locks && typeof navigator.locks.request === 'function' ? navigator.locks : null;

  const api = (globalThis.lifelongStorage = {
    // What the game starts from: {save, records, meta} as lists of [key, value] bytes, or null
    // when the page has no database (the game then plays from memory and says it cannot save).
    loaded: null,
    // Called when another tab has taken the life: this tab must stop playing.
    onTaken: null,
    join, takeOver, settled, savedText,
    begin() { batch = []; },
    change(store, kind, key, value) { batch.push([store, kind, key, value]); },
    commit(done) {
      const ops = batch;
      batch = [];
      write(ops, done);
    },
  });

  // ---- The database -----------------------------------------------------------------------

  function openDatabase(version) {
    return new Promise((resolve) => {
      let request;
      try { request = indexedDB.open(NAME, version); } catch (e) { resolve(null); return; }
      request.onupgradeneeded = () => {
        for (const store of STORES) if (!request.result.objectStoreNames.contains(store)) request.result.createObjectStore(store);
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  }

  // Opened once a page; a database that lacks a store (made by something else) is raised a
  // version to add it. Another page asking for a newer version gets this connection closed.
  async function database() {
    if (db || typeof indexedDB === 'undefined') return db;
    let opened = await openDatabase(1);
    if (opened && !STORES.every((s) => opened.objectStoreNames.contains(s))) {
      const version = opened.version + 1;
      opened.close();
      opened = await openDatabase(version);
    }
    if (!opened) {
      console.error('Lifelong: the browser\'s database would not open; progress cannot be saved');
      return null;
    }
    opened.onversionchange = () => { opened.close(); if (db === opened) db = null; };
    db = opened;
    try { if (navigator.storage && navigator.storage.persist) navigator.storage.persist(); } catch (e) { /* asked once */ }
    return db;
  }

  // Every entry of the game's own (its keys are bytes), in key order.
  function readStores(tx, into) {
    const bytes = IDBKeyRange.lowerBound(new ArrayBuffer(0));
    for (const name of STORES) {
      const store = tx.objectStore(name);
      const keys = store.getAllKeys(bytes);
      const values = store.getAll(bytes);
      values.onsuccess = () => {
        into[name] = keys.result.map((key, i) => [new Uint8Array(key), new Uint8Array(values.result[i])]);
      };
    }
  }

  // Claims the life (a number above every earlier claim) and reads it whole, in one transaction,
  // so no write of another tab comes between. When the claim cannot be saved (a full storage),
  // the life is read all the same and the first write that goes through saves the claim too.
  function claimAndRead() {
    return new Promise((resolve) => {
      const loaded = {};
      let tx;
      try { tx = db.transaction(STORES, 'readwrite', RELAXED); } catch (e) { resolve(readOnly()); return; }
      const meta = tx.objectStore('meta');
      meta.get(CLAIM).onsuccess = (e) => {
        claim = Math.max((Number(e.target.result) || 0) + 1, Date.now());
        try { meta.put(claim, CLAIM); } catch (err) { /* read all the same */ }
      };
      readStores(tx, loaded);
      tx.oncomplete = () => resolve(loaded);
      tx.onabort = () => resolve(readOnly());
    });
  }

  function readOnly() {
    return new Promise((resolve) => {
      const loaded = {};
      let tx;
      try { tx = db.transaction(STORES, 'readonly'); } catch (e) { resolve(null); return; }
      tx.objectStore('meta').get(CLAIM).onsuccess = (e) => {
        if (!claim) claim = Math.max((Number(e.target.result) || 0) + 1, Date.now());
      };
      readStores(tx, loaded);
      tx.oncomplete = () => resolve(loaded);
      tx.onabort = () => resolve(null);
    });
  }

  async function claimLife() {
    api.loaded = db ? await claimAndRead() : null;
    playing = true;
  }

  // One transaction with every change of the game's batch, or none: it first checks that no
  // other tab has claimed the life since this one did.
  function write(ops, done) {
    const answer = (outcome) => Promise.resolve().then(() => done(outcome));
    if (!playing) return answer(TAKEN);
    if (!db) return answer(REFUSED);
    let tx;
    try { tx = db.transaction(STORES, 'readwrite', STRICT); } catch (e) { return answer(REFUSED); }
    let taken = false;
    const finish = (outcome) => {
      inFlight--;
      try { done(outcome); } finally {
        if (outcome === TAKEN) lost();
        if (!inFlight) { const w = waiters; waiters = []; w.forEach((resolve) => resolve()); }
      }
    };
    tx.oncomplete = () => finish(WRITTEN);
    tx.onabort = () => {
      if (!taken && tx.error) console.error('Lifelong: the browser refused to save:', tx.error.name);
      finish(taken ? TAKEN : REFUSED);
    };
    inFlight++;
    const abort = (err) => {
      if (err) console.error('Lifelong: a save could not be written', err);
      try { tx.abort(); } catch (e) { /* ended already: its abort event tells */ }
    };
    try {
      const meta = tx.objectStore('meta');
      meta.get(CLAIM).onsuccess = (e) => {
        const stored = Number(e.target.result) || 0;
        if (stored > claim) {
          taken = true;
          return abort();
        }
        try {
          if (stored < claim) meta.put(claim, CLAIM);
          for (const [name, kind, key, value] of ops) {
            const store = tx.objectStore(name);
            if (kind === 's') store.put(value, key.buffer);
            else if (kind === 'r') store.delete(key.buffer);
            else if (kind === 'a') store.delete(IDBKeyRange.lowerBound(new ArrayBuffer(0)));
          }
        } catch (err) { abort(err); }
      };
    } catch (err) { abort(err); }
    return undefined;
  }

  // Resolves once no transaction is in flight (what the game queued meanwhile has gone too).
  function settled() {
    return inFlight ? new Promise((resolve) => waiters.push(resolve)) : Promise.resolve();
  }

  // A saved text of the life ('s:...' values), read without playing: the language a tab that
  // does not play speaks in. Null when there is none.
  async function savedText(key) {
    if (!(await database())) return null;
    return new Promise((resolve) => {
      try {
        const tx = db.transaction(['save'], 'readonly');
        const got = tx.objectStore('save').get(new TextEncoder().encode(key).buffer);
        got.onsuccess = () => {
          const text = got.result ? new TextDecoder().decode(got.result) : '';
          resolve(text.startsWith('s:') ? text.slice(2) : null);
        };
        got.onerror = () => resolve(null);
      } catch (e) { resolve(null); }
    });
  }

  // ---- One tab at a time ------------------------------------------------------------------

  // Gives whether the lock was granted; the lock is kept until `letGo`, and a lock stolen by
  // another tab is a life taken.
  function lock(options) {
    return new Promise((granted) => {
      locks.request(LOCK, options, (held) => {
        if (!held) { granted(false); return null; }
        granted(true);
        return new Promise((release) => { letGo = release; });
      }).catch(() => {
        granted(false);
        if (playing) lost();
      });
    });
  }

  // Without Web Locks (a page not served securely), a tab asks who plays and waits a moment.
  function anotherTabAnswers() {
    if (!channel) return Promise.resolve(false);
    return new Promise((resolve) => {
      const heard = (e) => { if (e.data && e.data.kind === 'playing') done(true); };
      const done = (answer) => { clearTimeout(timer); channel.removeEventListener('message', heard); resolve(answer); };
      const timer = setTimeout(() => done(false), ANSWER_MS);
      channel.addEventListener('message', heard);
      channel.postMessage({ kind: 'who' });
    });
  }

  function heardGivenUp(ms) {
    if (!channel) return Promise.resolve();
    return new Promise((resolve) => {
      const heard = (e) => { if (e.data && e.data.kind === 'released') done(); };
      const done = () => { clearTimeout(timer); channel.removeEventListener('message', heard); resolve(); };
      const timer = setTimeout(done, ms);
      channel.addEventListener('message', heard);
    });
  }

  // The page's first word: 'playing' once the life is claimed and loaded, or 'elsewhere' when
  // another tab plays it.
  async function join() {
    if (!(await database())) {
      await claimLife();
      return 'playing';
    }
    const free = locks ? await lock({ ifAvailable: true }) : !(await anotherTabAnswers());
    if (!free) return 'elsewhere';
    await claimLife();
    return 'playing';
  }

  // Asks the tab that plays for the life and waits until it has saved and let go (or takes it
  // from a tab that does not answer), then claims and loads it here.
  async function takeOver() {
    await database();
    if (channel) channel.postMessage({ kind: 'take' });
    if (locks) {
      const waiting = new AbortController();
      const timer = setTimeout(() => waiting.abort(), STEAL_AFTER_MS);
      const granted = await lock({ signal: waiting.signal });
      clearTimeout(timer);
      if (!granted) await lock({ steal: true });
    } else {
      await heardGivenUp(STEAL_AFTER_MS);
    }
    await claimLife();
  }

  function lost() {
    if (!playing) return;
    playing = false;
    if (letGo) { letGo(); letGo = null; }
    if (typeof api.onTaken === 'function') api.onTaken();
  }

  // Another tab asks for the life: this one stops playing first (onTaken), then lets go once
  // every change it made is on disk.
  let givingUp = false;
  async function giveUp() {
    if (givingUp) return;
    givingUp = true;
    if (typeof api.onTaken === 'function') api.onTaken();
    await settled();
    givingUp = false;
    playing = false;
    if (letGo) { letGo(); letGo = null; }
    if (channel) channel.postMessage({ kind: 'released' });
  }

  if (channel) {
    channel.onmessage = (e) => {
      const kind = e.data && e.data.kind;
      if (kind === 'who' && playing) channel.postMessage({ kind: 'playing' });
      else if (kind === 'take' && playing) giveUp();
    };
  }
})();
