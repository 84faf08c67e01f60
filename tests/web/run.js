// The browser build against the native headless book: every scenario script gives the same state
// lines, trace and exit code in Debian's chromium as natively, a script given as ?script=URL runs
// as one given to farmchorus.run, and every page on the virtual clock looks like the native
// screenshot within a small per-pixel tolerance.
//
// Usage: node run.js [--web DIR] [--native FARMCHORUS]   (defaults: the checkout's build/web and
// build/release/farmchorus). Exits 1 when a check fails.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { webDir, native, check, finish } = require('./lib/report');
const { openBook, withBrowser, pageErrors } = require('./lib/browser');
const { compare } = require('./lib/png_compare');

const scenarioDir = path.join(__dirname, 'scenarios');

// Screenshots: a pixel counts as different when a channel differs by more than this; a page
// passes when few enough pixels do (edges of scaled pictures round differently on the GPU).
const kChannelTolerance = 8;
const kShareAllowed = 0.005;

// The path that differs between runs by nature: the documents folder (photos are named from the
// virtual clock, so their names agree).
function normalise(text, documents) {
  const t = documents ? text.split(documents).join('<documents>') : text;
  return t.replace(/\/automation\/run-\d+/g, '<documents>');
}

function runNative(script, language = 'en') {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'farmchorus-web-test-'));
  try {
    const scriptFile = path.join(tmp, 'script.txt');
    fs.writeFileSync(scriptFile, script.split('@SHOTS@').join(path.join(tmp, 'shots')));
    fs.mkdirSync(path.join(tmp, 'shots'));
    const docs = path.join(tmp, 'documents');
    const traceFile = path.join(tmp, 'trace.jsonl');
    const r = spawnSync(native, ['--headless', '--script', scriptFile, '--trace', traceFile, '--documents', docs, '--language', language],
      { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    const shots = {};
    for (const f of fs.readdirSync(path.join(tmp, 'shots'))) shots[f] = fs.readFileSync(path.join(tmp, 'shots', f));
    return {
      stdout: normalise(r.stdout, docs), trace: normalise(fs.existsSync(traceFile) ? fs.readFileSync(traceFile, 'utf8') : '', docs),
      exitCode: r.status, shots,
    };
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }
}

async function runInBrowser(page, script) {
  return page.evaluate(async (text) => {
    const fc = window.farmchorus;
    const FS = Module.FS;
    try { FS.mkdirTree('/shots'); } catch (e) { /* there already */ }
    for (const f of FS.readdir('/shots')) if (f !== '.' && f !== '..') FS.unlink('/shots/' + f);
    const r = await fc.run(text.split('@SHOTS@').join('/shots'));
    const shots = {};
    for (const f of FS.readdir('/shots')) if (f !== '.' && f !== '..') shots[f] = fc.fileBase64('/shots/' + f);
    return { ...r, shots };
  }, script);
}

// The first line at which two texts differ, for the failure message.
function firstDifference(a, b) {
  const la = a.split('\n'), lb = b.split('\n');
  for (let i = 0; i < Math.max(la.length, lb.length); i++)
    if (la[i] !== lb[i]) return `line ${i + 1}:\n  native:  ${(la[i] || '').slice(0, 300)}\n  browser: ${(lb[i] || '').slice(0, 300)}`;
  return '';
}

function sameRun(name, n, b) {
  const stdout = normalise(b.stdout), trace = normalise(b.trace);
  check(n.exitCode === 0 && b.exitCode === 0, `${name}: the script runs to its end`, `native ${n.exitCode}, browser ${b.exitCode} ${b.stderr || ''}`);
  check(n.stdout.length > 0 && stdout === n.stdout, `${name}: the same state lines`, firstDifference(n.stdout, stdout));
  check(n.trace.length > 0 && trace === n.trace, `${name}: the same trace`, firstDifference(n.trace, trace));
}

async function main() {
  for (const f of ['index.html', 'farmchorus.js', 'farmchorus.wasm', 'files.json'])
    if (!fs.existsSync(path.join(webDir, f))) throw new Error(`${webDir}/${f} is missing: run scripts/build-web.sh`);
  if (!fs.existsSync(native)) throw new Error(`${native} is missing: build the release preset`);
  const scenarios = fs.readdirSync(scenarioDir).filter((f) => f.endsWith('.txt')).sort();
  const extra = new Map(scenarios.map((f) => [`/scenarios/${f}`, fs.readFileSync(path.join(scenarioDir, f))]));
  await withBrowser(webDir, extra, async ({ server, browser }) => {
    const { page, consoleLines } = await openBook(browser, server.url + '?automation');
    const setLanguage = (tag) => page.evaluate((t) => window.farmchorus.setLanguage(t), tag);
    check(await setLanguage('en-US') === 'en', 'the browser\'s language tag chooses the book\'s language');
    for (const f of scenarios) {
      const script = fs.readFileSync(path.join(scenarioDir, f), 'utf8');
      sameRun(f, runNative(script), await runInBrowser(page, script));
    }

    // Another language sings and shows its own words, as natively.
    const verse = fs.readFileSync(path.join(scenarioDir, 'play_verse.txt'), 'utf8');
    check(await setLanguage('es-MX') === 'es', 'a regional tag of a book language chooses it');
    sameRun('play_verse.txt in Spanish', runNative(verse, 'es'), await runInBrowser(page, verse));
    check(await setLanguage('pt-BR') === 'en', 'a language the book is not written in falls back to English');
    await setLanguage('en');

    // A script given in the address runs as one given to run(), in the language the address names.
    const viaUrl = await browser.newPage();
    await viaUrl.goto(server.url + '?language=fr&script=/scenarios/' + scenarios[0]);
    await viaUrl.waitForFunction(() => window.farmchorus && window.farmchorus.result, { timeout: 120000 });
    const fromUrl = await viaUrl.evaluate(() => window.farmchorus.result);
    sameRun(`?language=fr&script=${scenarios[0]}`, runNative(fs.readFileSync(path.join(scenarioDir, scenarios[0]), 'utf8'), 'fr'), fromUrl);
    await viaUrl.close();

    // Every page, on the virtual clock, against the native screenshot.
    const scenes = Object.keys(JSON.parse(fs.readFileSync(path.join(webDir, 'files.json'), 'utf8')).readers['en/half'].scenes);
    check(scenes.length > 20, 'files.json names the scenes', scenes.join(' '));
    const tour = scenes.map((s) => `goto ${s}\nwait 2000\nscreenshot @SHOTS@/${s}.png\n`).join('');
    const n = runNative(tour);
    const b = await runInBrowser(page, tour);
    check(b.exitCode === 0, 'the screenshot tour runs in the browser', b.stderr);
    const worst = { share: 0, max: 0 };
    for (const s of scenes) {
      const file = `${s}.png`;
      if (!n.shots[file] || !b.shots[file]) {
        check(false, `${s}: screenshots taken`, `native ${!!n.shots[file]}, browser ${!!b.shots[file]}`);
        continue;
      }
      const c = compare(n.shots[file], Buffer.from(b.shots[file], 'base64'), kChannelTolerance);
      if (!c.sameSize) {
        check(false, `${s}: screenshot size`, c.size.join(' '));
        continue;
      }
      worst.share = Math.max(worst.share, c.overShare);
      worst.max = Math.max(worst.max, c.maxDiff);
      check(c.overShare <= kShareAllowed, `${s}: screenshot matches the native one`,
        `${(100 * c.overShare).toFixed(3)}% of pixels differ by more than ${kChannelTolerance}, largest difference ${c.maxDiff}, mean ${c.meanDiff.toFixed(3)}`);
    }
    console.log(`# screenshots: worst page ${(100 * worst.share).toFixed(3)}% of pixels over ${kChannelTolerance}, largest channel difference ${worst.max}`);

    // A script longer than the program's stack runs (its text is passed on the heap), and so do
    // the scripts after it.
    const long = await runInBrowser(page, ('# ' + 'x'.repeat(78) + '\n').repeat(40000) + 'wait 100\nstate\n');
    check(long.exitCode === 0 && long.stdout.includes('"page_1"'), 'a script of 3.2 MB runs', long.stderr);
    const next = await runInBrowser(page, 'wait 100\nstate\n');
    check(next.exitCode === 0 && next.stdout.includes('"page_1"'), 'the script after it runs', next.stderr);

    // screenshot() gives the automated book's current frame as a PNG data URL.
    const url = await page.evaluate(() => window.farmchorus.screenshot());
    check(typeof url === 'string' && url.startsWith('data:image/png;base64,'), 'screenshot() gives a PNG data URL');
    check(pageErrors(consoleLines).length === 0, 'no errors in the page', pageErrors(consoleLines).join('; '));
  });
}

finish(main);
