// Drives the browser build in Debian's headless Chromium (puppeteer-core, no
// browser of its own): serves the page on 127.0.0.1 and plays it.
//
//   node drive.mjs clear PAGE-DIR OUT-DIR FOLLOWERS
//     the autoplay bot clears StageScene1 with seed 7 at a fixed 0.02 s frame;
//     the followers it won must equal FOLLOWERS (the desktop run's); a
//     screenshot is taken; after a reload the save file must come back.
//   node drive.mjs pause PAGE-DIR OUT-DIR
//     a touch on the pause button opens the pause screen; the page hidden and
//     shown again reaches the game and stores the saves.
//   node drive.mjs offline PAGE-DIR OUT-DIR
//     the app manifest and its icons; the offline worker caches the build; with
//     the network gone the page loads and a stage is played to a clear; a new
//     build replaces the cached one whole and deletes the old cache.
//   node drive.mjs saves PAGE-DIR OUT-DIR
//     the site's storage is cleared during play; the next stage's clear is
//     stored all the same and comes back after a reload; storage that keeps
//     failing is told to the player once.
//   node drive.mjs same PAGE-DIR OUT-DIR RUNS-DIR
//     every RUNS-DIR/<case>/ holds a desktop run (args, twinpost.log,
//     QBPlayerSave.json, tree.json): the page's run with the same arguments
//     must write the same files, byte for byte.
//   node drive.mjs deadends PAGE-DIR OUT-DIR
//     a cut or failed download, a bad option in the address, a page opened as a
//     file, "Quit game", and a lost WebGL context each end on a way forward.
//   node drive.mjs speed PAGE-DIR OUT-DIR
//     a 24-pair stage at 390x844 at 3x on the real clock: the 3D scale the
//     measured frame time settles on, and the frames a second there.
//
// Every wait has a deadline; a failure prints the page's log (TP_WEB_LOG=1
// prints it always; TP_WEB_DPR=1 draws the clear test at one pixel per CSS
// pixel in place of two). Exit status 0 when the checks pass, 1 when one
// fails, 2 on bad usage.

import { createServer } from 'node:http';
import { cp, mkdir, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const kModes = { clear: 4, pause: 3, offline: 3, saves: 3, same: 4, deadends: 3, speed: 3 };
const [mode, pageDirArg, outDir, extra] = process.argv.slice(2);
if (!(mode in kModes) || process.argv.length - 2 !== kModes[mode] || (mode === 'clear' && !/^\d+$/.test(extra))) {
  console.error('usage: node drive.mjs clear PAGE-DIR OUT-DIR FOLLOWERS | same PAGE-DIR OUT-DIR RUNS-DIR |\n' +
                '       node drive.mjs pause|offline|saves|deadends|speed PAGE-DIR OUT-DIR');
  process.exit(2);
}
const pageDir = resolve(pageDirArg);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// Software WebGL is slow on a busy machine: generous deadlines, never a pass/fail on speed.
const kLoadSeconds = 120;
const kClearSeconds = 300;
const kPhone = { width: 390, height: 844, deviceScaleFactor: Number(process.env.TP_WEB_DPR || 2), isMobile: true, hasTouch: true };
// The desktop's default surface, for runs compared with the desktop's.
const kDesktopShape = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// [SECTION] the page's server
// Serves a folder; `faults` makes it fail as a network does: `offline` drops
// every connection, `cut` sends half of a file and drops the rest, `missing`
// answers 404 for a file.
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};
function serve(root, faults = {}) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const name = path === '/' ? 'index.html' : path.replace(/^\//, '');
    if (faults.offline) return req.socket.destroy();
    if (faults.missing && faults.missing.has(name)) {
      res.writeHead(404);
      return res.end();
    }
    try {
      const body = await readFile(join(root, name));
      res.writeHead(200, { 'Content-Type': types[extname(name)] || 'application/octet-stream',
                           'Cache-Control': 'no-store', 'Content-Length': body.length });
      if (faults.cut === name) {
        res.write(body.subarray(0, body.length >> 1));
        return setTimeout(() => res.destroy(), 200);
      }
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// [SECTION] the page's log
class PageLog {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on('console', (m) => this.add(m.text()));
    page.on('pageerror', (e) => this.add('page error: ' + (e?.message || e?.stack || String(e))));
  }
  add(line) {
    this.lines.push(line);
    for (const w of [...this.waiters]) {
      const m = w.pattern.exec(line);
      if (m) {
        this.waiters.splice(this.waiters.indexOf(w), 1);
        clearTimeout(w.timer);
        w.resolve(m);
      }
    }
  }
  mark() {
    return this.lines.length;
  }
  // The first line from `since` on that matches; rejects after `seconds`.
  waitFor(pattern, seconds, since = 0) {
    for (const line of this.lines.slice(since)) {
      const m = pattern.exec(line);
      if (m) return Promise.resolve(m);
    }
    return new Promise((done, fail) => {
      const w = { pattern, resolve: done };
      w.timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(w), 1);
        fail(new Error(`no log line like ${pattern} within ${seconds} s`));
      }, seconds * 1000);
      this.waiters.push(w);
    });
  }
  has(pattern, since = 0) {
    return this.lines.slice(since).some((l) => pattern.test(l));
  }
}

