// The book in real time in Debian's headless chromium: it draws on the canvas through SDL's
// WebGL renderer at the viewport's size, and the reader's input reaches it: a mouse click on
// PLAY turns to page_2, a finger swipe turns on, Escape and the browser's back gesture open the
// exit dialog, "YES" ends the book and the page can start it again; on its first screen back
// leaves the page. Positions come from the native book's state (canvas units, 2048 x 1536).
//
// Usage: node realtime.js [--web DIR] [--native FARMCHORUS]. Exits 1 when a check fails.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { webDir, native, check, finish } = require('./lib/report');
const { withBrowser, pageErrors } = require('./lib/browser');
const { read } = require('./lib/png_compare');

const W = 1024, H = 768;

// The native book's state after a script (its last state line).
function nativeState(script) {
  const r = spawnSync(native, ['--headless', '--script', '-'], { input: script, encoding: 'utf8',
    env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  const lines = r.stdout.trim().split('\n');
  return JSON.parse(lines[lines.length - 1]);
}
// Canvas units to the page's pixels on a w x h viewport: the canvas keeps its shape, centred.
const toPage = (x, y, w = W, h = H) => {
  const s = Math.min(w / 2048, h / 1536);
  return [(w - 2048 * s) / 2 + x * s, (h - 1536 * s) / 2 + y * s];
};

async function main() {
  const home = nativeState('wait 1500\nstate\n');
  const play = home.view.find((v) => v.name === 'PLAY_label');
  if (!play) throw new Error('no PLAY_label on page_1');
  const dialog = nativeState('wait 1500\nkey back up\nwait 300\nstate\n').dialogs[0];
  const no = dialog.buttons.find((b) => b.label === 'NO');
  const yes = dialog.buttons.find((b) => b.label === 'YES');

  await withBrowser(webDir, new Map(), async ({ server, browser }) => {
    const page = await browser.newPage();
    await page.setViewport({ width: W, height: H, deviceScaleFactor: 1 });
    const consoleLines = [];
    page.on('console', (m) => consoleLines.push(m.text()));
    page.on('pageerror', (e) => consoleLines.push('pageerror: ' + e.message));
    await page.evaluateOnNewDocument(() => {
      window.traceLines = [];
      window.addEventListener('farmchorus-trace', (e) => window.traceLines.push(JSON.parse(e.detail)));
    });
    const seen = (pred, timeout = 15000) => page.waitForFunction(pred, { timeout, polling: 50 }).then(() => true, () => false);
    const opened = Date.now();
    await page.goto(server.url);
    const shown = await seen(() => window.traceLines.some((t) => t.ev === 'scene' && t.phase === 'show.did' && t.scene === 'page_1'));
    check(shown, 'page_1 is shown in real time');
    const firstFrame = await seen(() => window.farmchorus && document.title && window.farmchorus.running());
    const line = consoleLines.find((l) => l.startsWith('web: '));
    check(firstFrame && line && /opengles2 renderer/.test(line), 'the book draws through the WebGL renderer', line);
    console.log(`# first frame ${Date.now() - opened} ms after the page was asked for (${line})`);

    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, cssW: r.width, cssH: r.height };
    });
    check(canvas.w === W && canvas.h === H && canvas.cssW === W && canvas.cssH === H, 'the canvas fills the viewport in device pixels',
      JSON.stringify(canvas));

    // The first screen's play button (the page's gesture for sound) lies over the canvas.
    if (await page.$('#play')) {
      await page.waitForSelector('#play:not([disabled])');
      await page.click('#play');
    }
    await new Promise((r) => setTimeout(r, 1500));  // page_1 takes taps once it has come up
    const png = await page.screenshot({ type: 'png' });
    if (process.env.FARM_WEB_SHOTS) fs.writeFileSync(path.join(process.env.FARM_WEB_SHOTS, 'realtime_page_1.png'), png);
    const shot = read(png);
    let lit = 0;
    for (let i = 0; i < shot.width * shot.height; i++) if (shot.data[4 * i] + shot.data[4 * i + 1] + shot.data[4 * i + 2] > 60) lit++;
    check(lit > 0.5 * shot.width * shot.height, 'page_1 is drawn on the canvas', `${lit} lit pixels`);

    await page.mouse.click(...toPage(play.x, play.y));
    check(await seen(() => window.traceLines.some((t) => t.ev === 'scene' && t.phase === 'show.did' && t.scene === 'page_2')),
      'a mouse click on PLAY turns to page_2');

    await new Promise((r) => setTimeout(r, 1000));
    const [sx, sy] = toPage(1400, 768), [ex] = toPage(700, 768);
    await page.touchscreen.touchStart(sx, sy);
    for (let i = 1; i <= 8; i++) {
      await page.touchscreen.touchMove(sx + (ex - sx) * i / 8, sy);
      await new Promise((r) => setTimeout(r, 16));
    }
    await page.touchscreen.touchEnd();
    check(await seen(() => window.traceLines.some((t) => t.ev === 'goto' && t.scene === 'page_3')), 'a finger swipe turns to page_3');

    await new Promise((r) => setTimeout(r, 1500));
    await page.focus('#canvas');
    await page.keyboard.press('Escape');
    check(await seen(() => window.traceLines.some((t) => t.ev === 'dialog' && t.op === 'open' && t.title === 'EXIT')),
      'Escape opens the exit dialog');
    await page.mouse.click(...toPage(no.x, no.y));
    check(await seen(() => window.traceLines.some((t) => t.ev === 'dialog' && t.op === 'close' && t.button === 'NO')),
      'a click on NO closes it');

    await page.evaluate(() => { window.traceLines.length = 0; history.back(); });
    check(await seen(() => window.traceLines.some((t) => t.ev === 'dialog' && t.op === 'open' && t.title === 'EXIT')),
      "the browser's back gesture opens the exit dialog");
    check(await page.evaluate(() => window.farmchorus.running()), 'the book still runs');

    // "YES" ends the book; the page starts it again (behind its first screen, when it has one).
    await page.evaluate(() => {
      window.ended = false;
      window.addEventListener('farmchorus-ended', () => { window.ended = true; });
      window.traceLines.length = 0;
    });
    await page.mouse.click(...toPage(yes.x, yes.y));
    check(await seen(() => window.ended), '"YES" ends the book');
    if (await page.$('#play')) {
      check(await seen(() => !document.getElementById('cover').hidden && window.farmchorus.running()),
        'the first screen is back, the book behind it');
      await page.click('#play');
    } else {
      check(!(await page.evaluate(() => window.farmchorus.running())), 'the book is not running');
      await page.evaluate(() => window.farmchorus.start());
    }
    check(await seen(() => window.traceLines.some((t) => t.ev === 'scene' && t.phase === 'show.did' && t.scene === 'page_1')),
      'started again, the book opens on page_1');
    // A resized page on a screen of two device pixels per CSS pixel: the canvas follows.
    await page.setViewport({ width: 1200, height: 700, deviceScaleFactor: 2 });
    const sized = await seen(() => {
      const c = document.getElementById('canvas');
      return c.width === 2400 && c.height === 1400 && c.getBoundingClientRect().width === 1200;
    });
    check(sized, 'the canvas follows the resized viewport in device pixels');

    check(pageErrors(consoleLines).length === 0, 'no errors in the page', pageErrors(consoleLines).join('; '));

    // Back on the first screen leaves the page (here for the blank page before it), and Escape
    // there does nothing: the book's exit dialog never waits under the play button.
    if (await page.$('#play')) {
      await page.focus('#canvas');
      await page.keyboard.press('Escape');
      await seen(() => window.traceLines.some((t) => t.ev === 'dialog' && t.op === 'open' && t.title === 'EXIT'));
      await page.mouse.click(...toPage(yes.x, yes.y, 1200, 700));
      check(await seen(() => !document.getElementById('cover').hidden && window.farmchorus.running()), 'the first screen is back again');
      await page.evaluate(() => { window.traceLines.length = 0; });
      await page.keyboard.press('Escape');
      // Two frames of the book: a key it took would have opened its dialog by then.
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      check(!(await page.evaluate(() => window.traceLines.some((t) => t.ev === 'dialog'))), 'Escape on the first screen opens no dialog');
      // The first step back is the page's own entry; the page then goes back once more, off the book.
      await page.evaluate(() => { history.back(); });
      let url = page.url();
      for (let i = 0; i < 150 && url.startsWith(server.url); i++) {
        await new Promise((r) => setTimeout(r, 100));
        url = page.url();
      }
      check(!url.startsWith(server.url), 'back on the first screen leaves the page', url);
    }
  });
}

finish(main);
