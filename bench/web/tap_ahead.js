// A reader faster than a slow network, in Debian's headless chromium (CDP's network emulation,
// cache disabled, no service worker, a fresh browser context): the progress bar from the page's
// first byte, then the play button and PLAY on page_1 at once, while page_2's files are still on
// their way, and a tap every quarter second meanwhile. Prints when the bar first moved after the
// first byte, the longest frame (the time between two animation frames) while page_2's files came
// (until page_2 was made) and in all, the longest wait of a tap for its handler and the longest
// time between two taps handled, from the start of the book until page_2 has shown and a second
// turn, to page_3, has too. Checks nothing.
//
// Usage: node bench/web/tap_ahead.js [--web DIR] [--runs N]   (after scripts/build-web.sh and
// tests/web/run.sh, which installs puppeteer-core)
'use strict';
const path = require('path');
const web = path.resolve(__dirname, '../../tests/web');
const { webDir } = require(path.join(web, 'lib/report'));
const { withBrowser } = require(path.join(web, 'lib/browser'));

const option = (name, fallback) => (process.argv.includes(name) ? process.argv[process.argv.indexOf(name) + 1] : fallback);
const runs = Number(option('--runs', 1));
const kNetwork = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

async function visit(browser, server) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  // The service worker's own fetches would pass the page's network emulation by.
  await page.setBypassServiceWorker(true);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, ...kNetwork });
  // In the page, on its own clock: when the bar first moved, every animation frame, and how long
  // each pointer press waited for its handler.
  await page.evaluateOnNewDocument(() => {
    const seen = window.benchSeen = { barAt: null, frames: [], taps: [], tapTimes: [] };
    document.addEventListener('DOMContentLoaded', () => {
      const bar = document.getElementById('bar');
      const watch = new MutationObserver(() => {
        if (seen.barAt === null && parseFloat(bar.style.width) > 0) seen.barAt = performance.now();
      });
      watch.observe(bar, { attributes: true });
    });
    window.addEventListener('pointerdown', (e) => {
      seen.taps.push(performance.now() - e.timeStamp);
      seen.tapTimes.push(performance.now());
    }, true);
    // When each scene was made (page's clock): the waits end there.
    seen.made = {};
    window.addEventListener('farmchorus-trace', (e) => {
      const m = /"phase":"create","scene":"([^"]+)"/.exec(e.detail) || /"scene":"([^"]+)".*"phase":"create"/.exec(e.detail);
      if (m && !(m[1] in seen.made)) seen.made[m[1]] = performance.now();
    });
    const tick = (t) => {
      seen.frames.push(t);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await page.goto(server.url);
  await page.waitForFunction(() => {
    const play = document.getElementById('play');
    return play && !play.disabled && !document.getElementById('cover').hidden;
  }, { timeout: 300000, polling: 100 });
  const shown = (scene) => page.evaluate((s) => window.farmchorusPage.trace.some((l) =>
    l.includes('"show.did"') && l.includes('"scene":"' + s + '"')), scene);
  await page.click('#play');
  await page.waitForFunction(() => window.farmchorusPage.started, { timeout: 300000 });
  const from = await page.evaluate(() => performance.now());
  // PLAY on page_1 (page_2 is a verse whose files have not arrived), then taps on page_1's sky
  // while the turn waits; the same to page_3 by a swipe once page_2 shows.
  await page.mouse.click(1533 * 1024 / 2048, 1451 * 768 / 1536);
  const started = Date.now();
  let turned = false;
  while (Date.now() - started < 120000) {
    if (!turned && await shown('page_2')) {
      turned = true;
      await page.mouse.move(800, 400);
      await page.mouse.down();
      await page.mouse.move(300, 400, { steps: 8 });
      await page.mouse.up();
    }
    if (turned && await shown('page_3')) break;
    await page.mouse.click(200, 100);
    await new Promise((r) => setTimeout(r, 250));
  }
  await new Promise((r) => setTimeout(r, 500));
  const seen = await page.evaluate(() => window.benchSeen);
  const firstByte = await page.evaluate(() => performance.getEntriesByType('navigation')[0].responseStart);
  const longestGap = (times, until = Infinity) => {
    const xs = times.filter((t) => t >= from && t <= until);
    let most = 0;
    for (let i = 1; i < xs.length; i++) most = Math.max(most, xs[i] - xs[i - 1]);
    return most;
  };
  const longest = longestGap(seen.frames);
  const result = {
    waitFrame: longestGap(seen.frames, seen.made.page_2 === undefined ? Infinity : seen.made.page_2),
    waitMs: seen.made.page_2 === undefined ? null : seen.made.page_2 - from,
    tapGap: longestGap(seen.tapTimes),
    barMs: seen.barAt === null ? null : seen.barAt - firstByte,
    longestFrame: longest,
    longestTap: Math.max(0, ...seen.taps),
    taps: seen.taps.length,
    turnedMs: Date.now() - started,
    reached: await shown('page_3') ? 'page_3' : await shown('page_2') ? 'page_2' : 'page_1',
  };
  await context.close();
  return result;
}

withBrowser(webDir, new Map(), async ({ server, browser }) => {
  for (let i = 0; i < runs; i++) {
    const r = await visit(browser, server);
    console.log(`1.6 Mbps / 150 ms: progress moved ${r.barMs === null ? 'never' : r.barMs.toFixed(0) + ' ms'} after the ` +
      `first byte; tapping ahead to ${r.reached} (${(r.turnedMs / 1000).toFixed(1)} s): longest frame while page_2's ` +
      `files came (${r.waitMs === null ? '?' : (r.waitMs / 1000).toFixed(1)} s) ${r.waitFrame.toFixed(0)} ms, in all ` +
      `${r.longestFrame.toFixed(0)} ms; longest wait of a tap for its handler ${r.longestTap.toFixed(0)} ms over ` +
      `${r.taps} taps, the longest time between two taps answered ${r.tapGap.toFixed(0)} ms (one sent every 250 ms)`);
  }
}).catch((e) => {
  console.error(e.stack || e.message);
  process.exit(1);
});
