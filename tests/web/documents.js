// The documents folder as families meet it, in Debian's headless chromium: two tabs of the book,
// a full store, site data cleared while the book runs, a reload during a take. No take is lost
// that the page reported kept (its `file` line), and none is reported kept that was not.
//
// Usage: node documents.js [--web DIR]. Exits 1 when a check fails. FARM_ONLY=twoTabs (or
// fullStore, clearedSiteData, reloadDuringTake) runs that one alone.
'use strict';
const assert = require('assert');
const crypto = require('crypto');
const { finish } = require('./lib/report');
const { openBook } = require('./lib/browser');
const { startReading, waitForTrace, tapCanvas, documentFile, run } = require('./lib/book');

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Opens `scene` and waits until it is shown anew.
async function goTo(page, scene) {
  await page.evaluate(() => {
    window.testShows = (s) => window.farmchorusPage.trace.filter((l) => l.includes(`"scene":"${s}"`) && l.includes('"show.did"')).length;
  });
  const before = await page.evaluate((s) => window.testShows(s), scene);
  assert.ok(await page.evaluate((s) => window.farmchorusPage.goto(s), scene));
  await page.waitForFunction((s, n) => window.testShows(s) > n, { timeout: 30000, polling: 50 }, scene, before);
}

const fileLines = (page, name) => page.evaluate((n) =>
  window.farmchorusPage.trace.filter((l) => l.includes(`"ev":"file"`) && l.includes(`"path":"${n}"`)).length, name);
// A documents file as its digest (a take's bytes are too many to show when they differ), or null.
const digestOf = async (page, name) => {
  const file = await documentFile(page, name);
  return file && crypto.createHash('sha256').update(file).digest('hex').slice(0, 16);
};
const settled = (page) => page.evaluate(() => Module.farmchorusStorage.settled());

// A started book with the microphone allowed, on the recorder page.
async function recorderPage(browser, url) {
  await browser.defaultBrowserContext().overridePermissions(url, ['microphone']);
  const book = await openBook(browser, url, { window: true });
  await startReading(book.page);
  await goTo(book.page, 'page_19');
  return book;
}

// Record, then the page's answer: the take's digest when it reported it kept, else null.
async function take({ page, consoleLines }) {
  const before = await fileLines(page, 'page_19.pcm');
  consoleLines.length = 0;
  await tapCanvas(page, 1273, 805);  // Record_Button
  for (let i = 0; i < 250; i++) {
    if (await fileLines(page, 'page_19.pcm') > before) {
      await settled(page);
      return digestOf(page, 'page_19.pcm');
    }
    if (consoleLines.some((l) => l.startsWith('recorder:'))) return null;
    await pause(100);
  }
  throw new Error('the take was not answered in 25 s: ' + consoleLines.join(' | ') + (await page.evaluate(() => window.farmchorusPage.trace.slice(-5).join(' '))));
}

// The genre chooser from page_1, and its save.
async function chooseGenre(page) {
  await goTo(page, 'page_1');
  await tapCanvas(page, 1307, 1454);  // music_icon
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "select" && e.phase === "show.did"');
  const before = await fileLines(page, 'plixVars.json');
  await tapCanvas(page, 1379, 1073);  // Select_Genre_R
  await page.waitForFunction((n) => window.farmchorusPage.trace.filter((l) => l.includes('plixVars.json')).length > n, {}, before);
  await settled(page);
}

// What the store holds, as a tab opened now reads it.
async function stored(browser, url) {
  const { page } = await openBook(browser, url);
  const files = { take: await digestOf(page, 'page_19.pcm'), vars: await documentFile(page, 'plixVars.json') };
  await page.close();
  // The store starts as "{{}}", JSON only once it holds a value.
  const vars = files.vars ? Buffer.from(files.vars, 'base64').toString() : '';
  return { take: files.take, genre: vars.includes('"selected_genre"') };
}

// Tab A records; tab B, open since before, records nothing meanwhile (one console line), then
// chooses a genre and saves: A's take stays stored, and B has read it.
async function twoTabs(browser, srv) {
  const a = await recorderPage(browser, srv.url);
  const b = await recorderPage(browser, srv.url);
  const recording = take(a);
  recording.catch(() => {});  // awaited below
  await pause(2000);
  b.consoleLines.length = 0;
  await tapCanvas(b.page, 1273, 805);  // Record_Button
  await pause(1000);
  const said = b.consoleLines.filter((l) => /^(recorder|storage):/.test(l));
  assert.strictEqual(said.length, 1, said.join('\n'));
  assert.ok(/another copy of the book is recording/.test(said[0]), said[0]);
  const kept = await recording;
  assert.ok(kept, 'tab A\'s take is reported kept');
  assert.strictEqual(await fileLines(b.page, 'page_19.pcm'), 0, 'tab B recorded nothing');
  await chooseGenre(b.page);
  assert.strictEqual(await digestOf(b.page, 'page_19.pcm'), kept, 'tab B read A\'s take');
  const now = await stored(browser, srv.url);
  assert.strictEqual(now.take, kept, 'A\'s take is stored after B\'s save');
  assert.ok(now.genre, 'B\'s genre is stored');
}