function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log('ok: ' + what);
}
const sleep = (seconds) => new Promise((done) => setTimeout(done, seconds * 1000));

// Polls `fn` in the page until it gives a true value; that value, or a failure after `seconds`.
async function until(page, fn, seconds, what, ...args) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page.evaluate(fn, ...args).catch(() => null);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`${what}: not within ${seconds} s`);
    await sleep(0.25);
  }
}
const cardShown = (page) => page.evaluate(() => window.twinpostPage && window.twinpostPage.cardShown());
const readSave = (page, file) => page.evaluate((f) => {
  try {
    return new TextDecoder().decode(Module.FS.readFile(f));
  } catch {
    return null;
  }
}, file);

// [SECTION] clear and pause

// The canvas fills the phone's width in 9:16 and draws at the screen's pixel density.
async function checkCanvas(page) {
  const c = await page.evaluate(() => {
    const el = document.getElementById('canvas');
    const r = el.getBoundingClientRect();
    return { w: r.width, h: r.height, top: r.top, pw: el.width, ph: el.height, dpr: devicePixelRatio,
             scrolls: document.scrollingElement.scrollHeight > innerHeight };
  });
  console.log(`canvas ${c.w}x${c.h} CSS px at top ${c.top}, ${c.pw}x${c.ph} pixels, ratio ${c.dpr}`);
  check(Math.abs(c.w - kPhone.width) < 1 && Math.abs(c.h - (kPhone.width * 16) / 9) < 1, 'the canvas is the widest 9:16 box');
  check(c.top > 0, 'bands above and below the canvas');
  check(Math.abs(c.pw - c.w * c.dpr) <= 1 && Math.abs(c.ph - c.h * c.dpr) <= 1, 'the canvas draws one pixel per screen pixel');
  check(!c.scrolls, 'the page does not scroll');
}

