// Lifelong's page renderer: mirrors the game's screen tree as plain DOM, sends the player's input
// back to the core and plays the synthesised sounds. The core decides everything; this only draws.
'use strict';
(() => {
  const doc = document;
  const OVERLAYS = new Set(['start', 'popup', 'loading', 'fatal', 'sheet', 'levelup', 'trip', 'break']);
  const DIALOGS = { popup: 'alertdialog', sheet: 'dialog', levelup: 'dialog', trip: 'dialog', break: 'dialog' };
  // The screen's landmarks are real elements, so assistive tools can jump between them: the need
  // bars stand beside the panels, and the start panel, shown alone over an inert screen, is a
  // region named by its title.
  const LANDMARKS = { topbar: 'header', bars: 'aside', panels: 'main', tabs: 'nav', start: 'section' };
  // Pictures that only decorate (the seasonal background) are not read out.
  const DECORATIONS = new Set(['background']);
  const ROLES = { title: 'heading' };
  // The overlays that close with a button of their own: Escape and the browser's back gesture
  // press that button (the last shown one of the overlay), so the game closes them.
  const CLOSABLE = new Set(['popup', 'sheet', 'levelup', 'trip', 'break']);
  const BASE_SIZE = 14; // the layout's text size that <size=N> is measured against

  let core = null;
  let sprites = { 1: '💵', 3: '➡️', 14: '💎' };
  // The page's own words (page/texts.json of the content), by key and language code.
  let pageTexts = {};
  let savedLang = ''; // the language of the saved life, for a tab that does not play it
  const recs = new Map(); // object id -> record
  let root = null;
  let mount = null;
  let pageLang = '';
  // Where the catalogues' English names may break (page/hyphens.json, made at build time from the
  // standard hyphenation patterns): "com-mu-ni-ca-tion ...", lower-cased.
  let hyphenPoints = {};
  let englishWords = null; // lower-case word -> its break points
  let shownPopup = null;
  let focusBeforePopup = null;
  let shownTop = null; // the overlay on top after the last turn, or null for the main screen
  const covering = new Set(); // records of covering objects (level locks), shown or hidden
  // Views opened over a panel (a person's card, the new-life choice) close with a button of the
  // "back" style among their children; each shown one remembers the control that opened it.
  const backViews = new Set();
  const openViews = new Map(); // shown view record -> the element that had the focus when it opened
  let coveredEls = new Set(); // the elements made inert by a shown covering sibling
  // The styles whose state the page reads back after a turn (the open panel, the current tab, the
  // chosen language and portrait), and their records, so a turn visits these and no others.
  const STATEFUL = new Set(['panels', 'tab', 'language', 'portrait', 'profile-button', 'switch']);
  const stateful = new Set();
  // Only these ops can show, hide or cover an object.
  const STRUCTURAL = new Set(['create', 'remove', 'active', 'covers']);
  // What is hidden is not drawn yet: the children of an object that is hidden when it is built
  // stay as the game sent them (`rec.later`, its node's own children array) until it is first
  // shown. Every object in such a subtree is kept here, id -> {node, owner: the array holding
  // it}, and the turn's ops update its node, so it is built with its latest state.
  const unbuilt = new Map();
  // Built objects whose children still wait; they are built in small slices while the page is
  // idle, so a panel is there before it is first opened and no task holds the page for long.
  const waiting = new Set();
  const SLICE_OBJECTS = 120; // at most this many objects a slice, whatever the idle time says
  let sliceCall = 0;
  // What is hidden is not redrawn either: a value op on a built object under a hidden one (a
  // market row of a closed panel) is held, the last of each kind, in `rec.held`, and applied
  // when the object is shown, so a step of the game writes nothing that no one sees.
  const HELD_OPS = new Set(['text', 'picture', 'color', 'rotation', 'chart', 'interactable', 'slider', 'options', 'input']);
  const holding = new Set(); // records with held ops

  // ---- Sound: Web Audio, synthesised once from page/sounds.json -----------------------------

  const audio = {
    ctx: null, recipes: null, buffers: new Map(), buses: new Map(), muted: new Map(),
    loops: new Map(), playing: new Map(),
  };

  function midiHz(m) { return 440 * Math.pow(2, (m - 69) / 12); }

  // A recipe is {wave, gain, attack?, lowpass?, length? (loops), notes: [[start, midi, duration,
  // volume = 1, glideTo = 0 (none), wave]]}; it is rendered offline into one buffer.
  async function renderRecipe(recipe, loop) {
    const rate = 22050;
    const notes = Array.isArray(recipe.notes) ? recipe.notes : [];
    const end = notes.reduce((m, n) => Math.max(m, (+n[0] || 0) + (+n[2] || 0)), 0) + 0.05;
    const length = loop && recipe.length > 0 ? +recipe.length : end;
    const total = Math.max(length, end);
    const off = new OfflineAudioContext(1, Math.ceil(total * rate), rate);
    const out = off.createGain();
    out.gain.value = Math.min(1, Math.max(0, +recipe.gain || 0.2));
    if (recipe.lowpass > 0) {
      const filter = off.createBiquadFilter();
      filter.frequency.value = +recipe.lowpass;
      out.connect(filter).connect(off.destination);
    } else {
      out.connect(off.destination);
    }
    const attack = Math.max(0.002, +recipe.attack || 0.005);
    for (const n of notes) {
      const t = +n[0] || 0, d = Math.max(0.02, +n[2] || 0.1), v = n[3] == null ? 1 : +n[3];
      const osc = off.createOscillator();
      osc.type = ['sine', 'square', 'sawtooth', 'triangle'].includes(n[5] || recipe.wave) ? (n[5] || recipe.wave) : 'sine';
      osc.frequency.setValueAtTime(midiHz(+n[1] || 69), t);
      if (n[4]) osc.frequency.exponentialRampToValueAtTime(midiHz(+n[4]), t + d);
      const env = off.createGain();
      env.gain.setValueAtTime(0, t);
      env.gain.linearRampToValueAtTime(v, t + Math.min(attack, d / 2));
      env.gain.exponentialRampToValueAtTime(0.0001, t + d);
      osc.connect(env).connect(out);
      osc.start(t);
      osc.stop(t + d + 0.02);
    }
    const rendered = await off.startRendering();
    if (!loop || total <= length) return rendered;
    // Fold the ringing tail back onto the start so the loop joins without a gap.
    const size = Math.ceil(length * rate);
    const buffer = new AudioBuffer({ length: size, sampleRate: rate, numberOfChannels: 1 });
    const src = rendered.getChannelData(0), dst = buffer.getChannelData(0);
    for (let i = 0; i < src.length; i++) dst[i % size] += src[i];
    return buffer;
  }

  function bus(source) {
    let gain = audio.buses.get(source);
    if (!gain) {
      gain = audio.ctx.createGain();
      gain.gain.value = audio.muted.get(source) ? 0 : 1;
      gain.connect(audio.ctx.destination);
      audio.buses.set(source, gain);
    }
    return gain;
  }

  function unlockAudio() {
    if (audio.ctx) {
      if (audio.ctx.state === 'suspended') audio.ctx.resume().catch(() => {});
      return;
    }
    const Ctx = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Ctx || navigator.userActivation?.hasBeenActive === false) return;
    try {
      audio.ctx = new Ctx();
      audio.ctx.resume().catch(() => {});
    } catch (e) {
      console.warn('Lifelong: no sound', e);
      return;
    }
    loadSounds();
  }

  // Runs once both the first touch and the core have come.
  async function loadSounds() {
    if (!audio.ctx || !core || audio.recipes) return;
    const recipes = (audio.recipes = parseJson(core.content('page/sounds.json')) || {});
    const jobs = [];
    for (const [group, loop] of [['clips', false], ['loops', true]]) {
      for (const [name, recipe] of Object.entries(recipes[group] || {})) {
        jobs.push(renderRecipe(recipe, loop).then((b) => audio.buffers.set(name, b), (e) => console.warn('Lifelong: sound', name, e)));
        // Setting up a recipe's notes is the page's own work: one recipe a task, so the first
        // touch does not hold the page.
        await new Promise((resolve) => setTimeout(resolve, 0));
      }
    }
    await Promise.all(jobs);
    for (const source of audio.loops.keys()) startLoopNow(source);
  }

  function startLoopNow(source) {
    const clip = audio.loops.get(source);
    const current = audio.playing.get(source);
    if (current && current.clip === clip) return;
    stopLoop(source);
    const buffer = audio.buffers.get(clip);
    if (!audio.ctx || !buffer || audio.muted.get(source)) return;
    const node = audio.ctx.createBufferSource();
    node.buffer = buffer;
    node.loop = true;
    node.connect(bus(source));
    node.start();
    audio.playing.set(source, { clip, node });
  }

  function stopLoop(source) {
    const current = audio.playing.get(source);
    if (!current) return;
    try { current.node.stop(); } catch (e) { /* already stopped */ }
    current.node.disconnect();
    audio.playing.delete(source);
  }

  // Browsers let sound start only from the player's own touch or key; on touch screens that is
  // the end of the tap, so the later events of a tap try again.
  for (const type of ['pointerdown', 'keydown', 'pointerup', 'touchend', 'click']) {
    doc.addEventListener(type, unlockAudio, { capture: true, passive: true });
  }

  // ---- Calls from the core ---------------------------------------------------------------

  let notice = null;
  let noticeShown = false;

  // A text of the page's own in the player's language: the game's once it has spoken, else the
  // saved life's, else the device's.
  function pageText(key) {
    const texts = (pageTexts && pageTexts[key]) || {};
    const lang = pageLang || savedLang || (navigator.language || 'en').slice(0, 2).toLowerCase();
    return texts[lang] || texts.en || '';
  }

  globalThis.lifelongHost = {
    playOnce(source, clip) {
      const buffer = audio.buffers.get(clip);
      if (!audio.ctx || audio.ctx.state !== 'running' || !buffer || audio.muted.get(source)) return;
      const node = audio.ctx.createBufferSource();
      node.buffer = buffer;
      node.connect(bus(source));
      node.onended = () => node.disconnect();
      node.start();
    },
    startLoop(source, clip) {
      audio.loops.set(source, clip);
      if (audio.ctx) startLoopNow(source);
    },
    setMuted(source, muted) {
      audio.muted.set(source, !!muted);
      if (!audio.ctx) return;
      bus(source).gain.value = muted ? 0 : 1;
      if (muted) stopLoop(source);
      else if (audio.loops.has(source)) startLoopNow(source);
    },
    log(level, text) {
      (level === 'error' ? console.error : level === 'warning' ? console.warn : console.info)('Lifelong:', text);
    },
    // Shown once while saving does not work (the player may close it); a save that goes through
    // afterwards takes it away, and a later refusal shows it again.
    storageRefused() {
      if (noticeShown) return;
      noticeShown = true;
      notice = el('div', 'notice');
      notice.setAttribute('role', 'status');
      const text = el('span', 'notice-text');
      text.textContent = pageText('storageRefused');
      const close = el('button', 'notice-close');
      close.type = 'button';
      close.textContent = pageText('storageRefusedOk');
      const shown = notice;
      close.addEventListener('click', () => shown.remove());
      notice.append(text, close);
      (mount || doc.body).append(notice);
    },
    storageSaved() {
      noticeShown = false;
      if (notice) notice.remove();
      notice = null;
    },
  };

  // ---- Building elements ----------------------------------------------------------------

  function el(tag, cls) {
    const e = doc.createElement(tag);
    if (cls) e.className = cls;
    return e;
  }

  function parseJson(text) {
    if (!text) return null;
    try { return JSON.parse(text); } catch (e) { console.warn('Lifelong: bad JSON from the core', e); return null; }
  }

  function humanize(name, style) {
    let words = String(name).replace(/([a-z])([A-Z])/g, '$1 $2').replace(/[_-]+/g, ' ').trim();
    if (/^\d+$/.test(words) && style) words = style.replace(/[-_]/g, ' ') + ' ' + words;
    return words.charAt(0).toUpperCase() + words.slice(1).toLowerCase();
  }

  function hasLabel(node) {
    return !!node.label || (node.children || []).some(hasLabel);
  }

  // `inSlice`: built in an idle slice, under something hidden; its children wait for a later slice.
  function build(node, parent, inButton, inSlice = false) {
    const isButton = !!node.button;
    const only = (w) => !node.children?.length && !isButton && !node.slider && !node.dropdown && !node.input &&
      ['label', 'image'].every((k) => k === w || !node[k]);
    const tag = isButton ? 'button' : (inButton || (only('image') && node.image)) ? 'span' : LANDMARKS[node.style] || 'div';
    const e = el(tag);
    const rec = { id: node.id, name: node.name || '', style: node.style || '', el: e, parent, kids: [], later: null };
    rec.inButton = inButton || isButton;
    recs.set(node.id, rec);
    unbuilt.delete(node.id);
    e.dataset.name = rec.name;
    if (rec.style) e.classList.add('s-' + rec.style);
    if (ROLES[rec.style]) e.setAttribute('role', ROLES[rec.style]);
    // The page's own title heads the top bar, so it too sits in a landmark.
    if (tag === 'header') { const title = doc.querySelector('h1.vh'); if (title) e.append(title); }
    if (rec.style === 'title') e.setAttribute('aria-level', '2');
    if (node.active === false) e.hidden = true;
    if (node.covers) covering.add(rec);
    if (STATEFUL.has(rec.style)) stateful.add(rec);
    // A language's button says its name in that language.
    if (rec.style === 'language') {
      const code = Object.keys(pageTexts.language || {}).find((c) => rec.name === 'Language' + pageTexts.language[c]);
      if (code) e.lang = code;
    }
    if (rec.style === 'panels') e.addEventListener('scroll', () => { rec.scrolled = e.scrollTop > 0; }, { passive: true });

    if (node.image) {
      rec.pic = only('image') ? e : e.appendChild(el('span', 'pic'));
      rec.picture = '';
      rec.color = '#FFFFFFFF';
      if (isButton || inButton || DECORATIONS.has(rec.style)) rec.pic.setAttribute('aria-hidden', 'true');
      setPicture(rec, node.image.picture || '');
      setColor(rec, node.image.color || '#FFFFFFFF');
      setRotation(rec, node.image.rotation);
    }
    if (node.chart) buildChart(rec, node.chart);
    if (node.label) {
      rec.rich = !!node.label.rich;
      rec.text = only('label') ? e : e.appendChild(el('span', 'text'));
      setText(rec, node.label.text || '');
    }
    if (isButton) {
      e.type = 'button';
      e.disabled = node.button.interactable === false;
      if (!hasLabel(node)) e.setAttribute('aria-label', humanize(rec.name, rec.style));
      e.addEventListener('click', () => {
        if (e.disabled) return;
        pressedPlace = placeOf(rec);
        sendInput(() => core.click(rec.id));
      });
    }
    if (node.slider) {
      rec.bar = e.appendChild(el('span', 'track'));
      rec.bar.setAttribute('aria-hidden', 'true');
      rec.bar.appendChild(el('span', 'fill'));
      e.setAttribute('role', 'progressbar');
      e.setAttribute('aria-valuemin', '0');
      setSlider(rec, node.slider.value, node.slider.max);
    }
    if (node.dropdown) buildSelect(rec, node.dropdown);
    if (node.input) buildInput(rec, node.input);
    if (node.animator) e.dataset.state = node.animator.state || '';
    if (DIALOGS[rec.style]) {
      e.setAttribute('role', DIALOGS[rec.style]);
      e.setAttribute('aria-modal', 'true');
      e.tabIndex = -1;
    }
    if (rec.style === 'toast') {
      e.setAttribute('role', 'status');
      e.setAttribute('aria-live', 'polite');
    }

    const children = Array.isArray(node.children) ? node.children : [];
    if (node.later > 0 && !children.length) {
      // The game left a hidden subtree out of the turn: its children are asked for when they
      // are wanted, as they are then (lifelong_children), and built as below.
      rec.later = [];
      rec.asking = true;
      waiting.add(rec);
    } else if (children.length && (inSlice || (node.active === false && !small(node)))) {
      rec.later = children;
      // Children kept already (under a hidden object, now built a level at a time) keep their place.
      if (unbuilt.get(children[0]?.id)?.owner !== children) keepUnbuilt(children);
      waiting.add(rec);
    } else {
      buildKids(rec, children);
    }
    return rec;
  }

  // A hidden subtree of a few objects (a pop-up, the loading hints) costs less to build at once
  // than to keep for later.
  const SMALL_SUBTREE = 64;
  function small(node) {
    let left = SMALL_SUBTREE;
    const count = (n) => {
      for (const child of Array.isArray(n.children) ? n.children : []) {
        if (--left < 0 || (child && typeof child === 'object' && !count(child))) return false;
      }
      return true;
    };
    return count(node);
  }

  function buildKids(rec, children) {
    const frag = doc.createDocumentFragment();
    for (const child of children) {
      const kid = build(child, rec, rec.inButton);
      rec.kids.push(kid);
      frag.appendChild(kid.el);
    }
    rec.el.appendChild(frag);
    if (rec.kids.some((k) => k.style === 'back')) backViews.add(rec);
    linkNames(rec);
  }

  // An object with children not built yet builds them (the rest of them) when it is shown.
  function buildLater(rec) {
    if (!rec.later) return;
    if (rec.asking) askKids(rec);
    while (rec.later.length) buildNextKid(rec, false);
    finishKids(rec);
  }

  // An object shown: what a slice left waiting under it is built now, where nothing hides it.
  function buildShown(rec) {
    buildLater(rec);
    for (const other of [...waiting]) {
      let at = other;
      while (at && at !== rec && !at.el.hidden) at = at.parent;
      if (at === rec && recs.get(other.id) === other) buildLater(other);
    }
  }

  // `rec.later` is the array its waiting children are kept in: built from its front, so what
  // is left keeps its place in the index of the unbuilt.
  function buildNextKid(rec, inSlice) {
    const kid = build(rec.later.shift(), rec, rec.inButton, inSlice);
    rec.kids.push(kid);
    rec.el.appendChild(kid.el);
  }

  // The children the game left out of its turn, kept like those of a hidden object.
  function askKids(rec) {
    rec.asking = false;
    const kids = parseJson(core.children(rec.id));
    rec.later = Array.isArray(kids) ? kids.filter((kid) => kid && typeof kid === 'object') : [];
    keepUnbuilt(rec.later);
  }

  function finishKids(rec) {
    rec.later = null;
    waiting.delete(rec);
    if (rec.kids.some((k) => k.style === 'back')) backViews.add(rec);
    linkNames(rec);
  }

  function scheduleSlice() {
    if (sliceCall || !waiting.size) return;
    const idle = globalThis.requestIdleCallback || ((f) => setTimeout(() => f({ timeRemaining: () => 8 }), 30));
    sliceCall = idle(buildSlice, { timeout: 2000 });
  }

  function buildSlice(deadline) {
    sliceCall = 0;
    let built = 0;
    for (const rec of waiting) {
      if (recs.get(rec.id) !== rec || !rec.later) { waiting.delete(rec); continue; }
      if (rec.asking) {
        askKids(rec);
        built++;
      }
      while (rec.later.length && built < SLICE_OBJECTS && (built === 0 || deadline.timeRemaining() > 4)) {
        buildNextKid(rec, true);
        built++;
      }
      if (!rec.later.length) finishKids(rec);
      if (built >= SLICE_OBJECTS || deadline.timeRemaining() <= 4) break;
    }
    scheduleSlice();
  }

  function keepUnbuilt(nodes) {
    for (const node of nodes) {
      if (!node || typeof node !== 'object') continue;
      unbuilt.set(node.id, { node, owner: nodes });
      if (Array.isArray(node.children)) keepUnbuilt(node.children);
    }
  }

  function dropUnbuilt(nodes) {
    for (const node of nodes) {
      if (!node || typeof node !== 'object') continue;
      unbuilt.delete(node.id);
      if (Array.isArray(node.children)) dropUnbuilt(node.children);
    }
  }

  // Tie labels to the controls, bars and dialogs they name, for screen readers.
  function linkNames(rec) {
    const idOf = (r) => (r.el.id = r.el.id || 'o' + r.id);
    if (rec.bar) {
      const name = rec.kids.find((k) => k.text && k.style !== 'bar-value');
      if (name) rec.el.setAttribute('aria-labelledby', idOf(name));
    }
    if (rec.style === 'start') {
      const title = rec.kids.find((k) => k.style === 'title');
      if (title) rec.el.setAttribute('aria-labelledby', idOf(title));
    }
    if (DIALOGS[rec.style]) {
      const head = rec.kids.find((k) => k.style === 'popup-header') || rec.kids.find((k) => k.style === 'title');
      const msg = rec.kids.find((k) => k.style === 'popup-message') || rec.kids.find((k) => k.style === 'hint');
      if (head) rec.el.setAttribute('aria-labelledby', idOf(head));
      if (msg) rec.el.setAttribute('aria-describedby', idOf(msg));
    }
    rec.kids.forEach((kid, i) => {
      const prev = rec.kids[i - 1];
      if (!prev || !prev.text || prev.kids.length) return;
      if (kid.control) kid.control.setAttribute('aria-labelledby', idOf(prev));
      else if (kid.style === 'switch') kid.el.setAttribute('aria-labelledby', idOf(prev));
    });
  }

  function buildSelect(rec, dropdown) {
    const select = el('select');
    rec.control = select;
    rec.el.classList.add('w-select');
    rec.el.appendChild(select);
    setOptions(rec, dropdown.options || [], dropdown.selected || 0);
    select.addEventListener('change', () => sendInput(() => core.select(rec.id, select.selectedIndex)));
  }

  // A line chart as SVG made element by element: one polyline stretched over a fixed box.
  const SVG_NS = 'http://www.w3.org/2000/svg';
  function buildChart(rec, chart) {
    const svg = doc.createElementNS(SVG_NS, 'svg');
    svg.setAttribute('viewBox', '0 0 1000 320');
    svg.setAttribute('preserveAspectRatio', 'none');
    svg.setAttribute('aria-hidden', 'true');
    svg.setAttribute('focusable', 'false');
    rec.line = doc.createElementNS(SVG_NS, 'polyline');
    rec.line.setAttribute('vector-effect', 'non-scaling-stroke');
    rec.marks = doc.createElementNS(SVG_NS, 'g');
    rec.marks.setAttribute('class', 'chart-marks');
    svg.appendChild(rec.marks);
    svg.appendChild(rec.line);
    rec.el.classList.add('w-chart');
    rec.el.appendChild(svg);
    setChart(rec, chart.points);
    setChartMarks(rec, chart.marks);
  }

  // A mark is a thin line across the chart at its place (0 the first point, 1 the last).
  function setChartMarks(rec, marks) {
    const places = Array.isArray(marks) ? marks.filter((v) => typeof v === 'number' && v >= 0 && v <= 1) : [];
    if (!places.length && !rec.marks.firstChild) return;  // a market's chart: nothing to redo each step
    const lines = places.map((v) => {
      const line = doc.createElementNS(SVG_NS, 'line');
      const x = String(Math.round(v * 1000));
      line.setAttribute('x1', x);
      line.setAttribute('x2', x);
      line.setAttribute('y1', '0');
      line.setAttribute('y2', '320');
      line.setAttribute('vector-effect', 'non-scaling-stroke');
      return line;
    });
    rec.marks.replaceChildren(...lines);
  }

  function buildInput(rec, input) {
    const box = el('input');
    rec.control = box;
    rec.sent = input.text || '';
    box.type = 'text';
    // A traded amount is a whole number: phones offer their digit keys.
    if (rec.style === 'amount') box.inputMode = 'numeric';
    // Promo codes are written in capitals: the phone's keyboard offers them.
    if (rec.style === 'promo-code') box.autocapitalize = 'characters';
    // The game cuts what it is sent to the field's limit too; the box stops the typing there.
    box.maxLength = input.characterLimit || 40;
    box.autocomplete = 'off';
    box.spellcheck = false;
    box.enterKeyHint = 'done';
    box.value = rec.sent;
    if (input.placeholder) box.placeholder = input.placeholder;
    rec.el.classList.add('w-input');
    rec.el.appendChild(box);
    const send = () => {
      rec.sent = box.value;
      sendInput(() => core.endEdit(rec.id, box.value));
    };
    box.addEventListener('change', () => { if (box.value !== rec.sent) send(); });
    box.addEventListener('keydown', (ev) => {
      if (ev.key === 'Enter' && !ev.isComposing) { ev.preventDefault(); send(); }
    });
  }

  // ---- Widget values --------------------------------------------------------------------

  function setPicture(rec, picture) {
    rec.picture = picture;
    rec.pic.textContent = picture;
    if (picture) {
      if (!rec.pic.hasAttribute('aria-hidden')) {
        rec.pic.setAttribute('role', 'img');
        rec.pic.setAttribute('aria-label', picture);
      }
    } else {
      rec.pic.removeAttribute('role');
      rec.pic.removeAttribute('aria-label');
    }
    if (rec.pic !== rec.el) rec.pic.hidden = !picture;
    setColor(rec, rec.color);
  }

  function turnOf(value) {
    return Number.isFinite(+value) ? +value % 360 : 0;
  }

  function setRotation(rec, value) {
    const deg = (rec.rotation = turnOf(value));
    rec.pic.style.rotate = deg ? deg + 'deg' : '';
    rec.pic.toggleAttribute('data-turned', !!deg);
  }

  // Oldest point on the left, the lowest and highest prices at the bottom and top, in whole units
  // of the chart's box; the chart says whether its last point is above its first.
  function setChart(rec, points) {
    const values = Array.isArray(points) ? points.filter((v) => typeof v === 'number' && Number.isFinite(v)) : [];
    let low = Infinity, high = -Infinity;
    for (const v of values) { if (v < low) low = v; if (v > high) high = v; }
    const span = high - low || 1;
    const y = (v) => 310 - Math.round(((v - low) / span) * 300);
    let text = '';
    if (values.length === 1) text = '0,' + y(values[0]) + ' 1000,' + y(values[0]);
    for (let i = 0; values.length > 1 && i < values.length; i++) {
      text += (i ? ' ' : '') + Math.round((i * 1000) / (values.length - 1)) + ',' + y(values[i]);
    }
    const trend = values.length < 2 ? null : values[values.length - 1] >= values[0] ? 'up' : 'down';
    setAttribute(rec.line, 'points', text);
    setAttribute(rec.el, 'data-trend', trend);
  }

  function cssColor(value) {
    return /^#[0-9a-f]{6}([0-9a-f]{2})?$/i.test(value) ? value : '#FFFFFFFF';
  }

  // An empty picture shows its colour as the object's background (pop-up headers, portraits);
  // a picture with a colour other than white gets that colour as a tint (the selected tab).
  function setColor(rec, value) {
    const color = (rec.color = cssColor(value));
    const s = rec.el.style;
    const white = /^#ffffff(ff)?$/i.test(color);
    const fill = !rec.picture;
    if (fill) {
      s.backgroundColor = color;
      s.setProperty('--fg', textOn(color));
    } else {
      s.removeProperty('background-color');
      s.removeProperty('--fg');
    }
    if (!fill && !white) s.setProperty('--tint', color);
    else s.removeProperty('--tint');
    rec.el.toggleAttribute('data-fill', fill && !white);
    rec.el.toggleAttribute('data-tint', !fill && !white);
  }

  // White or the page's dark ink, whichever stands out more on a filled colour.
  const DARK_INK = '#1F1B3A';
  function textOn(hex) {
    const l = luminance(hex) + 0.05;
    return 1.05 / l >= l / (luminance(DARK_INK) + 0.05) ? '#FFFFFF' : DARK_INK;
  }

  function luminance(hex) {
    const c = [1, 3, 5].map((i) => {
      const v = parseInt(hex.slice(i, i + 2), 16) / 255;
      return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
    });
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  }

  // The game's text colours are drawn on the page's light cards: one too light to read there
  // (below 4.5:1 on white) is darkened, keeping its hue, until it reads.
  function readableColor(hex) {
    const toHex = (rgb) => '#' + rgb.map((v) => v.toString(16).padStart(2, '0')).join('');
    let rgb = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
    for (let step = 0; step < 20 && 1.05 / (luminance(toHex(rgb)) + 0.05) < 4.5; step++) {
      rgb = rgb.map((v) => Math.floor(v * 0.9));
    }
    return toHex(rgb) + hex.slice(7);
  }

  // Browsers on Linux ship no hyphenation dictionaries, so long words carry soft hyphens where
  // they may break: the build puts them in the texts and translations; the catalogues' English
  // names are also their entries' keys, so the page puts theirs in as it shows them, in every
  // language (a coin's or a destination's name is never translated).
  const LONG_WORD = /[\p{L}\p{M}]{5,}/gu;
  function englishBreaks() {
    if (englishWords) return englishWords;
    englishWords = new Map();
    for (const marked of String(hyphenPoints.en || '').split(' ')) {
      const points = [];
      let plain = '';
      for (const part of marked.split('-')) {
        if (plain) points.push(plain.length);
        plain += part;
      }
      if (points.length) englishWords.set(plain, points);
    }
    return englishWords;
  }

  function hyphenate(text) {
    const words = englishBreaks();
    if (!words.size) return text;
    return text.replace(LONG_WORD, (word) => {
      const lower = word.toLowerCase();
      const points = lower.length === word.length ? words.get(lower) : null;
      if (!points) return word;
      let out = '', at = 0;
      for (const point of points) { out += word.slice(at, point) + '\u00AD'; at = point; }
      return out + word.slice(at);
    });
  }

  function setText(rec, text) {
    if (!rec.text) return;
    rec.value = String(text);
    if (!rec.rich) rec.text.textContent = hyphenate(rec.value);
    else if (!setIconAndWords(rec)) rec.text.replaceChildren(richText(rec.value));
  }

  // A price ("<sprite=1> 1,524") that changes only its words keeps its icon and its text node,
  // so a market step rebuilds no elements.
  const ICON_AND_WORDS = /^<sprite=(\d+)>([^<]*)$/;
  function setIconAndWords(rec) {
    const m = ICON_AND_WORDS.exec(rec.value);
    const [icon, words] = rec.text.childNodes.length === 2 ? rec.text.childNodes : [];
    if (!m || !words || words.nodeType !== Node.TEXT_NODE || icon.className !== 'sprite' || icon.dataset.sprite !== m[1]) return false;
    const shown = hyphenate(m[2]);
    if (words.data !== shown) words.data = shown;
    return true;
  }

  const TAG = /<b>|<\/b>|<size=(\d+(?:\.\d+)?)>|<\/size>|<color=(#[0-9a-fA-F]{6}(?:[0-9a-fA-F]{2})?)>|<\/color>|<sprite=(\d+)>/g;

  // Exactly the game's tags become elements; anything else stays literal text.
  function richText(text) {
    const frag = doc.createDocumentFragment();
    const stack = [{ tag: '', node: frag, size: BASE_SIZE }];
    const top = () => stack[stack.length - 1];
    const literal = (s) => { if (s) top().node.appendChild(doc.createTextNode(hyphenate(s))); };
    let last = 0;
    for (const m of text.matchAll(TAG)) {
      literal(text.slice(last, m.index));
      last = m.index + m[0].length;
      const token = m[0];
      if (token === '<b>') {
        push('b', el('strong'), top().size);
      } else if (m[1] !== undefined) {
        const size = Math.min(200, Math.max(1, +m[1]));
        const span = el('span', 'rt-size');
        // Smaller, but never too small to read.
        span.style.fontSize = `max(12px, ${+Math.max(0.75, size / top().size).toFixed(3)}em)`;
        push('size', span, size);
      } else if (m[2] !== undefined) {
        const span = el('span', 'rt-color');
        span.style.color = readableColor(m[2]);
        push('color', span, top().size);
      } else if (m[3] !== undefined) {
        const icon = sprites[m[3]];
        if (icon) {
          const span = el('span', 'sprite');
          span.dataset.sprite = m[3];
          span.textContent = icon;
          top().node.appendChild(span);
        } else {
          literal(token);
        }
      } else {
        const tag = token.slice(2, -1);
        const at = stack.map((s) => s.tag).lastIndexOf(tag);
        if (at > 0) stack.length = at;
        else literal(token);
      }
    }
    literal(text.slice(last));
    return frag;

    function push(tag, node, size) {
      top().node.appendChild(node);
      stack.push({ tag, node, size });
    }
  }

  function setSlider(rec, value, max) {
    const v = Number.isFinite(+value) ? +value : 0;
    const m = Number.isFinite(+max) && +max > 0 ? +max : 1;
    setAttribute(rec.el, 'aria-valuenow', String(v));
    setAttribute(rec.el, 'aria-valuemax', String(m));
    const part = Math.min(1, Math.max(0, v / m));
    if (rec.part === part) return;
    rec.part = part;
    rec.el.style.setProperty('--value', String(part));
    rec.el.toggleAttribute('data-low', part < 0.25);
  }

  function setOptions(rec, options, selected) {
    const select = rec.control;
    const list = options.map(String);
    const same = list.length === select.options.length && list.every((t, i) => select.options[i].text === t);
    if (!same) {
      const frag = doc.createDocumentFragment();
      for (const text of list) {
        const option = el('option');
        option.textContent = text;
        frag.appendChild(option);
      }
      select.replaceChildren(frag);
    }
    select.selectedIndex = Math.min(Math.max(0, selected | 0), list.length - 1);
  }

  // ---- Change ops -----------------------------------------------------------------------

  function forget(rec) {
    recs.delete(rec.id);
    covering.delete(rec);
    stateful.delete(rec);
    backViews.delete(rec);
    openViews.delete(rec);
    if (rec.later) dropUnbuilt(rec.later);
    waiting.delete(rec);
    holding.delete(rec);
    rec.kids.forEach(forget);
    if (rec === shownPopup) shownPopup = null;
  }

  const OPS = {
    create(c) {
      if (!c.node || typeof c.node !== 'object') return;
      if (c.parent === 0) {
        for (const r of recs.values()) if (r.el === doc.activeElement) r.el.blur();
        recs.clear();
        unbuilt.clear();
        waiting.clear();
        holding.clear();
        covering.clear();
        stateful.clear();
        backViews.clear();
        openViews.clear();
        coveredEls = new Set();
        shownPopup = null;
        shownTop = null;
        root = build(c.node, null, false);
        mount.querySelector(':scope > .root')?.remove();
        root.el.classList.add('root');
        mount.prepend(root.el);
        return;
      }
      if (recs.has(c.node.id) || unbuilt.has(c.node.id)) OPS.remove({ id: c.node.id });
      const parent = recs.get(c.parent);
      // Under children the game left out: they come, this one with them, when they are asked for.
      if (parent?.asking || unbuilt.get(c.parent)?.node.later > 0) return;
      const index = Math.max(0, c.index | 0);
      const siblings = parent ? (parent.later && index >= parent.kids.length ? parent.later : null)
        : childrenOf(unbuilt.get(c.parent)?.node);
      if (siblings) {
        // Under something not built yet: the node waits with its siblings.
        const at = parent ? index - parent.kids.length : index;
        siblings.splice(Math.min(at, siblings.length), 0, c.node);
        keepUnbuilt([c.node]);
        unbuilt.get(c.node.id).owner = siblings;
        return;
      }
      if (!parent) return;
      const rec = build(c.node, parent, parent.inButton);
      const at = Math.min(index, parent.kids.length);
      const next = parent.kids[at];
      parent.el.insertBefore(rec.el, next ? next.el : null);
      parent.kids.splice(at, 0, rec);
      if (!parent.later) linkNames(parent);
    },
    remove(c) {
      const kept = unbuilt.get(c.id);
      if (kept) {
        const at = kept.owner.indexOf(kept.node);
        if (at >= 0) kept.owner.splice(at, 1);
        dropUnbuilt([kept.node]);
        return;
      }
      const rec = recs.get(c.id);
      if (!rec) return;
      rec.el.remove();
      if (rec.parent) rec.parent.kids.splice(rec.parent.kids.indexOf(rec), 1);
      if (rec === root) root = null;
      forget(rec);
    },
    active(c, rec) {
      if (c.value) buildShown(rec);
      if (rec.el.hidden !== !c.value) rec.el.hidden = !c.value;
      if (c.value && holding.size) applyHeld();
    },
    covers(c, rec) { if (c.value) covering.add(rec); else covering.delete(rec); },
    // A value the element shows already is not written again: an unchanged turn writes nothing.
    text(c, rec) { if (rec.text && String(c.value ?? '') !== rec.value) setText(rec, c.value ?? ''); },
    picture(c, rec) { if (rec.pic && String(c.value ?? '') !== rec.picture) setPicture(rec, String(c.value ?? '')); },
    color(c, rec) { if (rec.pic && cssColor(String(c.value ?? '')) !== rec.color) setColor(rec, String(c.value ?? '')); },
    rotation(c, rec) { if (rec.pic && turnOf(c.value) !== rec.rotation) setRotation(rec, c.value); },
    chart(c, rec) { if (rec.line) { setChart(rec, c.points); setChartMarks(rec, c.marks); } },
    interactable(c, rec) { if (rec.el.tagName === 'BUTTON' && rec.el.disabled !== !c.value) rec.el.disabled = !c.value; },
    slider(c, rec) { if (rec.bar) setSlider(rec, c.value, c.max); },
    options(c, rec) { if (rec.control?.tagName === 'SELECT') setOptions(rec, c.options || [], c.selected); },
    input(c, rec) {
      if (rec.control?.tagName !== 'INPUT') return;
      rec.sent = String(c.value ?? '');
      if (rec.control.value !== rec.sent) rec.control.value = rec.sent;
    },
    animator(c, rec) {
      rec.el.dataset.state = c.state || '';
      // Each play flips data-play, so a style can restart a state played again (a second roll
      // of the dice) by naming one of two equal keyframes, with no forced layout.
      rec.el.dataset.play = rec.el.dataset.play === '1' ? '2' : '1';
      if (c.trigger) rec.el.dataset.trigger = c.trigger;
      else delete rec.el.dataset.trigger;
    },
  };

  function childrenOf(node) {
    if (!node) return null;
    if (!Array.isArray(node.children)) node.children = [];
    return node.children;
  }

  // The same ops on an object not built yet write its node, as the game would have sent it.
  const NODE_OPS = {
    active(c, n) { n.active = !!c.value; },
    covers(c, n) { n.covers = !!c.value; },
    text(c, n) { if (n.label) n.label.text = c.value ?? ''; },
    picture(c, n) { if (n.image) n.image.picture = String(c.value ?? ''); },
    color(c, n) { if (n.image) n.image.color = String(c.value ?? ''); },
    rotation(c, n) { if (n.image) n.image.rotation = c.value; },
    chart(c, n) { if (n.chart) { n.chart.points = c.points; n.chart.marks = c.marks; } },
    interactable(c, n) { if (n.button) n.button.interactable = !!c.value; },
    slider(c, n) { if (n.slider) n.slider = { value: c.value, max: c.max }; },
    options(c, n) { if (n.dropdown) n.dropdown = { options: c.options || [], selected: c.selected }; },
    input(c, n) { if (n.input) n.input.text = String(c.value ?? ''); },
    animator(c, n) { if (n.animator) n.animator.state = c.state || ''; },
  };

  function applyChange(c) {
    const op = OPS[c && c.op];
    if (!op) return;
    if (c.op === 'create' || c.op === 'remove') return op(c);
    const rec = recs.get(c.id);
    if (rec && HELD_OPS.has(c.op) && hiddenAt(rec)) {
      (rec.held ||= new Map()).set(c.op, c);
      holding.add(rec);
      return;
    }
    if (rec) return op(c, rec);
    const kept = unbuilt.get(c.id);
    if (kept && NODE_OPS[c.op]) NODE_OPS[c.op](c, kept.node);
  }

  // Whether the object or one above it is hidden.
  function hiddenAt(rec) {
    for (let at = rec; at; at = at.parent) if (at.el.hidden) return true;
    return false;
  }

  // Something was shown: the held ops of whatever is no longer hidden are applied, in the order
  // of their kinds as they came.
  function applyHeld() {
    for (const rec of holding) {
      if (hiddenAt(rec)) continue;
      holding.delete(rec);
      const held = rec.held;
      rec.held = null;
      for (const c of held.values()) {
        try { OPS[c.op](c, rec); } catch (e) { console.error('Lifelong: could not apply', c, e); }
      }
    }
  }

  // ---- After a turn: overlays, dialogs, selections, page language -------------------------

  // A shown covering object makes its siblings (and all under them) inert, so neither a tap nor
  // the keyboard reaches what it covers; the core refuses such input too.
  function applyCovers() {
    const now = new Set();
    for (const cover of covering) {
      if (cover.el.hidden || !cover.parent) continue;
      for (const kid of cover.parent.kids) if (kid !== cover) now.add(kid.el);
    }
    for (const e of coveredEls) if (!now.has(e)) e.inert = false;
    for (const e of now) if (!e.inert) e.inert = true;
    coveredEls = now;
  }

  // Writes an attribute only when it changes (null removes it), so a turn elsewhere leaves
  // these elements untouched.
  function setAttribute(e, name, value) {
    if (e.getAttribute(name) === value) return;
    if (value === null) e.removeAttribute(name);
    else e.setAttribute(name, value);
  }

  // `structural`: the turn showed, hid, covered, added or removed something; otherwise the overlays,
  // covers and focus stay as they were.
  function afterTurn(structural) {
    if (!root) return;
    if (structural) afterStructuralTurn();
    for (const rec of stateful) {
      if (rec.style === 'panels') {
        // A newly shown panel starts at its top. Writing scrollTop lays the page out there and
        // then, so it is written only when the panels were scrolled (seen from scroll events).
        const shown = rec.kids.find((k) => !k.el.hidden) || null;
        if (rec.shown !== undefined && shown !== rec.shown && rec.scrolled) {
          rec.el.scrollTop = 0;
          rec.scrolled = false;
        }
        rec.shown = shown;
      } else if (hiddenAt(rec)) {
        // A hidden control's state is written when it is shown (a turn that shows is structural).
        continue;
      } else if (rec.style === 'tab' || rec.style === 'profile-button') {
        setAttribute(rec.el, 'aria-current', rec.el.querySelector('[data-tint]') ? 'page' : null);
      } else if (rec.style === 'language') {
        setAttribute(rec.el, 'aria-pressed', String(!!rec.el.querySelector('.s-tick:not([hidden])')));
      } else if (rec.style === 'portrait') {
        setAttribute(rec.el, 'aria-pressed', String(rec.el.hasAttribute('data-fill') || rec.el.hasAttribute('data-tint')));
      } else if (rec.style === 'switch') {
        // The game captions a sound switch with its word for "on" in the player's language.
        setAttribute(rec.el, 'aria-pressed', String(switchOnWords().has(rec.el.textContent.trim())));
      }
    }
  }

  function afterStructuralTurn() {
    applyCovers();
    let top = null;
    for (const kid of root.kids) if (!kid.el.hidden && OVERLAYS.has(kid.style)) top = kid;
    for (const kid of root.kids) {
      const inert = (!!top && kid !== top) || coveredEls.has(kid.el);
      if (kid.el.inert !== inert) kid.el.inert = inert;
    }
    setAttribute(root.el, 'aria-busy', top && top.style === 'loading' ? 'true' : null);

    // A dialog that opens takes the focus (its first button; a sheet itself) and gives it back.
    const dialog = top && DIALOGS[top.style] ? top : null;
    if (dialog && dialog !== shownPopup) {
      if (!shownPopup) focusBeforePopup = doc.activeElement;
      const button = dialog.style === 'sheet' ? null : dialog.el.querySelector('button:not([disabled])');
      (button || dialog.el).focus({ preventScroll: true });
    } else if (!dialog && shownPopup && focusable(focusBeforePopup)) {
      focusBeforePopup.focus({ preventScroll: true });
    }
    shownPopup = dialog;
    // When the start panel or the loading screen gives way to the main screen, the focus it
    // held goes with it: it moves on to the main screen's first control.
    if (!top && shownTop && !focusable(doc.activeElement)) firstControl()?.focus({ preventScroll: true });
    shownTop = top;
    followViews();
    followHistory();
  }

  function focusable(e) {
    return !!e && e !== doc.body && e.isConnected && !e.disabled && !e.closest('[hidden], [inert]');
  }

  function firstControl() {
    for (const e of root.el.querySelectorAll('button, input, select')) {
      if (focusable(e) && e.checkVisibility()) return e;
    }
    return null;
  }

  // A view that opens remembers the focused control; one that closes with the focus inside it
  // gives the focus back to that control.
  function followViews() {
    for (const view of backViews) {
      const open = !view.el.hidden && view.el.checkVisibility();
      if (open && !openViews.has(view)) openViews.set(view, doc.activeElement);
      if (open || !openViews.has(view)) continue;
      const opener = openViews.get(view);
      openViews.delete(view);
      if (!focusable(doc.activeElement) && focusable(opener)) opener.focus({ preventScroll: true });
    }
  }

  // ---- Escape and the browser's back gesture close the open pop-up, sheet or view -------------

  // The button that closes what is open on top: the shown overlay's own close button (its last
  // shown button), else the back button of the innermost open view.
  function closeButton() {
    const usable = (r) => r.el.tagName === 'BUTTON' && !r.el.hidden && !r.el.disabled;
    if (shownPopup && CLOSABLE.has(shownPopup.style) && !shownPopup.el.hidden) {
      return shownPopup.kids.filter(usable).pop() || null;
    }
    if (shownTop) return null;
    const views = [...openViews.keys()];
    const inner = views.find((v) => !views.some((w) => w !== v && v.el.contains(w.el)));
    return inner ? inner.kids.find((k) => k.style === 'back' && usable(k)) || null : null;
  }

  // One history entry stands for what is open: pushed when something opens, taken back when the
  // game closes the last of it, so the back gesture closes it instead of leaving the game.
  let historyEntry = false;
  let goingBack = false; // our own history.back() has not arrived yet
  function followHistory() {
    const open = !!closeButton();
    if (open && !historyEntry && !goingBack) {
      history.pushState({ lifelongOverlay: true }, '');
      historyEntry = true;
    } else if (!open && historyEntry) {
      historyEntry = false;
      goingBack = true;
      history.back();
    }
  }

  globalThis.addEventListener('popstate', () => {
    if (goingBack) {
      goingBack = false;
    } else if (historyEntry) {
      historyEntry = false;
      closeButton()?.el.click();
    }
    if (root) followHistory();
  });

  doc.addEventListener('keydown', (ev) => {
    if (ev.key !== 'Escape' || ev.isComposing || ev.defaultPrevented) return;
    const button = closeButton();
    if (!button) return;
    ev.preventDefault();
    button.el.click();
  });

  // A switch's "on" in each of the game's languages.
  let onWords = null;
  function switchOnWords() {
    if (!onWords) onWords = new Set(Object.values(parseJson(core.content('core/texts.json'))?.On_LN || {}));
    return onWords;
  }

  // The page's language: the loading text of a fresh screen says which one the game chose.
  let loadingWords = null;
  function detectLanguage() {
    if (!loadingWords) {
      loadingWords = new Map();
      const texts = parseJson(core.content('core/texts.json'));
      for (const [code, text] of Object.entries((texts && texts.loading) || {})) loadingWords.set(text, code);
    }
    const said = (text) => {
      const code = loadingWords.get(text);
      if (code && code !== pageLang) doc.documentElement.lang = pageLang = code;
      return !!code;
    };
    for (const rec of recs.values()) if (rec.text && said(rec.value)) return;
    for (const { node } of unbuilt.values()) if (node.label && said(String(node.label.text ?? ''))) return;
  }

  // ---- Requests: what the game asks of the page, answered later through lifelong_answer -----

  // One handler a kind. A handler runs inside the turn that asked (so a page opened by a tap
  // still counts as the tap's), and gives the answer's body, or a promise of it. A kind the page
  // does not know, or a handler that fails, is answered with an empty body: the game never
  // waits for ever.
  const REQUEST_HANDLERS = {
    openUrl(request) {
      const url = String(request.url || '');
      if (/^https?:\/\//i.test(url)) window.open(url, '_blank', 'noopener,noreferrer');
      return '';
    },
    // A GET of the game (its web time): only the page's own origin is asked, for at most
    // timeoutSeconds; a failure, a status that is not ok and a body over the game's limit are
    // all an empty body.
    get(request) {
      let url;
      try { url = new URL(String(request.url || ''), location.href); } catch (e) { return ''; }
      const seconds = Number(request.timeoutSeconds);
      if (url.origin !== location.origin || !(seconds > 0 && seconds < 1e6)) return '';
      // The same GET asked again while the first is on its way (each campaign asks the date at
      // the start) goes out once; every asker gets its answer.
      const key = url.href + ' ' + seconds;
      let answer = getsInFlight.get(key);
      if (!answer) {
        answer = fetchBody(url, seconds).finally(() => getsInFlight.delete(key));
        getsInFlight.set(key, answer);
      }
      return answer;
    },
    // An object the game has just brought on screen (the goal card's "Show me"), scrolled into
    // the middle of the view; smoothly unless the player asks for less motion.
    scrollTo(request) {
      const rec = recs.get(Number(request.object));
      if (!rec || !rec.el.isConnected || rec.el.closest('[hidden]')) return '';
      const still = window.matchMedia?.('(prefers-reduced-motion: reduce)').matches;
      rec.el.scrollIntoView({ block: 'center', behavior: still ? 'auto' : 'smooth' });
      return '';
    },
    // A POST of the game (its world boards' scores): JSON to the page's own origin only, for at
    // most timeoutSeconds, answered "STATUS BODY" whatever the status (the game tells a refusal
    // from a failure), or '' when no answer came or its body is over the game's limit.
    post(request) {
      let url;
      try { url = new URL(String(request.url || ''), location.href); } catch (e) { return ''; }
      const seconds = Number(request.timeoutSeconds);
      if (url.origin !== location.origin || !(seconds > 0 && seconds < 1e6)) return '';
      const controller = new AbortController();
      const timer = setTimeout(() => controller.abort(), seconds * 1000);
      return fetch(url.href, {
        method: 'POST', body: String(request.body || ''), headers: { 'Content-Type': 'application/json' },
        signal: controller.signal, cache: 'no-store', redirect: 'error', credentials: 'omit',
      })
        .then((response) => readBounded(response, MOST_BODY_BYTES, controller)
          .then((text) => (controller.signal.aborted ? '' : `${response.status} ${text}`)))
        .catch(() => '')
        .finally(() => clearTimeout(timer));
    },
    // A file the game hands the player (a life's backup), saved by the browser as a download.
    download(request) {
      const name = String(request.fileName || 'lifelong.json').replace(/[\\/]/g, '-');
      const url = URL.createObjectURL(new Blob([String(request.text || '')], { type: 'application/json' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.hidden = true;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      return '';
    },
    // 'copied' once the text is on the clipboard; '' where the page may not write it, and the
    // game then shows the text for the player to select.
    copyText(request) {
      const text = String(request.text || '');
      if (!navigator.clipboard || typeof navigator.clipboard.writeText !== 'function') return '';
      return navigator.clipboard.writeText(text).then(() => 'copied', () => '');
    },
    // The text of a file the player picks; '' when none is. The picker opens inside the click
    // that posted the request (fulfil runs in the click's own event), which a browser asks for.
    // One byte past maxBytes is read, so the game tells a file too large without reading it all.
    pickFile(request) {
      const most = Math.max(0, Math.min(Number(request.maxBytes) || 0, 16 * 1024 * 1024));
      return new Promise((resolve) => {
        const input = document.createElement('input');
        input.type = 'file';
        input.accept = '.json,application/json,text/plain';
        input.hidden = true;
        let settled = false;
        const done = (text) => {
          if (settled) return;
          settled = true;
          input.remove();
          resolve(text);
        };
        input.addEventListener('change', () => {
          const file = input.files && input.files[0];
          if (!file) return done('');
          file.slice(0, most + 1).text().then(done, () => done(''));
        });
        input.addEventListener('cancel', () => done(''));
        document.body.append(input);
        input.click();
      });
    },
  };

  const MOST_BODY_BYTES = 64 * 1024;
  const getsInFlight = new Map(); // address and timeout -> the promise of its body

  function fetchBody(url, seconds) {
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), seconds * 1000);
    // 'no-cache': a copy the browser holds is asked for again, so it answers only when the
    // server does, and a page it holds already costs a 304.
    return fetch(url.href, { signal: controller.signal, cache: 'no-cache', redirect: 'error', credentials: 'same-origin' })
      .then((response) => (response.ok ? readBounded(response, MOST_BODY_BYTES, controller) : ''))
      .catch(() => '')
      .finally(() => clearTimeout(timer));
  }

  // The body as text, or '' as soon as it passes `most` bytes (the rest is not read).
  async function readBounded(response, most, controller) {
    if (!response.body) return '';
    const reader = response.body.getReader();
    const parts = [];
    let bytes = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      bytes += value.byteLength;
      if (bytes > most) {
        controller.abort();
        return '';
      }
      parts.push(value);
    }
    const whole = new Uint8Array(bytes);
    let at = 0;
    for (const part of parts) {
      whole.set(part, at);
      at += part.byteLength;
    }
    return new TextDecoder().decode(whole);
  }

  function fulfil(request) {
    if (!request || typeof request !== 'object' || !Number.isFinite(+request.id)) return;
    const handler = Object.prototype.hasOwnProperty.call(REQUEST_HANDLERS, request.kind) ? REQUEST_HANDLERS[request.kind] : null;
    let body;
    try { body = handler ? handler(request) : ''; } catch (e) {
      console.error('Lifelong: request', request.kind, 'failed', e);
      body = '';
    }
    // An answer that comes after this tab stopped playing, or to an earlier game of the page, is dropped.
    const era = playEra;
    const answer = (value) => {
      if (era === playEra) sendInput(() => core.answer(+request.id, value == null ? '' : String(value)));
    };
    Promise.resolve(body).then(answer, (e) => {
      console.error('Lifelong: request', request.kind, 'failed', e);
      answer('');
    });
  }

  // ---- The clock: one timeout for the next due call, animation frames only when asked -------

  let timer = 0;
  let frame = 0;
  let lastAdvance = 0;
  let playing = false; // this tab plays the life: its input and clock reach the game
  let playEra = 0; // one more each time this tab starts or stops playing

  function turn(json) {
    const t = typeof json === 'string' ? parseJson(json) : json;
    if (!t) return;
    const changes = Array.isArray(t.changes) ? t.changes : [];
    // A turn that changed nothing (a timer with nothing to show) touches no element.
    if (changes.length) {
      let fresh = false;
      let structural = false;
      for (const c of changes) {
        try { applyChange(c); } catch (e) { console.error('Lifelong: could not apply', c, e); }
        if (c && c.op === 'create' && c.parent === 0) fresh = true;
        if (c && STRUCTURAL.has(c.op)) structural = true;
      }
      afterTurn(structural);
      if (fresh) detectLanguage();
      scheduleSlice();
    }
    schedule(t);
    if (t.effect) showEffect(t.effect);
    for (const request of Array.isArray(t.requests) ? t.requests : []) fulfil(request);
  }

  // What a press did ("+55 💵 +50 XP −6 😊"), rising from the pressed button for a moment (still
  // under reduced motion). It is gone when its animation ends, or after a timer should none run.
  // The button's place is read as it is pressed, before the turn changes anything, and the label
  // is kept whole on the screen by CSS (style.css, from the room left on each side of its centre):
  // reading a box after the changes would lay the page out in the middle of the tap.
  const EFFECT_MS = 1600;
  const EFFECT_EDGE = 6;
  let pressedPlace = null;

  function placeOf(rec) {
    const box = rec.el.getBoundingClientRect();
    return { id: rec.id, top: box.top, centre: box.left + box.width / 2, shown: !!(box.width || box.height),
      width: doc.documentElement.clientWidth };
  }

  function showEffect(effect) {
    const rec = recs.get(+effect.id);
    if (!rec || !rec.el.isConnected || typeof effect.text !== 'string' || !mount) return;
    const place = pressedPlace?.id === rec.id ? pressedPlace : null;
    pressedPlace = null;
    if (place) placeEffect(effect.text, place);
    else requestAnimationFrame(() => { if (rec.el.isConnected) placeEffect(effect.text, placeOf(rec)); });
  }

  function placeEffect(text, place) {
    if (!place.shown) return;
    const label = el('div', 'effect-label');
    label.setAttribute('aria-hidden', 'true'); // the bars and amounts it repeats are read where they are
    label.append(richText(text));
    label.style.top = Math.round(place.top) + 'px';
    label.style.left = Math.round(place.centre) + 'px';
    label.style.setProperty('--room-left', Math.max(0, Math.round(place.centre - EFFECT_EDGE)) + 'px');
    label.style.setProperty('--room-right', Math.max(0, Math.round(place.width - EFFECT_EDGE - place.centre)) + 'px');
    const drop = () => label.remove();
    label.addEventListener('animationend', drop, { once: true });
    setTimeout(drop, EFFECT_MS);
    mount.append(label);
  }

  function schedule(t) {
    clearTimeout(timer);
    timer = 0;
    const next = +t.nextTimerMs;
    if (Number.isFinite(next) && next >= 0) {
      const lag = performance.now() - lastAdvance; // the game's clock stands at the last advance
      timer = setTimeout(advance, Math.max(0, next - lag));
    }
    if (t.frames) {
      if (!frame) frame = requestAnimationFrame(onFrame);
    } else if (frame) {
      cancelAnimationFrame(frame);
      frame = 0;
    }
  }

  function onFrame() {
    frame = 0;
    advance();
  }

  // An input happens now: the game's clock is brought up to it first, so whatever it starts (the
  // XP booster's 41 s) is timed from the press, not from the last timer that fired.
  function sendInput(send) {
    if (!playing) return;
    clearTimeout(timer);
    advance();
    turn(send());
  }

  function advance() {
    timer = 0;
    if (!playing) return;
    const now = performance.now();
    const ms = Math.max(0, now - lastAdvance);
    lastAdvance = now;
    turn(core.advance(ms));
  }

  // ---- Start --------------------------------------------------------------------------

  function fail(message) {
    const box = el('div', 'root s-fatal');
    box.setAttribute('role', 'alert');
    box.textContent = message;
    mount.querySelector(':scope > .root')?.remove();
    mount.prepend(box);
  }

  // The build names the WebAssembly file after its content; the page's preload of it (started
  // before any script ran) is the one address the module must fetch.
  function moduleOptions() {
    const wasm = doc.querySelector('link[rel="preload"][href$=".wasm"]');
    return wasm ? { locateFile: (file) => (file.endsWith('.wasm') ? wasm.href : file) } : {};
  }

  // A built page (one with a version) registers the worker that keeps it for offline play.
  function keepForOffline() {
    const build = doc.querySelector('meta[name="lifelong-build"]')?.content;
    if (!build || build === 'dev' || !('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Lifelong: no offline play', e));
  }

  // A function of the game. Texts cross into it on its heap, copied into memory from the module's
  // malloc and freed after the call, never on its small stack, whatever their size (a restored
  // backup, a pasted text); a text that finds no memory arrives as none. A call that throws inside
  // the module loses only that call; the next input brings a new turn.
  // A text the game returns is read by its length (lifelong_returned_length), never by a scan of
  // the heap for its end: a first turn is a few hundred KB.
  function gameCall(Module, name, returns, args) {
    const text = returns === 'string';
    const fn = Module.cwrap(name, text ? 'text' : returns, args.map((type) => (type === 'string' ? 'pointer' : type)));
    const failed = text ? '' : 0;
    return (...values) => {
      const held = [];
      try {
        const result = fn(...values.map((value, i) => (args[i] === 'string' ? heapText(Module, value, held) : value)));
        return text ? returnedText(Module, result) : result;
      } catch (e) {
        console.error('Lifelong:', name, 'failed', e);
        return failed;
      } finally {
        for (const pointer of held) Module._free(pointer);
      }
    };
  }

  const utf8 = new TextDecoder();
  let returnedLength = null;
  // A call may also hand back its text itself (a stand-in for the game's, as the tests' hooks give).
  function returnedText(Module, result) {
    if (typeof result === 'string') return result;
    if (!result) return '';
    returnedLength ||= Module.cwrap('lifelong_returned_length', 'number', []);
    return utf8.decode(Module.HEAPU8.subarray(result, result + returnedLength()));
  }

  function heapText(Module, value, held) {
    const text = String(value ?? '');
    const bytes = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(bytes);
    if (!pointer) return 0;
    held.push(pointer);
    Module.stringToUTF8(text, pointer, bytes);
    return pointer;
  }

  // The game's start runs one step a task (the content read, the screen built, the screen
  // started), each in a message of its own so the page answers between them; nothing new is
  // shown until `done` writes the first turn. A module without the steps starts in one call.
  // A tab that stops playing meanwhile stops starting too.
  function startInSteps(Module, languages, seed, done) {
    let step = null;
    try { step = gameCall(Module, 'lifelong_start_step', 'number', ['string', 'number']); } catch { /* one call */ }
    const era = playEra;
    const channel = new MessageChannel();
    const next = () => {
      if (era !== playEra) { channel.port1.close(); return; }
      const more = !!step?.(languages, seed);
      if (more) channel.port2.postMessage(0);
      else { channel.port1.close(); done(); }
    };
    channel.port1.onmessage = next;
    next();
  }

  let firstStart = true;

  // Starts the game on the life the storage has loaded (again, after this tab took it back).
  function play(Module) {
    playing = true;
    playEra++;
    const languages = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en']).join(',');
    const seed = Math.floor(Math.random() * 2147483647);
    lastAdvance = performance.now();
    startInSteps(Module, languages, seed, () => {
      const first = core.start(languages, seed);
      if (firstStart) {
        const sheet = parseJson(core.content('page/sprites.json'));
        if (sheet && typeof sheet === 'object') sprites = sheet;
      }
      turn(first);
      if (firstStart) {
        loadSounds();
        keepForOffline();
      }
      firstStart = false;
    });
  }

  // Another tab plays the life now: nothing of this one reaches the game any more.
  function stopPlaying() {
    playing = false;
    playEra++;
    clearTimeout(timer);
    timer = 0;
    if (frame) cancelAnimationFrame(frame);
    frame = 0;
  }

  // ---- One tab plays the life ---------------------------------------------------------------

  let elsewhere = null;

  // Says (in the player's language) that the game is played in another tab, over everything
  // else of the page, with the button that brings it here.
  function showElsewhere(Module, key) {
    elsewhere?.remove();
    const box = el('div', 'elsewhere');
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-modal', 'true');
    const text = el('p', 'elsewhere-text');
    text.id = 'elsewhere-text';
    text.textContent = pageText(key);
    box.setAttribute('aria-labelledby', text.id);
    const here = el('button', 'elsewhere-play');
    here.type = 'button';
    here.textContent = pageText('playHere');
    here.addEventListener('click', async () => {
      here.disabled = true;
      text.textContent = pageText('movingHere');
      await globalThis.lifelongStorage.takeOver();
      box.remove();
      elsewhere = null;
      for (const e of mount.children) e.inert = false;
      play(Module);
    });
    box.append(text, here);
    for (const e of mount.children) e.inert = true;
    mount.append(box);
    elsewhere = box;
    here.focus();
  }

  // The language of the life saved in the browser, by the name the game saves it under.
  async function readSavedLanguage() {
    const name = await globalThis.lifelongStorage.savedText('systemLanguage');
    const codes = (pageTexts && pageTexts.language) || {};
    savedLang = Object.keys(codes).find((code) => codes[code] === name) || '';
  }

  function boot() {
    mount = doc.getElementById('game') || doc.body;
    if (typeof globalThis.createLifelong !== 'function') {
      fail('Lifelong could not load. Please reload the page.');
      return;
    }
    // The saved life is loaded while the module compiles; a page without storage.js plays from memory.
    const storage = globalThis.lifelongStorage;
    let gameModule = null;
    let takenEarly = false; // another tab asked for the life before the game was here to stop
    if (storage) {
      storage.onTaken = () => {
        if (!gameModule) { takenEarly = true; return; }
        stopPlaying();
        showElsewhere(gameModule, 'movedElsewhere');
      };
    }
    const joined = storage ? storage.join() : Promise.resolve('playing');
    globalThis.createLifelong(moduleOptions()).then(async (Module) => {
      core = {
        start: gameCall(Module, 'lifelong_start', 'string', ['string', 'number']),
        advance: gameCall(Module, 'lifelong_advance', 'string', ['number']),
        click: gameCall(Module, 'lifelong_click', 'string', ['number']),
        endEdit: gameCall(Module, 'lifelong_end_edit', 'string', ['number', 'string']),
        select: gameCall(Module, 'lifelong_select', 'string', ['number', 'number']),
        answer: gameCall(Module, 'lifelong_answer', 'string', ['number', 'string']),
        content: gameCall(Module, 'lifelong_content', 'string', ['string']),
        children: gameCall(Module, 'lifelong_children', 'string', ['number']),
      };
      pageTexts = parseJson(core.content('page/texts.json')) || {};
      hyphenPoints = parseJson(core.content('page/hyphens.json')) || {};
      const where = await joined;
      gameModule = Module;
      if (where === 'playing' && !takenEarly) {
        play(Module);
        return;
      }
      await readSavedLanguage();
      showElsewhere(Module, takenEarly ? 'movedElsewhere' : 'openElsewhere');
    }, (e) => {
      console.error('Lifelong: the game module failed to start', e);
      fail('Lifelong could not start in this browser.');
    });
  }

  // lifelong.js comes after this file; both are deferred, so the module is there by DOMContentLoaded.
  if (doc.readyState !== 'loading' && typeof globalThis.createLifelong === 'function') boot();
  else doc.addEventListener('DOMContentLoaded', boot, { once: true });
})();
