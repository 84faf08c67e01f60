// The browser build's start in Debian's headless chromium on localhost: the program's size (raw
// and gzip), the bytes fetched and the time from asking for the page until the book's first
// frame, and the whole download once every file is there. Prints figures; checks nothing.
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
  const page = await browser.newPage();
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
  await page.close();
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
}).catch((e) => {
  console.error(e.stack || e.message);
  process.exit(1);
});
