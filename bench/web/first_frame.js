// The browser build's start in Debian's headless chromium on localhost, as a new reader meets it
// (a fresh browser context: no HTTP cache, no service worker): on phone networks (CDP's network
// emulation, cache disabled) the bytes and files before the play button and before page_1's first
// frame, and the time from asking for the page to the play button; unthrottled, the same and the
// whole offline set of one language (what the service worker keeps, as the server sent it); then
// the browser's frame intervals on page_1 and on a verse page. Prints figures; checks nothing.
//
// Usage: node bench/web/first_frame.js [--web DIR] [--runs N] [--language TAG]   (after
// scripts/build-web.sh and tests/web/run.sh, which installs puppeteer-core)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const web = path.resolve(__dirname, '../../tests/web');
const { webDir } = require(path.join(web, 'lib/report'));
const { withBrowser } = require(path.join(web, 'lib/browser'));

const option = (name, fallback) => (process.argv.includes(name) ? process.argv[process.argv.indexOf(name) + 1] : fallback);
const runs = Number(option('--runs', 3));
const language = option('--language', 'en');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

// Phone networks as CDP emulates them: throughput in bytes a second, latency the round trip.
const kNetworks = [
  { name: '9 Mbps / 40 ms', latency: 40, downloadThroughput: 9e6 / 8, uploadThroughput: 2e6 / 8 },
  { name: '1.6 Mbps / 150 ms', latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 },
];

// One cold visit. `network` throttles it (null: localhost as it is). Resolves to the moments (ms
// from asking for the page) and the bytes and files that had arrived by then: at the play button
// and at page_1's first frame; unthrottled also the whole offline set once the page has it.
async function visit(browser, server, network) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  // Throttled runs fetch everything from the network; the unthrottled one keeps the HTTP cache, as
  // a phone would, so that the offline set counts what a reader pays.
  if (network) {
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network });
  }
  const arrived = { bytes: 0, files: 0 };
  cdp.on('Network.loadingFinished', (e) => {
    arrived.bytes += e.encodedDataLength;
    arrived.files++;
  });
  const moments = {};
  const mark = (what, ms) => { if (!moments[what]) moments[what] = { ms, ...arrived }; };
  let shown;
  const playShown = new Promise((resolve) => { shown = resolve; });
  await page.exposeFunction('benchPlayShown', (ms) => { mark('play', ms); shown(); });
  // The play button shows when it is enabled and its cover is up.
  await page.evaluateOnNewDocument(() => {
    const look = () => {
      const play = document.getElementById('play'), cover = document.getElementById('cover');
      if (play && !play.disabled && cover && !cover.hidden) {
        window.benchPlayShown(performance.now());
        return true;
      }
      return false;
    };
    document.addEventListener('DOMContentLoaded', () => {
      if (look()) return;
      const watch = new MutationObserver(() => { if (look()) watch.disconnect(); });
      watch.observe(document.body, { attributes: true, subtree: true });
    });
  });
  const startServed = server.counts.served;
  const asked = Date.now();
  const framed = new Promise((resolve) => page.on('console', (m) => {
    if (/^web: .*first frame/.test(m.text())) {
      mark('frame', Date.now() - asked);
      resolve();
    }
  }));
  await page.goto(server.url + (language === 'en' ? '' : '?language=' + language));
  await Promise.all([playShown, framed]);
  if (!network) {
    // The whole book for this reader, as the service worker keeps it.
    await page.waitForFunction(() => window.farmchorusPage.offline === true, { timeout: 300000, polling: 200 });
    moments.offline = {
      bytes: server.counts.served - startServed,
      cached: await page.evaluate(async () => {
        let n = 0;
        for (const name of await caches.keys()) n += (await (await caches.open(name)).keys()).length;
        return n;
      }),
    };
  }
  await context.close();
  return moments;
}

function describe(name, results) {
  const at = (what) => {
    const xs = results.map((r) => r[what]);
    return `${median(xs.map((x) => x.ms)).toFixed(0)} ms, ${mb(median(xs.map((x) => x.bytes)))} in ${median(xs.map((x) => x.files))} files`;
  };
  console.log(`${name}: play button ${at('play')}; page_1's first frame ${at('frame')}` +
    ` (play button at ${results.map((r) => r.play.ms.toFixed(0)).join(', ')} ms)`);
}

withBrowser(webDir, new Map(), async ({ server, browser }) => {
  for (const f of ['farmchorus.wasm', 'farmchorus.js']) {
    const data = fs.readFileSync(path.join(webDir, f));
    console.log(`${f}: ${data.length} bytes, ${zlib.gzipSync(data, { level: 9 }).length} gzip -9, ` +
      `${zlib.brotliCompressSync(data).length} brotli`);
  }
  const local = [];
  for (let i = 0; i < runs; i++) local.push(await visit(browser, server, null));
  describe('localhost', local);
  const offline = local[local.length - 1].offline;
  console.log(`whole offline set (${language}, this screen's picture size): ${mb(offline.bytes)} transferred, ` +
    `${offline.cached} entries in the service worker's caches`);
  for (const n of kNetworks) {
    const results = [];
    for (let i = 0; i < runs; i++) results.push(await visit(browser, server, n));
    describe(n.name, results);
  }

  // Frame intervals: on page_1, then on page_2 (a verse page, reached by PLAY as a reader does).
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(server.url);
  await page.waitForFunction(() => window.farmchorusPage && window.farmchorusPage.started, { timeout: 60000 });
  await page.evaluate(() => window.farmchorus.assets.loadReader());
  await page.waitForSelector('#play:not([disabled])');
  await page.click('#play');
  const intervals = () => page.evaluate(() => new Promise((resolve) => {
    const out = [];
    let last = performance.now();
    const tick = (t) => {
      out.push(t - last);
      last = t;
      if (out.length < 180) requestAnimationFrame(tick); else resolve(out.slice(1));
    };
    requestAnimationFrame(tick);
  }));
  const frames = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    return `p50 ${s[Math.floor(s.length / 2)].toFixed(1)} ms, p99 ${s[Math.floor(s.length * 0.99)].toFixed(1)} ms, longest ${s[s.length - 1].toFixed(1)} ms`;
  };
  await page.evaluate(() => window.addEventListener('farmchorus-trace', (e) => {
    if (/"show.did","scene":"page_2"/.test(e.detail)) window.onPage2 = true;
  }));
  await new Promise((r) => setTimeout(r, 2000));
  console.log(`frames on page_1: ${frames(await intervals())}`);
  await page.mouse.click(1532 * 1024 / 2048, 1510 * 768 / 1536);  // PLAY_label on page_1
  await page.waitForFunction(() => window.onPage2, { timeout: 10000 });
  await new Promise((r) => setTimeout(r, 2000));
  console.log(`frames on page_2 (verse, words coming up): ${frames(await intervals())}`);
}).catch((e) => {
  console.error(e.stack || e.message);
  process.exit(1);
});
