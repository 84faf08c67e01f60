// The browser build's start in Debian's headless chromium on localhost: the program's size (raw
// and gzip), the bytes fetched and the time from asking for the page until the book's first
// frame, the whole download once every file is there, and the browser's frame intervals on page_1
// and on a verse page (the book draws in the page's animation frames). Prints figures; checks nothing.
//
// Usage: node bench/web/first_frame.js [--web DIR] [--runs N]   (after scripts/build-web.sh and
// tests/web/run.sh, which installs puppeteer-core)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const web = path.resolve(__dirname, '../../tests/web');
const { webDir } = require(path.join(web, 'lib/report'));
const { withBrowser } = require(path.join(web, 'lib/browser'));

const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 5;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function once(browser, server) {
  // A browser context of its own: a first visit (no HTTP cache, no service worker).
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  const start = server.counts.served;
  let firstFrame = null;
  const asked = Date.now();
  const framed = new Promise((resolve) => page.on('console', (m) => {
    if (!firstFrame && m.text().startsWith('web: ')) {
      firstFrame = { ms: Date.now() - asked, bytes: server.counts.served - start, line: m.text() };
      resolve();
    }
  }));
  await page.goto(server.url);
  await framed;
  await page.evaluate(() => window.farmchorus.assets.loadAll());
  const all = server.counts.served - start;
  await context.close();
  return { ...firstFrame, all };
}

withBrowser(webDir, new Map(), async ({ server, browser }) => {
  for (const f of ['farmchorus.wasm', 'farmchorus.js']) {
    const data = fs.readFileSync(path.join(webDir, f));
    console.log(`${f}: ${data.length} bytes, ${zlib.gzipSync(data, { level: 9 }).length} gzipped`);
  }
  const results = [];
  for (let i = 0; i < runs; i++) results.push(await once(browser, server));
  console.log(`first frame: median ${median(results.map((r) => r.ms))} ms after asking for the page ` +
    `(${results.map((r) => r.ms).join(', ')}); ${median(results.map((r) => r.bytes))} bytes fetched before it`);
  console.log(`program's own line: ${results[results.length - 1].line}`);
  console.log(`whole download: ${median(results.map((r) => r.all))} bytes`);

  // Frame intervals: on page_1, then on page_2 (a verse page, reached by PLAY as a reader does).
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(server.url);
  await page.waitForFunction(() => window.farmchorus && window.farmchorus.running(), { timeout: 30000 });
  await page.evaluate(() => window.farmchorus.assets.loadAll());
  // The first screen's play button (the page's gesture for sound), when the page has one.
  if (await page.$('#play')) {
    await page.waitForSelector('#play:not([disabled])');
    await page.click('#play');
  }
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
  const describe = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    return `p50 ${s[Math.floor(s.length / 2)].toFixed(1)} ms, p99 ${s[Math.floor(s.length * 0.99)].toFixed(1)} ms, longest ${s[s.length - 1].toFixed(1)} ms`;
  };
  await page.evaluate(() => window.addEventListener('farmchorus-trace', (e) => {
    if (/"show.did","scene":"page_2"/.test(e.detail)) window.onPage2 = true;
  }));
  await new Promise((r) => setTimeout(r, 2000));
  console.log(`frames on page_1: ${describe(await intervals())}`);
  await page.mouse.click(1532 * 1024 / 2048, 1510 * 768 / 1536);  // PLAY_label on page_1
  await page.waitForFunction(() => window.onPage2, { timeout: 10000 });
  await new Promise((r) => setTimeout(r, 2000));
  console.log(`frames on page_2 (verse, words coming up): ${describe(await intervals())}`);
}).catch((e) => {
  console.error(e.stack || e.message);
  process.exit(1);
});
