// The book in real time at a tablet's size in Debian's headless chromium: a 1024 x 768 viewport of
// two device pixels per CSS pixel, touch, and the CPU slowed down four times. Prints the browser's
// frame intervals (its animation frames, in which the book draws) p50 / p95 / longest on page_1,
// on a verse page (page_2) while its words come up, and across five page turns: PLAY to page_2, a
// swipe after a while, two swipes each as soon as its page is in, and PLAY as soon as page_1 takes
// taps again (the last three to pages not made nor read yet). Also the longest frame the book
// itself reports (its `frames` trace lines, where it writes them), how far each of page_2's words
// shows from its time on the audio clock counted from the verse's start, and how late every word
// of the run shows after its due time on the engine's clock. Prints figures; checks nothing.
//
// Usage: node bench/web/tablet_frames.js [--web DIR] [--runs N] [--throttle RATE]   (after
// scripts/build-web.sh and tests/web/run.sh, which installs puppeteer-core)
'use strict';
const path = require('path');
const web = path.resolve(__dirname, '../../tests/web');
const { webDir } = require(path.join(web, 'lib/report'));
const { withBrowser } = require(path.join(web, 'lib/browser'));

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : fallback;
};
const runs = arg('--runs', 3);
const throttle = arg('--throttle', 4);
const W = 1024, H = 768;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const pct = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * p))] : NaN;
};
const toPage = (x, y) => [x * W / 2048, y * H / 1536];

// The page's animation-frame intervals that end within [from, to] (the page's clock, ms).
const intervalsIn = (frames, from, to) => {
  const out = [];
  for (let i = 1; i < frames.length; i++) if (frames[i] >= from && frames[i] <= to) out.push(frames[i] - frames[i - 1]);
  return out;
};

async function once(browser, server) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: W, height: H, deviceScaleFactor: 2, hasTouch: true });
  await page.evaluateOnNewDocument(() => {
    window.bench = { frames: [], lines: [] };
    const tick = (t) => {
      window.bench.frames.push(t);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    window.addEventListener('farmchorus-trace', (e) => {
      const ctx = window.Module && window.Module.audioContext;
      window.bench.lines.push({ at: performance.now(), audioMs: ctx && ctx.state === 'running' ? ctx.currentTime * 1000 : -1,
        e: JSON.parse(e.detail) });
    });
  });
  const seen = (test, timeout = 30000) => page.waitForFunction((src) => {
    const f = new Function('e', 'return ' + src);
    return window.bench.lines.some((l) => f(l.e));
  }, { timeout, polling: 50 }, test);
  const lineOf = (test) => page.evaluate((src) => {
    const f = new Function('e', 'return ' + src);
    return window.bench.lines.find((l) => f(l.e)) || null;
  }, test);
  const now = () => page.evaluate(() => performance.now());
  const shown = (scene) => `e.ev === "scene" && e.phase === "show.did" && e.scene === "${scene}"`;

  await page.goto(server.url);
  await page.waitForFunction(() => {
    const play = document.getElementById('play');
    return play && !play.disabled && window.farmchorusPage && window.farmchorusPage.started;
  }, { timeout: 60000 });
  await page.evaluate(() => window.farmchorus.assets.loadReader());
  await page.emulateCPUThrottling(throttle);
  await page.tap('#play');
  await page.waitForFunction(() => document.getElementById('cover').hidden && Module.audioContext.state === 'running');
  await seen(shown('page_1'));
  await sleep(1500);
  const windows = {};
  let from = await now();
  await sleep(3000);
  windows.page_1 = [from, await now()];

  // A turn: from the input until the page it goes to has been in for half a second.
  const turns = [];
  const turn = async (input) => {
    const began = await now();
    const before = await page.evaluate(() => window.bench.lines.length);
    await input();
    const goto = await page.waitForFunction((n) => {
      const l = window.bench.lines.slice(n).find((x) => x.e.ev === 'goto');
      return l && l.e.scene;
    }, { timeout: 10000, polling: 50 }, before).then((h) => h.jsonValue(), async (e) => {
      const lines = await page.evaluate(() => window.bench.lines.slice(-25).map((l) => JSON.stringify(l.e)));
      throw new Error(`no page turn: ${e.message}\n${lines.join('\n')}`);
    });
    await seen(shown(goto), 30000);
    await sleep(500);
    turns.push({ scene: goto, window: [began, await now()] });
  };
  const swipe = async () => {
    const [sx, sy] = toPage(1400, 768), [ex] = toPage(700, 768);
    await page.touchscreen.touchStart(sx, sy);
    for (let i = 1; i <= 8; i++) {
      await page.touchscreen.touchMove(sx + (ex - sx) * i / 8, sy);
      await sleep(16);
    }
    await page.touchscreen.touchEnd();
  };
  const tapPlay = () => page.touchscreen.tap(...toPage(1532, 1510));  // PLAY_label on page_1
  await turn(tapPlay);  // to page_2, made ahead while page_1 showed
  from = await now();
  await sleep(6000);
  windows.page_2 = [from, await now()];
  const verse = await lineOf('e.ev === "audio" && e.op === "play" && /_verse\\.mp3$/.test(e.sound)');
  const verseStart = verse ? await page.evaluate((c) => Module.audioChannels[c - 1].started * 1000, verse.e.ch) : NaN;
  await sleep(2000);
  await turn(swipe);  // to page_3
  // Quick turns, each as soon as its page is in: the next page is not made nor read yet.
  await turn(swipe);  // to page_4
  await turn(swipe);  // past the last verse, home to page_1
  await sleep(1500);  // page_1 takes taps once it has come up; page_2 is made 5 s after it is in
  await turn(tapPlay);  // to page_2 again
  await sleep(1000);
  await page.emulateCPUThrottling(1);

  const got = await page.evaluate(() => window.bench);
  // page_2's words as the headless book times them from the verse's start.
  const res = await page.evaluate(() => window.farmchorus.run('wait 3000\ntap PLAY_label\nwait 9000\n'));
  const ev = res.trace.trim().split('\n').map((l) => JSON.parse(l));
  const play = ev.find((e) => e.ev === 'audio' && e.op === 'play' && /_verse\.mp3$/.test(e.sound));
  const table = ev.filter((e) => e.ev === 'word' && e.t >= play.t).map((e) => ({ n: e.n, at: e.t - play.t }));
  const onPage2 = got.lines.filter((l) => l.e.ev === 'word' && verse && l.at >= verse.at && l.at <= windows.page_2[1] + 2000);
  const offs = [];
  for (const w of table) {
    const l = onPage2.find((x) => x.e.n === w.n);
    if (l && l.audioMs >= 0) offs.push(l.audioMs - verseStart - w.at);
  }
  // Every word of the run, from its due time on the engine's clock, which is the audio clock plus
  // a constant: the least (audio time - engine time) over the lines once sound runs.
  const audible = got.lines.filter((l) => l.at >= windows.page_1[0] && l.audioMs >= 0);
  const offset = Math.min(...audible.map((l) => l.audioMs - l.e.t));
  const allWords = audible.filter((l) => l.e.ev === 'word').map((l) => l.audioMs - l.e.t - offset);
  const turnFrames = turns.map((t) => intervalsIn(got.frames, ...t.window));
  const bookLongest = got.lines.filter((l) => l.e.ev === 'frames').map((l) => l.e.longest);
  await context.close();
  return {
    page_1: intervalsIn(got.frames, ...windows.page_1),
    page_2: intervalsIn(got.frames, ...windows.page_2),
    turns: turnFrames.flat(),
    scenes: turns.map((t) => t.scene),
    turnLongest: turnFrames.map((f) => Math.max(...f)),
    words: offs,
    allWords,
    bookLongest: bookLongest.length ? Math.max(...bookLongest) : null,
  };
}

