// A page turn to a page whose files have not arrived, in Debian's headless chromium, with the
// server's answers held back by request interception: the turn waits while the outgoing page goes
// on drawing and answering taps, the loading sign shows, and the turn runs once the file is in;
// a file that never arrives is given up on after the page's wait (shortened here through
// window.farmchorusFileWait) with one console line, and the page is shown without it. The
// progress before the play button counts the program's bytes as they stream in.
//
// Usage: node slow_files.js [--web DIR]. Exits 1 when a check fails.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { webDir, check, finish } = require('./lib/report');
const { launch } = require('./lib/browser');
const { serve } = require('./lib/server');

const kGiveUpMs = 3000;

const shown = (page, scene) => page.evaluate((s) => window.farmchorusPage.trace.some((l) =>
  l.includes('"show.did"') && l.includes('"scene":"' + s + '"')), scene);
const events = (page) => page.evaluate(() => window.farmchorusPage.trace.map((l) => JSON.parse(l)));
const played = async (page, sound) => (await events(page)).some((e) => e.ev === 'audio' && e.op === 'play' && e.sound === sound);
const phase = async (page, scene, which) => (await events(page)).some((e) => e.ev === 'scene' && e.scene === scene && e.phase === which);
const frames = (page) => page.evaluate(() => window.testFrames);
const signShown = (page) => page.evaluate(() => !document.getElementById('loading').hidden);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function tapCanvas(page, x, y) {
  await page.mouse.click(x * 1024 / 2048, y * 768 / 1536);
}
async function swipeLeft(page) {
  await page.mouse.move(800, 400);
  await page.mouse.down();
  await page.mouse.move(300, 400, { steps: 8 });
  await page.mouse.up();
}

async function main() {
  const listing = JSON.parse(fs.readFileSync(path.join(webDir, 'files.json'), 'utf8'));
  const url = (p) => '/' + listing.files[p].url;
  const late = url('assets/audio/traditional/traditional_horse_verse.mp3');  // page_3's verse, held a while
  const never = url('assets/half/images/p4_layer_0.png');  // page_4's meadow, never answered
  const server = await serve(webDir);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    const consoleLines = [];
    page.on('console', (m) => consoleLines.push(m.text()));
    const held = [];
    await page.setBypassServiceWorker(true);  // its fetches would pass the interception by
    await page.setRequestInterception(true);
    page.on('request', (r) => {
      const at = new URL(r.url()).pathname;
      if (at === never) return;
      if (at === late) held.push(r); else r.continue();
    });
    await page.evaluateOnNewDocument((giveUpMs) => {
      window.farmchorusFileWait = { giveUpMs };
      window.testFrames = 0;
      window.testProgress = [];  // progress seen, and whether the program had come by then
      document.addEventListener('DOMContentLoaded', () => {
        let ready = false;
        window.farmchorus.ready.then(() => { ready = true; });
        window.farmchorus.assets.onProgress((p) => window.testProgress.push({ ...p, ready }));
      });
      const tick = () => {
        window.testFrames++;
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    }, kGiveUpMs);
    await page.goto(server.url);
    await page.waitForFunction(() => window.farmchorusPage && window.farmchorusPage.started, { timeout: 60000 });
    const progress = await page.evaluate(() => window.testProgress);
    const first = listing.readers['en/half'].first.reduce((n, p) => n + listing.files[p].size, 0);
    const whole = listing.program['farmchorus.wasm'] + listing.program['farmchorus.js'] + first;
    const last = progress[progress.length - 1];
    assert.ok(last.total > whole && last.total < whole + 200000 && last.done === last.total, JSON.stringify(last));
    assert.ok(progress.some((p) => !p.ready && p.done > 0 && p.done < listing.program['farmchorus.wasm']),
      'the progress moves while the program comes');
    check(true, 'the progress counts the program as it comes', `${progress.length} steps to ${last.total} bytes`);
    await page.click('#play');
    await page.waitForFunction(() => document.getElementById('cover').hidden);
    await tapCanvas(page, 1533, 1451);  // PLAY
    await page.waitForFunction(() => window.farmchorusPage.trace.some((l) => l.includes('"show.did"') && l.includes('"page_2"')),
      { timeout: 30000 });

    // page_3's verse is held: the turn waits on page_2, which draws and answers its cow.
    await swipeLeft(page);
    await pause(600);
    const before = await frames(page);
    await tapCanvas(page, 570, 1020);  // Cow_Scene
    await pause(500);
    assert.ok(await frames(page) - before > 10, 'page_2 draws frames while the turn waits');
    assert.ok(await played(page, 'audio/animals/Cow.mp3'), 'page_2 answers a tap on its cow');
    assert.ok((await events(page)).some((e) => e.ev === 'goto' && e.scene === 'page_3') && !await phase(page, 'page_3', 'create'),
      'page_3 is made only once its files are in');
    assert.ok(await signShown(page), 'the loading sign shows');
    assert.ok(held.length >= 1, 'page_3\'s verse was asked for');
    held.forEach((r) => r.continue());
    await page.waitForFunction(() => window.farmchorusPage.trace.some((l) => l.includes('"show.did"') && l.includes('"page_3"')),
      { timeout: 10000 });
    assert.ok(!await signShown(page), 'the sign goes once the files are in');
    await page.waitForFunction(() => window.farmchorusPage.trace.some((l) => l.includes('"op":"play"') &&
      l.includes('traditional_horse_verse.mp3')), { timeout: 10000 });
    check(true, 'a turn waits for its files with the page going on, then runs');

    // page_4's meadow never comes: after the wait the page shows without it, with one line.
    consoleLines.length = 0;
    const turnedAt = Date.now();
    await swipeLeft(page);
    await page.waitForFunction(() => window.farmchorusPage.trace.some((l) => l.includes('"show.did"') && l.includes('"page_4"')),
      { timeout: kGiveUpMs + 10000 });
    const waited = Date.now() - turnedAt;
    assert.ok(waited >= kGiveUpMs - 100, `page_4 showed after ${waited} ms`);
    const gaveUp = consoleLines.filter((l) => l.includes(never.slice(1)));
    assert.strictEqual(gaveUp.length, 1, gaveUp.join('\n'));
    assert.ok(/did not arrive in 3 s; the book goes on without it/.test(gaveUp[0]), gaveUp[0]);
    const before4 = await frames(page);
    await pause(300);
    assert.ok(await frames(page) > before4 && await shown(page, 'page_4'), 'the book goes on');
    assert.ok(!consoleLines.some((l) => /read before it arrived/.test(l)), consoleLines.join('\n'));
    check(true, 'a file that never arrives is given up on after the wait', `${waited} ms`);
  } catch (e) {
    check(false, 'a turn waiting for its files', e.message);
  } finally {
    await browser.close();
    await server.close().catch(() => {});
  }
}

finish(main);
