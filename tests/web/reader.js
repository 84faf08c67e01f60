// The page in real time, as a reader uses it, in Debian's headless chromium: the first screen and
// its play button, PLAY to page_2 with the verse sounding (an analyser on the book's output) and
// its words on time on the audio clock; the variables store and a recording across a reload; the
// photo download; the exit dialog's "YES"; a page opened before its files arrived; the book from
// the service worker with the server stopped.
//
// Usage: node reader.js [--web DIR]. Exits 1 when a check fails. FARM_WEB_SHOTS=DIR keeps the
// screenshots of the first screen and a verse page there.
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { webDir, native, finish } = require('./lib/report');
const { openBook } = require('./lib/browser');
const { firstScreen, startReading, traceOf, waitForTrace, tapCanvas, documentFile, run, kFakeMicrophone } = require('./lib/book');

const { PNG } = require('pngjs');

const kFrameMs = 1000 / 60;

// The share of pure black pixels in a screenshot: the book draws only what changes, so a canvas
// that lost its pixels between frames shows black where nothing moved.
async function blackShare(page) {
  const png = PNG.sync.read(await page.screenshot());
  let black = 0;
  for (let i = 0; i < png.data.length; i += 4) if (png.data[i] + png.data[i + 1] + png.data[i + 2] === 0) black++;
  return black / (png.width * png.height);
}

// The mean brightness of the page (0-255), to see a page dimmed.
async function brightness(page) {
  const png = PNG.sync.read(await page.screenshot());
  let sum = 0;
  for (let i = 0; i < png.data.length; i += 4) sum += (png.data[i] + png.data[i + 1] + png.data[i + 2]) / 3;
  return sum / (png.width * png.height);
}