withBrowser(webDir, new Map(), async ({ server, browser }) => {
  console.log(`tablet: ${W} x ${H} CSS pixels at 2 device pixels each, touch, CPU slowed ${throttle}x; ${runs} runs`);
  const results = [];
  for (let i = 0; i < runs; i++) {
    const r = await once(browser, server);
    results.push(r);
    const f = (xs) => `p50 ${pct(xs, 0.5).toFixed(1)} p95 ${pct(xs, 0.95).toFixed(1)} max ${Math.max(...xs).toFixed(1)}`;
    const late = r.words.length ? `${Math.min(...r.words).toFixed(1)} .. ${Math.max(...r.words).toFixed(1)} ms` : 'none';
    console.log(`run ${i + 1}: page_1 ${f(r.page_1)} | page_2 ${f(r.page_2)} | turns ${f(r.turns)} ` +
      `(longest per turn to ${r.scenes.join(', ')}: ${r.turnLongest.map((x) => x.toFixed(0)).join(', ')}) | ${r.words.length} words ${late}` +
      ` | all ${r.allWords.length} words late by up to ${Math.max(...r.allWords).toFixed(1)} ms` +
      (r.bookLongest !== null ? ` | book's longest frame ${r.bookLongest} ms` : ''));
  }
  const row = (name, get) => {
    const xs = results.map(get);
    console.log(`${name}: p50 ${median(xs.map((x) => pct(x, 0.5))).toFixed(1)} ms, p95 ${median(xs.map((x) => pct(x, 0.95))).toFixed(1)} ms, ` +
      `max ${median(xs.map((x) => Math.max(...x))).toFixed(1)} ms (medians of ${runs} runs)`);
  };
  row('frames on page_1', (r) => r.page_1);
  row('frames on page_2 (verse, words coming up)', (r) => r.page_2);
  row('frames across five turns', (r) => r.turns);
  const words = results.filter((r) => r.words.length);
  if (words.length) {
    console.log(`words on page_2 from their time on the audio clock: earliest ${median(words.map((r) => Math.min(...r.words))).toFixed(1)} ms, ` +
      `latest ${median(words.map((r) => Math.max(...r.words))).toFixed(1)} ms, ` +
      `${median(words.map((r) => r.words.filter((x) => Math.abs(x) > 40).length))} of ${median(words.map((r) => r.words.length))} beyond 40 ms (medians)`);
  }
  console.log(`every word of the run, late by up to ${median(results.map((r) => Math.max(...r.allWords))).toFixed(1)} ms ` +
    `after its due time on the engine's clock (median of the runs' latest)`);
}).catch((e) => {
  console.error(e.stack || e.message);
  process.exit(1);
});