async function clearStage({ page, log, base }) {
  const url = base + '?scene=StageScene1&seed=7&fixed-dt=0.02&autoplay';
  await page.goto(url, { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  const first = await log.waitFor(/^First frame at (\d+) ms/, kLoadSeconds);
  const firstAt = Date.now();
  console.log(`first frame ${first[1]} ms after the page started`);
  check(log.has(/Missing file Save/), 'a first visit starts a fresh save');
  await checkCanvas(page);
  const cleared = await log.waitFor(/Autoplay: stage cleared with (\d+) followers.*?(\d+) frames/, kClearSeconds);
  const seconds = (Date.now() - firstAt) / 1000;
  console.log(`cleared after ${cleared[2]} frames in ${seconds.toFixed(1)} s: ${(cleared[2] / seconds).toFixed(1)} frames a second`);
  check(Number(cleared[1]) === Number(extra), `${cleared[1]} followers, as on the desktop (${extra})`);
  // The clear screen pops in over a moment; the picture is for a person to look at.
  await sleep(2.5);
  await page.screenshot({ path: join(outDir, 'web-cleared.png') });
  check(await page.evaluate(() => Module.keepSaves()), 'the page stored the saves');
  const saved = await readSave(page, '/save/QBPlayerSave.json');
  check(saved && saved.includes('"FollowerScore"'), 'the save file is written');

  const since = log.mark();
  await page.reload({ waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  await log.waitFor(/^Scene StageScene1 loaded/, kLoadSeconds, since);
  const back = await readSave(page, '/save/QBPlayerSave.json');
  check(back === saved, 'the save file came back after the reload');
  check(!log.has(/Missing file Save/, since), 'the reloaded game read it (no fresh save)');
}

// The page goes to the background (as when the phone's user switches apps) and
// comes back: the game hears of both, and hiding stores the player's folder.
async function hideAndShow(page, log) {
  const since = log.mark();
  await page.evaluate(() => {
    window.setVisibilityForTest = (state) => {
      Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
      Object.defineProperty(document, 'hidden', { value: state === 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    };
    // Written behind the game's back, so only the hidden page's copy can store it.
    Module.FS.writeFile('/save/written-before-hiding.txt', 'kept');
    window.setVisibilityForTest('hidden');
  });
  await log.waitFor(/^Application paused/, 30, since);
  const stored = await page.evaluate(() => new Promise((done) => {
    const deadline = Date.now() + 20000;
    const look = () => {
      const open = indexedDB.open('/save');
      open.onsuccess = () => {
        const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/written-before-hiding.txt');
        get.onsuccess = () => {
          open.result.close();
          if (get.result) done(true);
          else if (Date.now() > deadline) done(false);
          else setTimeout(look, 200);
        };
      };
      open.onerror = () => done(false);
    };
    look();
  }));
  check(stored, 'a hidden page stores the player\'s folder in IndexedDB');
  await page.evaluate(() => window.setVisibilityForTest('visible'));
  await log.waitFor(/^Application resumed/, 30, since);
  check(true, 'the game hears the page hidden and shown again');
}

// A script for the game, written into its files before it starts; returns the query part.
async function withScript(page, name, lines) {
  await page.evaluateOnNewDocument((file, text) => {
    window.Module = { preRun: [() => Module.FS.writeFile(file, text)] };
  }, '/tmp/' + name, lines.join('\n'));
  return '&script=/tmp/' + name;
}

// Taps a point of the canvas given in the game's 1080 x 1920 units from the top left.
async function tapCanvas(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  await page.touchscreen.tap(box.x + (box.w * x) / 1080, box.y + (box.h * y) / 1920);
}

async function pauseByTouch({ page, log, base }) {
  // The page runs a script that waits for the tap's result: the pause screen.
  const script = await withScript(page, 'pause.tps', [
    'wait-active PauseButton 60',
    'screenshot /tmp/ready.png',
    'wait-active PausePanel 60',
    'expect Paused',
    // A marker for the test's own screenshot, then time for it and for hiding the page.
    'screenshot /tmp/paused.png',
    'wait 10',
  ]);
  await page.goto(base + '?scene=StageScene1&seed=7&fixed-dt=0.02' + script, { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  await log.waitFor(/^Screenshot \/tmp\/ready\.png/, kLoadSeconds);
  await tapCanvas(page, 945, 145);  // the pause button: the right end of the top panel
  await log.waitFor(/^Screenshot \/tmp\/paused\.png/, 60);
  await page.screenshot({ path: join(outDir, 'web-paused.png') });
  // Paused by the tap; now the page goes to the background and back.
  await hideAndShow(page, log);
  const ended = await log.waitFor(/^Game ended with status (\d+)/, 90);
  check(ended[1] === '0', 'the tap opened the pause screen (the script passed)');
  const line = (pattern) => log.lines.findIndex((l) => pattern.test(l));
  check(line(/^Screenshot \/tmp\/paused\.png/) < line(/^Application paused/),
        'the pause screen came from the tap, before the page was hidden');
}

// [SECTION] offline

async function offline({ page, log, session, faults, root }) {
  const base = root.base;
  await page.goto(base + '?scene=StageScene1&seed=7&fixed-dt=0.02', { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  await log.waitFor(/^First frame at/, kLoadSeconds);

  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const m = await (await fetch(link.href)).json();
    const sizes = [];
    for (const icon of m.icons) {
      const img = new Image();
      img.src = new URL(icon.src, link.href).href;
      await img.decode();
      sizes.push(`${icon.purpose} ${img.naturalWidth}x${img.naturalHeight}`);
    }
    return { m, sizes };
  });
  check(manifest.m.name === 'TwinPost' && manifest.m.short_name === 'TwinPost', 'the app manifest names the game');
  check(manifest.m.display === 'standalone' && manifest.m.orientation === 'portrait', 'it opens standalone, upright');
  check(/^#[0-9A-F]{6}$/i.test(manifest.m.theme_color) && /^#[0-9A-F]{6}$/i.test(manifest.m.background_color),
        'it has theme and background colours');
  check(['any 192x192', 'any 512x512', 'maskable 512x512'].every((s) => manifest.sizes.includes(s)),
        'its icons load at 192 and 512 pixels, one of them maskable: ' + manifest.sizes.join(', '));

  const version = await until(page, async () => {
    const reg = await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) return null;
    const keys = await caches.keys();
    return keys.length === 1 ? keys[0] : null;
  }, 60, 'the offline worker controls the page with one cache');
  check(true, `the offline worker controls the page; cache ${version}`);

  // The network goes: the browser's and the server's.
  await session.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  faults.offline = true;
  const since = log.mark();
  await page.goto(base + '?scene=StageScene1&seed=7&fixed-dt=0.02&autoplay&headless', { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  await log.waitFor(/^Scene StageScene1 loaded/, kLoadSeconds, since);
  check(true, 'with no network the page loads from the offline worker\'s cache');
  const cleared = await log.waitFor(/Autoplay: stage cleared with (\d+) followers/, kClearSeconds, since);
  check(true, `a stage is played to a clear offline (${cleared[1]} followers)`);

  // A new build is deployed: its worker caches it whole, takes over and deletes the old cache.
  await session.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  faults.offline = false;
  const html = await readFile(join(root.dir, 'index.html'), 'utf8');
  await writeFile(join(root.dir, 'index.html'), html.replace('<title>', '<!-- the next build --><title>'));
  const sw = await readFile(join(root.dir, 'sw.js'), 'utf8');
  await writeFile(join(root.dir, 'sw.js'), sw.replace(/const kVersion = '[^']*'/, "const kVersion = 'nextbuild0001'"));
  await page.goto(base + '?scene=StageScene1&seed=7&fixed-dt=0.02', { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  const keys = await until(page, async () => {
    const k = await caches.keys();
    return k.length === 1 && k[0] === 'twinpost-nextbuild0001' ? k : null;
  }, 90, 'the new build\'s cache replaces the old one');
  check(true, `the new build took over and the old cache is gone (${keys.join(', ')})`);
  await session.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  faults.offline = true;
  const again = log.mark();
  await page.goto(base + '?scene=StageScene1&seed=7&fixed-dt=0.02', { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  await log.waitFor(/^Scene StageScene1 loaded/, kLoadSeconds, again);
  check((await page.content()).includes('<!-- the next build -->'), 'offline, the page is the new build\'s');
}

// [SECTION] saves

async function saves({ page, log, session, base }) {
  await page.goto(base + '?scene=StageScene1&seed=7&fixed-dt=0.02&autoplay&headless', { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  await log.waitFor(/Autoplay: stage cleared/, kClearSeconds);
  const posts = () => until(page, () => {
    try {
      return JSON.parse(new TextDecoder().decode(Module.FS.readFile('/save/QBPlayerSave.json'))).Posts + 1;
    } catch {
      return null;
    }
  }, 10, 'the save file') .then((p) => p - 1);
  const first = await posts();
  check(await page.evaluate(() => Module.keepSaves()), `the first clear is stored (Posts ${first})`);

  // The player clears the site's data in the browser's settings while the game runs.
  const origin = new URL(base).origin;
  await session.send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' });
  // (Whether the page noticed is checked below: it says it opened its storage again.)
  check(true, 'the site\'s storage was cleared under the running game');
  // The bot plays on into the next post; its clear raises Posts and saves.
  await until(page, (n) => {
    try {
      return JSON.parse(new TextDecoder().decode(Module.FS.readFile('/save/QBPlayerSave.json'))).Posts > n;
    } catch {
      return false;
    }
  }, kClearSeconds, 'the second clear', first);
  check(await page.evaluate(() => Module.keepSaves()), 'the second clear is stored');
  check(log.has(/opening its storage again/), 'the page opened the browser\'s storage again');

  // (The bot may have played on meanwhile: the record has the second clear, or more.)
  const since = log.mark();
  await page.goto(base + '?scene=StageScene1&seed=7&fixed-dt=0.02&headless', { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  await log.waitFor(/^Scene StageScene1 loaded/, kLoadSeconds, since);
  const saved = await readSave(page, '/save/QBPlayerSave.json');
  const back = JSON.parse(saved || '{}');
  check(back.Posts >= first + 1 && back.LikeScore.length >= first + 1,
        `the second clear's record came back after the reload (Posts ${back.Posts}, ${back.LikeScore?.length} like counts)`);
  check(!log.has(/Missing file Save/, since), 'no fresh save');

  // Storage that refuses every write: the player is told once, and the record stays in memory.
  const told = await page.evaluate(async () => {
    indexedDB.open = () => {
      throw new Error('the storage refuses');
    };
    delete IDBFS.dbs['/save'];
    const stored = await Module.keepSaves();
    const toast = document.getElementById('toast');
    const first = toast.hidden ? '' : toast.textContent;
    toast.hidden = true;
    await Module.keepSaves();
    return { stored, first, again: !toast.hidden };
  });
  check(!told.stored && /not keeping your progress/.test(told.first), 'failing storage shows the toast: ' + told.first);
  check(!told.again, 'the toast is shown once');
  check((await readSave(page, '/save/QBPlayerSave.json')) === saved, 'the record is still in memory');
}

// [SECTION] one game on every platform

// The lines of a log that measure the machine's clock ("... in 14 ms") or name
// its folders differ between runs and platforms; everything else must match.
function comparable(log) {
  return log.split('\n').filter((l) => !/ ms$/.test(l) && !/^Game files: /.test(l)).join('\n');
}

async function same({ browser, base }) {
  const cases = (await readdir(extra)).sort();
  check(cases.length > 0, `${cases.length} desktop runs to compare with`);
  for (const name of cases) {
    // Each run in a browser profile of its own: a first visit, as on the desktop's fresh folder.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(kDesktopShape);
    const log = new PageLog(page);
    const dir = join(extra, name);
    const args = (await readFile(join(dir, 'args'), 'utf8')).trim().split(/\s+/);
    const query = [];
    for (let i = 0; i < args.length; ++i) {
      const option = args[i].replace(/^--/, '');
      if (i + 1 < args.length && !args[i + 1].startsWith('--')) query.push(option + '=' + encodeURIComponent(args[++i]));
      else query.push(option);
    }
    const since = log.mark();
    await page.goto(base + '?' + query.join('&') + '&headless&dump-tree=/save/tree.json', { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
    const ended = await log.waitFor(/^Game ended with status (\d+)/, kClearSeconds, since);
    const files = await page.evaluate(() => {
      const read = (f) => {
        try {
          return new TextDecoder().decode(Module.FS.readFile('/save/' + f));
        } catch {
          return null;
        }
      };
      return { log: read('twinpost.log'), save: read('QBPlayerSave.json'), tree: read('tree.json') };
    });
    const want = {
      log: await readFile(join(dir, 'twinpost.log'), 'utf8'),
      save: await readFile(join(dir, 'QBPlayerSave.json'), 'utf8'),
      tree: await readFile(join(dir, 'tree.json'), 'utf8'),
      status: (await readFile(join(dir, 'status'), 'utf8')).trim(),
    };
    await mkdir(join(outDir, 'web-same', name), { recursive: true });
    for (const f of ['log', 'save', 'tree']) {
      if (files[f] !== null) await writeFile(join(outDir, 'web-same', name, f), files[f]);
    }
    check(ended[1] === want.status, `${name}: the page's run ended with status ${ended[1]}, as on the desktop`);
    check(files.log !== null && comparable(files.log) === comparable(want.log), `${name}: the same log`);
    check(files.save === want.save, `${name}: the same save, byte for byte`);
    check(files.tree === want.tree, `${name}: the same objects at the end (the object tree, byte for byte)`);
    await context.close();
  }
}

// [SECTION] dead ends

// The canvas as the page's screenshot shows it, read back in the page, in
// cells of 4 x 4 CSS pixels: the average colour of each.
async function canvasCells(page) {
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const r = document.getElementById('canvas').getBoundingClientRect();
    const c = document.createElement('canvas');
    c.width = Math.round(r.width / 4);
    c.height = Math.round(r.height / 4);
    const g = c.getContext('2d');
    g.drawImage(img, r.left * devicePixelRatio, r.top * devicePixelRatio, r.width * devicePixelRatio,
                r.height * devicePixelRatio, 0, 0, c.width, c.height);
    return Array.from(g.getImageData(0, 0, c.width, c.height).data);
  }, shot);
}
// The share of cells whose colour differs by more than 24 in a channel.
function cellsDiffering(a, b) {
  let differ = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (Math.abs(a[i] - b[i]) > 24 || Math.abs(a[i + 1] - b[i + 1]) > 24 || Math.abs(a[i + 2] - b[i + 2]) > 24) ++differ;
  }
  return differ / (a.length / 4);
}

async function deadends({ page, log, session, faults, base, browser }) {
  // A download cut half way, then one that fails: the retry card, and a retry that
  // plays. Past the offline worker, which would serve the first good download's copy.
  await page.setBypassServiceWorker(true);
  for (const fault of [{ cut: 'index.data' }, { missing: new Set(['index.wasm']) }]) {
    Object.assign(faults, fault);
    await page.goto(base + '?scene=StageScene1&seed=7&fixed-dt=0.02', { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
    const what = fault.cut ? 'a cut download of index.data' : 'a missing index.wasm';
    await until(page, () => window.twinpostPage.cardShown() === 'Could not load the game. Check your connection', 60, what);
    check(await page.evaluate(() => document.getElementById('card-button').textContent === 'Retry'), `${what} shows the retry card`);
    faults.cut = null;
    faults.missing = null;
    const since = log.mark();
    await Promise.all([page.waitForNavigation({ timeout: kLoadSeconds * 1000 }), page.click('#card-button')]);
    await log.waitFor(/^First frame at/, kLoadSeconds, since);
    check(!(await cardShown(page)), 'Retry loads the game');
  }

  // A bad option: its error on the page, and the game starts without it.
  for (const [query, scene, named] of [['seed=banana&scene=StageScene1', 'StageScene1', /seed/],
                                       ['scene=NoSuchStage', 'IntroScene', /scene/]]) {
    const since = log.mark();
    await page.goto(base + '?' + query + '&fixed-dt=0.02', { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
    await log.waitFor(new RegExp('^Scene ' + scene + ' loaded'), kLoadSeconds, since);
    const notice = await page.evaluate(() => !document.getElementById('notice').hidden && document.getElementById('notice-text').textContent);
    check(notice && named.test(notice), `?${query}: the page says why (${String(notice).split('\n')[1]}) and starts ${scene}`);
  }

  // Opened as a file: how to serve it.
  await page.goto('file://' + join(pageDir, 'index.html'), { waitUntil: 'load', timeout: 30000 });
  check((await cardShown(page)) === 'Serve the page to play' &&
        (await page.evaluate(() => document.getElementById('card-text').textContent.includes('make web-serve'))),
        'a page opened as a file says how to serve it');

  // "Quit game": the thanks card, and Play again starts anew.
  const script = await withScript(page, 'quit.tps', [
    'wait-active Canvas/MainPanel 30',
    'wait 0.1',
    'click-object Canvas/MainPanel/Header/OptionButton',
    'click Quit game',
  ]);
  await page.goto(base + '?scene=MainScene&fixed-dt=0.02' + script, { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  await until(page, () => window.twinpostPage.cardShown() === 'Thanks for playing', kLoadSeconds, 'the thanks card');
  check(await page.evaluate(() => document.getElementById('card-button').textContent === 'Play again'), '"Quit game" ends on "Thanks for playing" with "Play again"');
  let since = log.mark();
  await Promise.all([page.waitForNavigation({ timeout: kLoadSeconds * 1000 }), page.click('#card-button')]);
  await log.waitFor(/^Scene MainScene loaded/, kLoadSeconds, since);
  check(true, 'Play again starts the game again');

  // A lost WebGL context: "Tap to continue", and the picture comes back whole.
  // The stage is paused first, so the picture before and after is the same one.
  const fresh = await browser.newPage();
  await fresh.setViewport(kPhone);
  const freshLog = new PageLog(fresh);
  const pausing = await withScript(fresh, 'lost.tps', [
    'wait-active PauseButton 60',
    'screenshot /tmp/ready.png',
    'wait-active PausePanel 60',
    'wait 0.5',
    'screenshot /tmp/paused.png',
    'wait 120',
  ]);
  await fresh.goto(base + '?scene=StageScene1&seed=7&fixed-dt=0.02' + pausing, { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  await freshLog.waitFor(/^Screenshot \/tmp\/ready\.png/, kLoadSeconds);
  await tapCanvas(fresh, 945, 145);
  await freshLog.waitFor(/^Screenshot \/tmp\/paused\.png/, 60);
  const before = await canvasCells(fresh);
  await fresh.screenshot({ path: join(outDir, 'web-before-loss.png') });
  since = freshLog.mark();
  await fresh.evaluate(() => {
    window.loseContextForTest = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseContextForTest.loseContext();
  });
  await freshLog.waitFor(/^The graphics context was lost/, 30, since);
  await until(fresh, () => window.twinpostPage.cardShown() === 'Tap to continue', 30, 'the tap card');
  await fresh.screenshot({ path: join(outDir, 'web-context-lost.png') });
  check(true, 'a lost context shows "Tap to continue" and holds the game');
  await fresh.evaluate(() => window.loseContextForTest.restoreContext());
  await freshLog.waitFor(/^The picture is back/, 30, since);
  await fresh.touchscreen.tap(kPhone.width / 2, kPhone.height / 2);
  await freshLog.waitFor(/^The player goes on after the graphics came back/, 30, since);
  check(!(await cardShown(fresh)), 'a tap after the context came back goes on');
  await sleep(1.5);
  const after = await canvasCells(fresh);
  await fresh.screenshot({ path: join(outDir, 'web-after-loss.png') });
  const differ = cellsDiffering(before, after);
  check(differ < 0.03, `the game drew the same picture again, its textures, buffers and shaders made anew ` +
                       `(${(100 * differ).toFixed(1)} % of it differs)`);
  await fresh.close();
}

// [SECTION] speed

async function speed({ page, log, base }) {
  // StageScene43: 24 pairs (16 at the last authored row, one more every 3 rows).
  await page.goto(base + '?scene=StageScene43&seed=7&autoplay&frame-stats', { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  await log.waitFor(/^First frame at/, kLoadSeconds);
  const stats = [];
  const deadline = Date.now() + 150 * 1000;
  let settled = -1;
  while (Date.now() < deadline) {
    const m = await log.waitFor(/^Frame stats: ([\d.]+) frames a second, median ([\d.]+) ms; 3D scale ([\d.]+)(?:, the picture at ([\d.]+))?/,
                                30, log.mark());
    stats.push({ fps: Number(m[1]), median: Number(m[2]), scale: Number(m[3]), surface: Number(m[4] || 1),
                 level: m[3] + '/' + (m[4] || '1') });
    const n = stats.length;
    // Settled: the stage is in play (from 12 s on) and the scale held for four reports (8 s).
    if (n >= 10 && stats.slice(n - 4).every((s) => s.level === stats[n - 1].level)) {
      settled = n - 4;
      break;
    }
  }
  check(settled >= 0, 'the scale settled (3D / picture): ' + stats.map((s) => s.level).join(' '));
  const window = stats.slice(settled);
  const fps = window.reduce((a, s) => a + s.fps, 0) / window.length;
  const scale = window[0].scale;
  const surface = window[0].surface;
  const canvas = await page.evaluate(() => `${document.getElementById('canvas').width}x${document.getElementById('canvas').height}`);
  console.log(`speed: 24 pairs at 390x844 at 3x (canvas ${canvas}): 3D scale ${scale}, picture ${surface}, ` +
              `${fps.toFixed(1)} frames a second, ` +
              `median frame ${(window.reduce((a, s) => a + s.median, 0) / window.length).toFixed(1)} ms`);
  await page.screenshot({ path: join(outDir, 'web-speed.png') });
  check(scale < 1, `the measured frame time chose a 3D scale below the full size (${scale})`);
  check(await page.evaluate(() => /3D scale/.test(document.getElementById('stats').textContent)), 'the page\'s stats show the 3D scale');
}

// [SECTION] main

async function main() {
  await mkdir(outDir, { recursive: true });
  // The offline test deploys a new build: it serves a copy of the page.
  let root = pageDir;
  let copy = null;
  if (mode === 'offline') {
    copy = await mkdtemp(join(tmpdir(), 'twinpost-page-'));
    for (const f of await readdir(pageDir)) {
      if (/^(index\.(html|js|wasm|data)|sw\.js|manifest\.webmanifest|icon-.*\.png)$/.test(f)) await cp(join(pageDir, f), join(copy, f));
    }
    root = copy;
  }
  const faults = {};
  const server = await serve(root, faults);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=no-user-gesture-required', '--mute-audio', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
                '--allow-file-access-from-files'];
  // Chromium refuses to start as root with its sandbox; users' runs keep it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true,
                                           protocolTimeout: (kClearSeconds + 60) * 1000, args });
  let page;
  let log;
  try {
    page = await browser.newPage();
    const shapes = { same: kDesktopShape, speed: { ...kPhone, deviceScaleFactor: Number(process.env.TP_WEB_SPEED_DPR || 3) } };
    await page.setViewport(shapes[mode] || kPhone);
    log = new PageLog(page);
    const session = await page.createCDPSession();
    const run = { clear: clearStage, pause: pauseByTouch, offline, saves, same, deadends, speed }[mode];
    await run({ page, log, session, faults, base, browser, root: { dir: root, base } });
    if (process.env.TP_WEB_LOG) console.log('The page\'s log:\n  ' + log.lines.join('\n  '));
    console.log('passed');
  } catch (e) {
    console.error('FAILED: ' + e.message);
    if (log) console.error('The page\'s log:\n  ' + log.lines.slice(-60).join('\n  '));
    if (page) await page.screenshot({ path: join(outDir, `web-${mode}-failed.png`) }).catch(() => {});
    process.exitCode = 1;
  } finally {
    await browser.close().catch(() => {});
    server.close();
    if (copy) await rm(copy, { recursive: true, force: true });
  }
}

// The last guard: a hung browser never holds the test past its time.
setTimeout(() => {
  console.error('FAILED: the browser test ran out of time');
  process.exit(1);
}, (kLoadSeconds * 4 + kClearSeconds * 2) * 1000).unref();
main();