async function listenToOutput(page) {
  await page.evaluate(() => {
    const an = Module.audioContext.createAnalyser();
    an.fftSize = 2048;
    Module.audioOutput.connect(an);
    const block = new Float32Array(an.fftSize);
    window.testPeak = 0;
    window.testFrames = [];  // the page's frames while the verse's words show
    const look = (now) => {
      an.getFloatTimeDomainData(block);
      for (const v of block) window.testPeak = Math.max(window.testPeak, Math.abs(v));
      if (window.farmchorusPage.trace.some((l) => l.includes('_verse.mp3'))) window.testFrames.push(now);
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
}

// The words' times from the verse's start on the virtual clock: the table, as the headless book
// shows it.
async function tableOffsets(page) {
  const res = await page.evaluate(() => window.farmchorus.run('wait 3000\ntap PLAY_label\nwait 4000\n'));
  assert.strictEqual(res.exitCode, 0, res.stderr);
  const ev = res.trace.trim().split('\n').map((l) => JSON.parse(l));
  const play = ev.find((e) => e.ev === 'audio' && e.op === 'play' && /_verse\.mp3$/.test(e.sound));
  assert.ok(play, 'the headless book plays a verse');
  return { sound: play.sound, words: ev.filter((e) => e.ev === 'word').map((e) => ({ n: e.n, text: e.text, at: e.t - play.t })) };
}

// How long the cow's call lasts, as the native decoder measured it (sound_lengths.json).
async function animalCallLength(page) {
  const lengths = await page.evaluate(() => JSON.parse(Module.FS.readFile('/sound_lengths.json', { encoding: 'utf8' })));
  assert.ok(lengths['audio/animals/Cow.mp3'] > 0, 'the call has a length');
  return lengths['audio/animals/Cow.mp3'];
}

async function playToVerse(browser, url, shots) {
  const { page, consoleLines } = await openBook(browser, url);
  await firstScreen(page);
  if (shots) await page.screenshot({ path: shots + '/web_first_screen.png' });
  await listenToOutput(page);
  await page.click('#play');
  await page.waitForFunction(() => document.getElementById('cover').hidden && Module.audioContext.state === 'running');
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_1" && e.phase === "show.did"');
  // page_1's loop is played in the frame that loads it, before the browser has decoded it: it
  // starts once decoded, as far into itself as it would have got, so its start lies at its play.
  await page.waitForFunction(() => Module.audioChannels[2].source);
  const loop = (await traceOf(page)).find((e) => e.ev === 'audio' && e.op === 'play' && /_loop\.mp3$/.test(e.sound));
  const loopStart = await page.evaluate((c) => Module.audioChannels[c - 1].started * 1000, loop.ch);
  assert.ok(loop.audioMs >= 0 && Math.abs(loopStart - loop.audioMs) <= 2 * kFrameMs,
    `the loop's start lies ${(loopStart - loop.audioMs).toFixed(1)} ms from its play`);
  await tapCanvas(page, 1533, 1451);  // PLAY
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_2" && e.phase === "show.did"');
  await waitForTrace(page, 'e.ev === "word" && e.n === 5', 20000);
  if (shots) await page.screenshot({ path: shots + '/web_verse.png' });
  return { page, consoleLines };
}

async function verseWithWordsOnTime(browser, url, shots) {
  const { page, consoleLines } = await playToVerse(browser, url, shots);
  const black = await blackShare(page);
  assert.ok(black < 0.02, `${(100 * black).toFixed(0)} % of the verse page is black`);
  const peak = await page.evaluate(() => window.testPeak);
  assert.ok(peak > 0.01, `the book's output is silent while the verse plays (peak ${peak})`);
  const trace = await traceOf(page);
  const play = trace.find((e) => e.ev === 'audio' && e.op === 'play' && /_verse\.mp3$/.test(e.sound));
  assert.ok(play, 'page_2 plays its verse');
  const words = trace.filter((e) => e.ev === 'word' && e.t >= play.t);
  assert.ok(words.length >= 5, 'the words appear');
  // One frame: the page's longest frame while the words showed (at least 1/60 s, at most two of
  // those: a longer one is a stall), and one render quantum of the audio clock (128 samples), by
  // which the context's clock moves.
  const frames = await page.evaluate(() => window.testFrames);
  let frame = kFrameMs;
  for (let i = 1; i < frames.length; i++) frame = Math.max(frame, Math.min(frames[i] - frames[i - 1], 2 * kFrameMs));
  const quantum = await page.evaluate(() => 128000 / Module.audioContext.sampleRate);
  // The engine's clock is the audio clock: engine time t is audio time t + offset. A line comes
  // during its frame, so the offset is the least (audio time - t) over the lines.
  const lines = trace.filter((e) => e.t >= play.t && e.audioMs >= 0);
  const offsets = lines.map((e) => e.audioMs - e.t);
  const offset = Math.min(...offsets);
  const drift = Math.max(...lines.filter((e) => e.ev === 'word').map((e) => e.audioMs - e.t)) - offset;
  assert.ok(drift <= frame + quantum, `the engine's clock is ${drift.toFixed(1)} ms off the audio clock`);
  // The verse starts on the audio clock when the engine plays it (the offset is known to within
  // the audio clock's steps as the page sees them, a frame at most).
  const started = await page.evaluate((c) => Module.audioChannels[c - 1].started * 1000, play.ch);
  const startGap = started - (play.t + offset);
  assert.ok(Math.abs(startGap) <= frame + quantum, `the verse started ${startGap.toFixed(1)} ms from its play`);
  // Each word is shown within one frame of its time in the table, counted from the verse's start
  // on the audio clock.
  const table = await tableOffsets(page);
  assert.strictEqual(table.sound, play.sound);
  const lateness = [];
  for (const w of table.words.slice(0, words.length)) {
    const got = words.find((e) => e.n === w.n);
    assert.ok(got, `word ${w.n} "${w.text}" appears`);
    const late = (got.audioMs - started) - w.at;
    lateness.push(Math.round(late * 10) / 10);
    assert.ok(late >= -quantum && late <= frame + quantum, `word ${w.n} "${w.text}" shows ${late.toFixed(1)} ms off its time`);
  }
  // An animal tapped: its call plays on channel 2 with the verse lowered under it, and its end
  // comes back as a completion once it has played, with the verse's volume restored.
  const length = await animalCallLength(page);
  await tapCanvas(page, 570, 1020);  // Cow_Scene
  await waitForTrace(page, 'e.ev === "audio" && e.op === "play" && e.sound === "audio/animals/Cow.mp3"');
  // A gain change shows in its value once the audio thread has run a block with it.
  const lowered = await page.waitForFunction((c) => Math.abs(Module.audioChannels[c - 1].vol.gain.value - 0.5) < 1e-6,
    { timeout: 2000 }, play.ch).then(() => true, () => false);
  assert.ok(lowered, 'the verse is lowered to half under the call');
  await waitForTrace(page, 'e.ev === "audio" && e.op === "complete" && e.sound === "audio/animals/Cow.mp3"', 10000);
  const after = await traceOf(page);
  const call = after.find((e) => e.ev === 'audio' && e.op === 'play' && e.sound === 'audio/animals/Cow.mp3');
  const done = after.find((e) => e.ev === 'audio' && e.op === 'complete' && e.sound === 'audio/animals/Cow.mp3');
  const callStarted = await page.evaluate((c) => Module.audioChannels[c - 1].started * 1000, call.ch);
  const endLate = (done.audioMs - callStarted) - length;
  assert.ok(endLate >= -quantum && endLate <= 2 * frame + quantum, `the call's end came ${endLate.toFixed(1)} ms after it ended`);
  await page.waitForFunction((c) => Module.audioChannels[c - 1].vol.gain.value === 1, {}, play.ch);
  const extra = consoleLines.filter((l) => /cannot|error/i.test(l));
  assert.deepStrictEqual(extra, [], 'no errors on the console');
  await page.close();
  return { peak, frame, quantum, drift, startGap, lateness, endLate };
}

// A genre chosen on the chooser (the variables store) and a recording on page_19 (the browser's
// fake microphone): both are there again after a reload, and the recording plays.
async function storeAndRecordingSurviveReload(browser, url) {
  await browser.defaultBrowserContext().overridePermissions(url, ['microphone']);
  const { page, consoleLines } = await openBook(browser, url);
  await startReading(page);
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_1" && e.phase === "show.did"');
  await tapCanvas(page, 1307, 1454);  // music_icon
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "select" && e.phase === "show.did"');
  const writes = await page.evaluate(() => window.farmchorusPage.trace.filter((l) => l.includes('plixVars.json')).length);
  await tapCanvas(page, 1379, 1073);  // Select_Genre_R
  await page.waitForFunction((n) => window.farmchorusPage.trace.filter((l) => l.includes('plixVars.json')).length > n, {}, writes);
  assert.ok(await page.evaluate(() => window.farmchorusPage.goto('page_19')));
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_19" && e.phase === "show.did"');
  await new Promise((r) => setTimeout(r, 500));
  const lit = await brightness(page);
  await tapCanvas(page, 1273, 805);  // Record_Button
  await new Promise((r) => setTimeout(r, 500));
  assert.ok(await brightness(page) < 0.8 * lit, 'the page is dimmed while it records');
  await waitForTrace(page, 'e.ev === "file" && e.path === "page_19.pcm"', 20000);  // after ten seconds
  await page.evaluate(() => Module.farmchorusStorage.settled());
  const store = await documentFile(page, 'plixVars.json');
  const recording = await documentFile(page, 'page_19.pcm');
  const storeText = store && Buffer.from(store, 'base64').toString();
  assert.ok(storeText && JSON.parse(storeText).some((v) => v.name === 'selected_genre'), `the store holds the genre: ${storeText}`);
  assert.ok(recording && Buffer.from(recording, 'base64').length > 44 + 2 * 8000, 'something was recorded');
  assert.ok(!consoleLines.some((l) => /recorder:/.test(l)), consoleLines.filter((l) => /recorder:/.test(l)).join('\n'));

  await page.reload();
  await page.waitForFunction(() => window.farmchorus && window.farmchorusPage.started, { timeout: 60000 });
  assert.strictEqual(await documentFile(page, 'page_19.pcm'), recording, 'the recording is there after a reload');
  assert.strictEqual(await documentFile(page, 'plixVars.json'), store, 'the store is there after a reload');
  await startReading(page);
  assert.ok(await page.evaluate(() => window.farmchorusPage.goto('page_19')));
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_19" && e.phase === "show.did"');
  consoleLines.length = 0;
  await tapCanvas(page, 1270, 388);  // Play
  await waitForTrace(page, 'e.ev === "audio" && e.op === "play" && e.sound === "page_19.pcm"');
  await page.waitForFunction(() => Module.audioChannels.some((c) => c.source && c.source.buffer && c.source.buffer.duration > 5));
  assert.deepStrictEqual(consoleLines.filter((l) => /audio:|cannot/.test(l)), [], 'the recording plays');
  await page.close();
}

// The German plank on the options page: the page's language, title and files follow at once, the
// next page sings in German, and after a reload the book starts in German though the browser's
// language is English.
async function languageChoiceSurvivesReload(browser, url) {
  const { page } = await openBook(browser, url);
  await startReading(page);
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_1" && e.phase === "show.did"');
  assert.strictEqual(await page.evaluate(() => window.farmchorus.language), 'en');
  assert.ok(await page.evaluate(() => window.farmchorusPage.goto('page_18')));
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_18" && e.phase === "show.did"');
  await tapCanvas(page, 795, 624);  // Language_de
  await waitForTrace(page, 'e.ev === "language" && e.language === "de"');
  await page.evaluate(() => Module.farmchorusStorage.settled());
  const shown = () => page.evaluate(() => ({
    language: window.farmchorus.language, reader: window.farmchorus.assets.reader,
    lang: document.documentElement.lang, title: document.title,
  }));
  const german = { language: 'de', reader: 'de/half', lang: 'de', title: 'Chor vom Bauernhof' };
  assert.deepStrictEqual(await shown(), german, 'the page follows the choice');
  const firstWord = spawnSync(native, ['--headless', '--script', '-', '--language', 'de', '--documents', fs.mkdtempSync(path.join(os.tmpdir(), 'farmchorus-docs-'))],
    { input: 'goto page_2\nwait 4000\nstate\n', encoding: 'utf8' }).stdout.trim().split('\n').map((l) => JSON.parse(l)).pop().lyric[0].text;
  const sings = async () => {
    assert.ok(await page.evaluate(() => window.farmchorusPage.goto('page_2')));
    await waitForTrace(page, 'e.ev === "word"');
    return (await traceOf(page)).find((e) => e.ev === 'word').text;
  };
  assert.strictEqual(await sings(), firstWord, 'the next page sings in German');

  await page.reload();
  await page.waitForFunction(() => window.farmchorus && window.farmchorusPage.started, { timeout: 60000 });
  assert.deepStrictEqual(await shown(), german, 'the book starts in German after a reload');
  await startReading(page);
  assert.strictEqual(await sings(), firstWord, 'and sings in German');
  await page.close();
}

// The child sings page_7 over its band with the fake microphone: the take is kept, is there again
// after a reload, and play-mine plays it with the band.
async function singYourselfSurvivesReload(browser, url) {
  await browser.defaultBrowserContext().overridePermissions(url, ['microphone']);
  const { page, consoleLines } = await openBook(browser, url);
  await startReading(page);
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_1" && e.phase === "show.did"');
  assert.ok(await page.evaluate(() => window.farmchorusPage.goto('page_7')));
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_7" && e.phase === "show.did"');
  await new Promise((r) => setTimeout(r, 500));
  await tapCanvas(page, 1790, 200);  // Sing_Mic
  await waitForTrace(page, 'e.ev === "audio" && e.op === "play" && e.ch === 3 && e.sound === "audio/rock/rock_cow_band.mp3"');
  await new Promise((r) => setTimeout(r, 3000));
  await tapCanvas(page, 1790, 200);  // again: the take ends and is kept
  await waitForTrace(page, 'e.ev === "file" && e.path === "sing_page_7_en.pcm"', 10000);
  await page.evaluate(() => Module.farmchorusStorage.settled());
  const take = await documentFile(page, 'sing_page_7_en.pcm');
  assert.ok(take && Buffer.from(take, 'base64').length > 44 + 2 * 8000, 'something was sung');
  assert.ok(!consoleLines.some((l) => /recorder:|sing:/.test(l)), consoleLines.filter((l) => /recorder:|sing:/.test(l)).join('\n'));

  await page.reload();
  await page.waitForFunction(() => window.farmchorus && window.farmchorusPage.started, { timeout: 60000 });
  assert.strictEqual(await documentFile(page, 'sing_page_7_en.pcm'), take, 'the take is there after a reload');
  await startReading(page);
  assert.ok(await page.evaluate(() => window.farmchorusPage.goto('page_7')));
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_7" && e.phase === "show.did"');
  await tapCanvas(page, 1940, 200);  // Sing_Mine
  await waitForTrace(page, 'e.ev === "audio" && e.op === "play" && e.ch === 4 && e.sound === "sing_page_7_en.pcm"');
  await waitForTrace(page, 'e.ev === "audio" && e.op === "play" && e.ch === 3 && e.sound === "audio/rock/rock_cow_band.mp3"');
  await page.close();
}

// Back (Escape) opens the exit dialog; its "YES" brings the first screen back, with the book
// behind it on page_1 and silent until the play button.
async function yesReturnsToFirstScreen(browser, url) {
  const { page } = await openBook(browser, url);
  await startReading(page);
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_1" && e.phase === "show.did"');
  await page.focus('#canvas');
  await page.keyboard.press('Escape');
  await waitForTrace(page, 'e.ev === "dialog" && e.op === "open" && e.title === "EXIT"');
  await tapCanvas(page, 1214, 938);  // YES
  await waitForTrace(page, 'e.ev === "quit"');
  await firstScreen(page);
  const shown = await page.evaluate(() => ({
    running: window.farmchorus.running(), audio: Module.audioContext.state,
    page1: window.farmchorusPage.trace.filter((l) => l.includes('"scene":"page_1"') && l.includes('show.did')).length,
  }));
  assert.ok(shown.running, 'the book runs again behind the first screen');
  assert.notStrictEqual(shown.audio, 'running', 'the book is silent until the play button');
  assert.ok(shown.page1 >= 2, 'page_1 is shown again');
  await startReading(page);
  await page.close();
}

// The service worker's copy of the book, and the reader whose book it should be.
async function offlineCopy(page) {
  await page.waitForFunction(() => window.farmchorusPage.offline === true && navigator.serviceWorker.controller,
    { timeout: 120000 });
  return page.evaluate(async () => {
    const fc = window.farmchorus;
    const keys = await (await caches.open(fc.assets.bookCache)).keys();
    return { reader: fc.assets.reader, want: fc.assets.urls('all').sort(), have: keys.map((r) => new URL(r.url).pathname.slice(1)).sort() };
  });
}

// Once this reader's book has loaded, the service worker has it, and only it (one language, one
// picture size); a language chosen in the book (the book's trace line of it) loads that book,
// which then replaces the first one but for what both read. With the server stopped, the book
// opens in that language, to the first screen and the running book.
async function offlineAfterLoading(browser, srv) {
  const { page, consoleLines } = await openBook(browser, srv.url);
  await firstScreen(page);
  const english = await offlineCopy(page);
  assert.strictEqual(english.reader, 'en/half');
  assert.deepStrictEqual(english.have, english.want, 'the cache holds this reader\'s book and nothing else');
  await page.evaluate(() => Module.farmchorusTrace('{"ev":"language","language":"de","t":0}'));
  const german = await offlineCopy(page);
  assert.strictEqual(german.reader, 'de/half');
  assert.deepStrictEqual(german.have, german.want, 'the cache holds the German book and nothing else');
  const shared = german.have.filter((u) => english.have.includes(u)).length;
  assert.ok(shared > 0 && shared < english.have.length, `${shared} of English's ${english.have.length} files kept`);
  await srv.close();
  consoleLines.length = 0;
  await page.goto(srv.url + '?language=de');
  await page.waitForFunction(() => window.farmchorus && window.farmchorusPage.started, { timeout: 60000 });
  await startReading(page);
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_1" && e.phase === "show.did"');
  assert.deepStrictEqual(consoleLines.filter((l) => /cannot|error|failed/i.test(l)), [], 'the book opens offline whole');
  await page.close();
}

// The camera on the colouring page: the picture leaves as a PNG download of the whole canvas,
// and the alert says it was saved only then.
async function photoIsDownloaded(browser, url, folder) {
  const { page } = await openBook(browser, url);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  const done = new Promise((resolve) => cdp.on('Browser.downloadProgress', (e) => { if (e.state === 'completed') resolve(e); }));
  const named = new Promise((resolve) => cdp.on('Browser.downloadWillBegin', (e) => resolve(e.suggestedFilename)));
  await startReading(page);
  assert.ok(await page.evaluate(() => window.farmchorusPage.goto('more_apps')));
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "more_apps" && e.phase === "show.did"');
  await tapCanvas(page, 1946, 499);  // butCamera
  await waitForTrace(page, 'e.ev === "photo"');
  const trace = await traceOf(page);
  const photo = trace.find((e) => e.ev === 'photo');
  const alert = trace.find((e) => e.ev === 'dialog' && e.op === 'open' && e.t >= photo.t);
  assert.ok(photo.ok && /^Downloads\/Farm Chorus .*\.png$/.test(photo.path), JSON.stringify(photo));
  assert.strictEqual(alert && alert.message, 'Photo Saved to your Library!');
  const name = await named;
  assert.strictEqual('Downloads/' + name, photo.path);
  await done;
  const png = require('fs').readFileSync(require('path').join(folder, name));
  assert.strictEqual(png.toString('latin1', 1, 4), 'PNG');
  assert.deepStrictEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [2048, 1536], 'the whole canvas');
  assert.strictEqual(await page.evaluate(() => Module.FS.readdir('/photos').filter((f) => f[0] !== '.').length), 0,
    'no copy stays in the page');
  await page.close();
}

// The book files of a name with its content's hash (what the server saw asked for), in order.
const bookFilesAsked = (srv) => srv.counts.urls.filter((u) => /\.[0-9a-f]{12}\.[a-z0-9]+$/.test(u)).map((u) => u.slice(1));

// A first visit fetches, before page_1 shows, exactly the files its first frame reads at this
// screen's picture size, as the build lists them: no font, no other size, no other language.
async function firstVisitFetchesFirstScreen(browser, srv) {
  const { page } = await openBook(browser, srv.url);
  await firstScreen(page);
  const first = await page.evaluate(() => window.farmchorus.assets.urls('first'));
  const listing = JSON.parse(fs.readFileSync(path.join(webDir, 'files.json'), 'utf8'));
  const listed = [...new Set(listing.readers['en/half'].first.map((p) => listing.files[p].url))];
  assert.deepStrictEqual(first.sort(), listed.sort(), 'the page loads the list the build wrote');
  assert.deepStrictEqual(bookFilesAsked(srv).slice(0, first.length).sort(), first, 'first asked for: the first screen\'s files');
  assert.ok(!first.some((u) => /^fonts\/|^assets\/(es|fr|de)\//.test(u)), first.join(' '));
  await page.close();
  return { files: first.length };
}

// A picture of the first screen that arrives damaged is fetched once more, then drawn as the
// placeholder with a console line; the book goes on.
async function damagedFileIsFetchedOnceMore(browser, url, asked) {
  const { page, consoleLines } = await openBook(browser, url);
  await startReading(page);
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_1" && e.phase === "show.did"');
  assert.strictEqual(asked(), 2, 'fetched twice');
  const said = consoleLines.filter((l) => /damaged|placeholder/.test(l));
  assert.strictEqual(said.filter((l) => /^farmchorus: .*arrived damaged twice/.test(l)).length, 1, said.join('\n'));
  assert.ok(said.some((l) => /drawing a placeholder/.test(l)), said.join('\n'));
  await tapCanvas(page, 1533, 1451);  // PLAY
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_2" && e.phase === "show.did"');
  await page.close();
}

// A reader faster than the background loading: a page whose files have not arrived yet is drawn
// whole, its files fetched when the book opens them.
async function farPageBeforeItsFiles(browser, url) {
  const { page, consoleLines } = await openBook(browser, url);
  await startReading(page);
  const early = await page.evaluate(() => window.farmchorusPage.onDemand.length);
  assert.strictEqual(early, 0, 'page_1 needed no file beyond the first ones');
  assert.ok(await page.evaluate(() => window.farmchorusPage.goto('page_17')));
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_17" && e.phase === "show.did"');
  await new Promise((r) => setTimeout(r, 500));
  assert.deepStrictEqual(consoleLines.filter((l) => /missing|cannot/.test(l)), [], 'every picture and sound was there');
  const fetched = await page.evaluate(() => window.farmchorusPage.onDemand);
  await page.close();
  return { onDemand: fetched.length };
}

// Record without a microphone, or with its use refused at the browser's prompt: a console line
// from the recorder and one from the page, as on a desktop without a capture device; the page is
// not dimmed and nothing is written. The first Record asks the browser; the next one knows.
async function recordWithoutMicrophone(browser, url) {
  const { page, consoleLines } = await openBook(browser, url);
  await startReading(page);
  assert.ok(await page.evaluate(() => window.farmchorusPage.goto('page_19')));
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_19" && e.phase === "show.did"');
  await new Promise((r) => setTimeout(r, 500));
  const lit = await brightness(page);
  const said = [];
  for (let i = 0; i < 2; i++) {
    consoleLines.length = 0;
    await tapCanvas(page, 1273, 805);  // Record_Button
    await new Promise((r) => setTimeout(r, 1000));
    const lines = consoleLines.filter((l) => l.startsWith('recorder:'));
    assert.strictEqual(lines.length, 2, lines.join('\n'));
    assert.ok(/cannot record/.test(lines[1]), lines[1]);
    said.push(lines[0]);
    assert.ok(await brightness(page) > 0.95 * lit, 'the page is not dimmed');
  }
  assert.ok(!(await traceOf(page)).some((e) => e.ev === 'file' && e.path === 'page_19.pcm'), 'nothing is written');
  await page.close();
  return said;
}

// As browsers treat people: no sound before a gesture (headless chromium lets it run, so the
// context is suspended here as a browser holds it). The book runs behind the first screen on the
// page's clock; the tap on the play button starts the sound, and the book's clock goes on from
// the audio clock, never back.
async function playButtonStartsSound(browser, url) {
  const { page } = await openBook(browser, url);
  await page.evaluate(() => Module.audioContext.suspend());
  await firstScreen(page);
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_1" && e.phase === "show.did"');
  assert.strictEqual(await page.evaluate(() => Module.audioContext.state), 'suspended', 'no sound before the tap');
  await listenToOutput(page);
  const before = await page.evaluate(() => window.testPeak);
  assert.ok(before === 0, 'silent before the tap');
  await page.click('#play');
  await page.waitForFunction(() => Module.audioContext.state === 'running', { timeout: 5000 });
  await page.waitForFunction(() => window.testPeak > 0.01, { timeout: 5000 });
  // The next trace lines come on the audio clock, later than every line before the tap.
  const lines = await page.evaluate(() => window.farmchorusPage.trace.length);
  await tapCanvas(page, 1533, 1451);  // PLAY
  await waitForTrace(page, 'e.ev === "scene" && e.scene === "page_2" && e.phase === "show.did"');
  const trace = await traceOf(page);
  const t = trace.map((e) => e.t);
  for (let i = 1; i < t.length; i++) assert.ok(t[i] >= t[i - 1], `the book's clock went back at line ${i}`);
  assert.ok(trace.slice(lines).every((e) => e.audioMs >= 0), 'after the tap the lines come on the audio clock');
  await page.close();
}

async function main() {
  const shots = process.env.FARM_WEB_SHOTS;
  await run('the play button, then PLAY: page_2 sounds and its words keep time on the audio clock',
    (b, s) => verseWithWordsOnTime(b, s.url, shots));
  await run('with sound held until a gesture, the play button starts it', (b, s) => playButtonStartsSound(b, s.url), []);
  await run('the store and a recording survive a reload', (b, s) => storeAndRecordingSurviveReload(b, s.url));
  await run('a language chosen on the options page survives a reload', (b, s) => languageChoiceSurvivesReload(b, s.url));
  await run('a take sung over the band survives a reload and plays with the band', (b, s) => singYourselfSurvivesReload(b, s.url));
  await run('Record with the microphone refused', (b, s) => recordWithoutMicrophone(b, s.url),
    ['--use-fake-device-for-media-stream', '--deny-permission-prompts']);
  await run('Record with no microphone', (b, s) => recordWithoutMicrophone(b, s.url), []);
  await run('a photo leaves as a PNG download, then the alert', (b, s) => photoIsDownloaded(b, s.url,
    fs.mkdtempSync(path.join(os.tmpdir(), 'farmchorus-downloads-'))));
  await run('"YES" in the exit dialog returns to the first screen', (b, s) => yesReturnsToFirstScreen(b, s.url));
  await run('a page opened before its files arrived is drawn whole', (b, s) => farPageBeforeItsFiles(b, s.url));
  await run('the service worker serves the book with the server stopped', (b, s) => offlineAfterLoading(b, s));
  await run('a first visit fetches the first screen\'s files first', (b, s) => firstVisitFetchesFirstScreen(b, s));
  const listing = JSON.parse(fs.readFileSync(path.join(webDir, 'files.json'), 'utf8'));
  const plenko = '/' + listing.files['assets/images/p1_plenko.png'].url;
  const damaged = new Map([[plenko, Buffer.from(fs.readFileSync(path.join(webDir, plenko)).subarray(0, 1000))]]);
  await run('a damaged picture is fetched once more, then drawn as the placeholder', (b, s) =>
    damagedFileIsFetchedOnceMore(b, s.url, () => s.counts.urls.filter((u) => u === plenko).length), kFakeMicrophone, damaged);
}

finish(main);