// A store with no room: a take and a save are refused, each said once on the console; the take
// is not reported kept and the one before stays, here and after a reload. With room again the
// save is made without a new change.
async function fullStore(browser, srv) {
  const book = await recorderPage(browser, srv.url);
  const first = await take(book);
  assert.ok(first, 'the first take is kept');
  // A store that is full: the browser refuses every put (chromium's quota override does not
  // reach its IndexedDB writes).
  const storeFull = (full) => book.page.evaluate((f) => {
    const put = window.testPlainPut || (window.testPlainPut = IDBObjectStore.prototype.put);
    IDBObjectStore.prototype.put = f ? () => { throw new DOMException('the store is full', 'QuotaExceededError'); } : put;
  }, full);
  await storeFull(true);
  assert.strictEqual(await take(book), null, 'the refused take is not reported kept');
  const refused = book.consoleLines.filter((l) => l.startsWith('storage:'));
  assert.ok(refused.length === 1 && /recording could not be stored \(QuotaExceededError/.test(refused[0]), refused.join('\n'));
  assert.strictEqual(await digestOf(book.page, 'page_19.pcm'), first, 'the page keeps the take before');
  book.consoleLines.length = 0;
  await chooseGenre(book.page);
  assert.ok(book.consoleLines.some((l) => /files could not be saved \(QuotaExceededError/.test(l)), book.consoleLines.join('\n'));
  assert.ok(!(await stored(browser, srv.url)).genre, 'the refused save is not stored');
  await storeFull(false);
  await book.page.waitForFunction(() => !Module.farmchorusStorage.failing, { timeout: 10000 });
  await book.page.reload();
  await book.page.waitForFunction(() => window.farmchorusPage.started, { timeout: 60000 });
  assert.strictEqual(await digestOf(book.page, 'page_19.pcm'), first, 'the take before is there after a reload');
  assert.ok((await stored(browser, srv.url)).genre, 'the save is made once there is room');
}

// Site data cleared while the book runs: the next save and take are stored.
async function clearedSiteData(browser, srv) {
  const book = await recorderPage(browser, srv.url);
  const cdp = await book.page.target().createCDPSession();
  await cdp.send('Storage.clearDataForOrigin', { origin: new URL(srv.url).origin, storageTypes: 'all' });
  await chooseGenre(book.page);
  await goTo(book.page, 'page_19');
  const kept = await take(book);
  assert.ok(kept, 'the take is reported kept');
  const now = await stored(browser, srv.url);
  assert.ok(now.genre, 'the save after the clearing is stored');
  assert.strictEqual(now.take, kept, 'the take after the clearing is stored');
}

// A take stored without a console line; a reload while the next is under way: the take before
// is there, and nothing of the new one.
async function reloadDuringTake(browser, srv) {
  const book = await recorderPage(browser, srv.url);
  const first = await take(book);
  assert.ok(first, 'the first take is kept');
  assert.deepStrictEqual(book.consoleLines.filter((l) => /^storage:/.test(l)), [], 'a take is stored without a complaint');
  await tapCanvas(book.page, 1273, 805);  // Record_Button
  await pause(3000);
  await book.page.reload();
  await book.page.waitForFunction(() => window.farmchorusPage.started, { timeout: 60000 });
  assert.strictEqual(await digestOf(book.page, 'page_19.pcm'), first, 'the take before is there');
  const names = await book.page.evaluate(() => Module.FS.readdir('/documents').filter((f) => f[0] !== '.'));
  assert.ok(!names.some((n) => /\.part/.test(n)), names.join(' '));
}

async function main() {
  const only = process.env.FARM_ONLY;
  if (only) return run(only, { twoTabs, fullStore, clearedSiteData, reloadDuringTake }[only]);
  await run('two tabs: A\'s take survives B\'s save, and B records nothing while A records', twoTabs);
  await run('a full store: the take before is kept and the refused one is not reported kept', fullStore);
  await run('site data cleared while the book runs: saves and takes are stored again', clearedSiteData);
  await run('a reload during a take keeps the take before', reloadDuringTake);
}

finish(main);
