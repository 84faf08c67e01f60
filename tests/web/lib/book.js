// Driving the book's page as a reader does: its first screen and play button, taps in canvas
// units, its trace, and its documents folder; each test on a browser of its own.
'use strict';
const { webDir, check } = require('./report');
const { launch } = require('./browser');
const { serve } = require('./server');

async function firstScreen(page) {
  await page.waitForFunction(() => {
    const play = document.getElementById('play');
    return play && !play.disabled && !document.getElementById('cover').hidden && window.farmchorusPage.started;
  }, { timeout: 60000 });
}

async function startReading(page) {
  await firstScreen(page);
  await page.click('#play');
  await page.waitForFunction(() => document.getElementById('cover').hidden && Module.audioContext.state === 'running');
}

const traceOf = (page) => page.evaluate(() => window.farmchorusPage.trace.map((line, i) =>
  Object.assign(JSON.parse(line), { audioMs: window.farmchorusPage.traceAudioMs[i] })));

function waitForTrace(page, test, timeout = 30000) {
  return page.waitForFunction((src) => {
    const f = new Function('e', 'return ' + src);
    return window.farmchorusPage.trace.some((l) => f(JSON.parse(l)));
  }, { timeout, polling: 50 }, test);
}

// Canvas units (2048 x 1536) to the page's pixels: the viewport is 4:3, so the canvas fills it.
async function tapCanvas(page, x, y) {
  const vp = page.viewport();
  await page.mouse.click(x * vp.width / 2048, y * vp.height / 1536);
}

// A documents file as the page's memory holds it (base64), or null.
const documentFile = (page, name) => page.evaluate((n) => {
  const path = '/documents/' + n;
  if (!Module.FS.analyzePath(path).exists) return null;
  return window.farmchorus.fileBase64(path);
}, name);

// Each test on a server and a browser of its own (a fresh profile: no service worker, no stored
// files), with a fake microphone.
const kFakeMicrophone = ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream'];
async function run(what, fn, switches = kFakeMicrophone, extra = new Map()) {
  const server = await serve(webDir, extra);
  const browser = await launch(switches);
  try {
    const detail = await fn(browser, server);
    check(true, what, detail ? JSON.stringify(detail) : '');
  } catch (e) {
    check(false, what, e.message);
  } finally {
    await browser.close();
    await server.close().catch(() => {});
  }
}

module.exports = { firstScreen, startReading, traceOf, waitForTrace, tapCanvas, documentFile, run, kFakeMicrophone };
