// Drives the browser build in Debian's headless Chromium (puppeteer-core, no
// browser of its own): serves build/web on 127.0.0.1 and plays the page.
//
//   node drive.mjs clear PAGE-DIR OUT-DIR FOLLOWERS
//     the autoplay bot clears StageScene1 with seed 7 at a fixed 0.02 s frame;
//     the followers it won must equal FOLLOWERS (the desktop run's); a
//     screenshot is taken; after a reload the save file must come back.
//   node drive.mjs pause PAGE-DIR OUT-DIR
//     the page hidden and shown again reaches the game and stores the saves;
//     a touch on the pause button opens the pause screen (a script in the
//     page checks it and ends the run).
//
// Every wait has a deadline; a failure prints the page's log (TP_WEB_LOG=1
// prints it always; TP_WEB_DPR=1 draws at one pixel per CSS pixel in place of two). Exit status 0
// when the checks pass, 1 when one fails, 2 on bad usage.

import { createServer } from 'node:http';
import { readFile, mkdir } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const [mode, pageDir, outDir, expected] = process.argv.slice(2);
if (!['clear', 'pause'].includes(mode) || !pageDir || !outDir || (mode === 'clear' && !/^\d+$/.test(expected ?? ''))) {
  console.error('usage: node drive.mjs clear PAGE-DIR OUT-DIR FOLLOWERS | pause PAGE-DIR OUT-DIR');
  process.exit(2);
}
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// Software WebGL is slow on a busy machine: generous deadlines, never a pass/fail on speed.
const kLoadSeconds = 120;
const kClearSeconds = 300;
const kPhone = { width: 390, height: 844, deviceScaleFactor: Number(process.env.TP_WEB_DPR || 2), isMobile: true, hasTouch: true };

// [SECTION] the page's server
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve(root) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(root, path === '/' ? 'index.html' : path);
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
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
    return new Promise((resolve, reject) => {
      const w = { pattern, resolve };
      w.timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(w), 1);
        reject(new Error(`no log line like ${pattern} within ${seconds} s`));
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

async function clearStage(page, log, url) {
  await page.goto(url, { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  const first = await log.waitFor(/^First frame at (\d+) ms/, kLoadSeconds);
  const firstAt = Date.now();
  console.log(`first frame ${first[1]} ms after the page started`);
  check(log.has(/Missing file Save/), 'a first visit starts a fresh save');
  await checkCanvas(page);
  const cleared = await log.waitFor(/Autoplay: stage cleared with (\d+) followers.*?(\d+) frames/, kClearSeconds);
  const seconds = (Date.now() - firstAt) / 1000;
  console.log(`cleared after ${cleared[2]} frames in ${seconds.toFixed(1)} s: ${(cleared[2] / seconds).toFixed(1)} frames a second`);
  check(Number(cleared[1]) === Number(expected), `${cleared[1]} followers, as on the desktop (${expected})`);
  // The clear screen pops in over a moment; the picture is for a person to look at.
  await new Promise((resolve) => setTimeout(resolve, 2500));
  await page.screenshot({ path: join(outDir, 'web-cleared.png') });
  // What the game wrote is in IndexedDB once this copy is done.
  const saved = await page.evaluate(
    () => new Promise((resolve, reject) => Module.FS.syncfs(false, (err) => (err ? reject(String(err)) : resolve(
      new TextDecoder().decode(Module.FS.readFile('/save/QBPlayerSave.json')))))));
  check(saved.includes('"FollowerScore"'), 'the save file is written');

  const since = log.mark();
  await page.reload({ waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  await log.waitFor(/^Scene StageScene1 loaded/, kLoadSeconds, since);
  const back = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/save/QBPlayerSave.json')));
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
  const stored = await page.evaluate(() => new Promise((resolve) => {
    const deadline = Date.now() + 20000;
    const look = () => {
      const open = indexedDB.open('/save');
      open.onsuccess = () => {
        const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/written-before-hiding.txt');
        get.onsuccess = () => {
          open.result.close();
          if (get.result) resolve(true);
          else if (Date.now() > deadline) resolve(false);
          else setTimeout(look, 200);
        };
      };
      open.onerror = () => resolve(false);
    };
    look();
  }));
  check(stored, 'a hidden page stores the player\'s folder in IndexedDB');
  await page.evaluate(() => window.setVisibilityForTest('visible'));
  await log.waitFor(/^Application resumed/, 30, since);
  check(true, 'the game hears the page hidden and shown again');
}

async function pauseByTouch(page, log, url) {
  // The page runs a script that waits for the tap's result: the pause screen.
  const script = [
    'wait-active PauseButton 60',
    'screenshot /tmp/ready.png',
    'wait-active PausePanel 60',
    'expect Paused',
    // A marker for the test's own screenshot, then time for it and for hiding the page.
    'screenshot /tmp/paused.png',
    'wait 20',
  ].join('\n');
  await page.evaluateOnNewDocument((text) => {
    window.Module = { preRun: [() => Module.FS.writeFile('/tmp/pause.tps', text)] };
  }, script);
  await page.goto(url + '&script=/tmp/pause.tps', { waitUntil: 'load', timeout: kLoadSeconds * 1000 });
  await log.waitFor(/^Screenshot \/tmp\/ready\.png/, kLoadSeconds);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  // The pause button: the right end of the top panel (1080 x 1920 canvas units).
  const x = box.x + (box.w * 945) / 1080;
  const y = box.y + (box.h * 145) / 1920;
  await page.touchscreen.tap(x, y);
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

async function main() {
  await mkdir(outDir, { recursive: true });
  const server = await serve(pageDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    protocolTimeout: (kClearSeconds + 60) * 1000,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=no-user-gesture-required', '--mute-audio'],
  });
  let page;
  let log;
  try {
    page = await browser.newPage();
    await page.setViewport(kPhone);
    log = new PageLog(page);
    const url = base + '?scene=StageScene1&seed=7&fixed-dt=0.02';
    if (mode === 'clear') await clearStage(page, log, url + '&autoplay');
    else await pauseByTouch(page, log, url);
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
  }
}

// The last guard: a hung browser never holds the test past its time.
setTimeout(() => {
  console.error('FAILED: the browser test ran out of time');
  process.exit(1);
}, (kLoadSeconds * 2 + kClearSeconds + 60) * 1000).unref();
main();
