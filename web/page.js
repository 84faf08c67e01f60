// The page around the book (window.farmchorus does the loading and runs the program). The play
// button shows as soon as the program has arrived: browsers start sound only after a gesture, and
// the tap on it is that gesture. page_1 comes up behind it once the files its first frame reads
// are in (a progress bar until then); a tap before that starts the sound with the book. The rest
// of this reader's book (their language, this screen's picture size) loads in the background in
// reading order, a scene's own files first as soon as the book makes it (the next page, ahead of
// its turn); a page turn waits for the files its page reads (farmchorus_api.js). The service worker
// keeps what loaded, so the book opens without a network; a new build it has found is taken at
// the next start, never under a reader's feet. The exit dialog's "YES" comes back to the first
// screen.
(function () {
  'use strict';
  // The listing, asked for before farmchorus.js has come: the progress knows its total at once.
  window.farmchorusListing = fetch('files.json');
  var cover = document.getElementById('cover');
  var play = document.getElementById('play');
  var progress = document.getElementById('progress');
  var bar = document.getElementById('bar');
  // The latest trace lines, each with the audio clock (ms) when it came, for whoever looks (tests,
  // a curious reader).
  var page = window.farmchorusPage = { trace: [], traceAudioMs: [], onDemand: [], started: false, offline: null };
  var kTraceLines = 2000;
  var pressed = false;  // the reader tapped play
  var loadReader = null;  // loads this reader's book, once page_1 is up

  var Module = window.Module = window.Module || {};
  Module.canvas = document.getElementById('canvas');

  // Turns the running book to a scene, as the automation's `goto` does; true when it goes.
  page.goto = function (scene) { return Module.ccall('farmchorus_goto', 'number', ['string'], [scene]) === 1; };

  function showFirstScreen() {
    progress.hidden = true;
    cover.classList.remove('loading');
    play.disabled = false;
    cover.hidden = false;
    play.focus();
  }

  function startBook() {
    if (!window.farmchorus.start()) {
      console.log('page: the book could not start');
      return false;
    }
    page.started = true;
    return true;
  }

  // The service worker answers from what the page keeps; the book counts as kept offline once it
  // controls the page and this reader's files are all in.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return Promise.resolve(false);
    return navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function () {
      if (navigator.serviceWorker.controller) return true;
      return new Promise(function (resolve) {
        navigator.serviceWorker.addEventListener('controllerchange', function () { resolve(true); }, { once: true });
      });
    }, function (e) {
      console.log('page: the book is not kept for offline use (' + e.message + ')');
      return false;
    });
  }

  // A new build waiting in the service worker is taken now, at the start, before the reader taps.
  function takeWaitingBuild() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.getRegistration().then(function (reg) {
      if (!reg || !reg.waiting || !navigator.serviceWorker.controller) return;
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        if (!pressed) location.reload();
      }, { once: true });
      reg.waiting.postMessage('take-over');
    });
  }

  // farmchorus.js (loaded after this script) makes window.farmchorus.
  document.addEventListener('DOMContentLoaded', function () {
    var fc = window.farmchorus;
    fc.assets.onProgress(function (p) {
      if (!page.started && p.total) bar.style.width = Math.min(100, 100 * p.done / p.total).toFixed(1) + '%';
    });
    fc.ready.then(function () {
      document.documentElement.lang = fc.language;  // the page's own words in the book's language
      if (fc.automation || fc.scriptUrl) {  // automation: no reader, no first screen
        cover.hidden = true;
        return;
      }
      takeWaitingBuild();
      page.onDemand = fc.assets.onDemand;
      // The sound's context exists before the tap, so that the tap itself can start it.
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Module.audioContext && Ctx) Module.audioContext = new Ctx({ latencyHint: 'interactive' });
      fc.onTrace = function (line) {
        // A scene made ahead of its turn (the next page): its files go before the rest.
        if (line.indexOf('"phase":"create"') >= 0) fc.assets.prefer(JSON.parse(line).scene).catch(function () {});
        // The reader chose another language in the book: its files load from now on.
        if (line.indexOf('"ev":"language"') >= 0) {
          var code = JSON.parse(line).language;
          if (fc.assets.manifest.readers[code + '/' + fc.assets.size] && code !== fc.language) {
            fc.language = code;
            if (loadReader) loadReader();
          }
        }
        var ctx = Module.audioContext;
        page.trace.push(line);
        page.traceAudioMs.push(ctx && ctx.state === 'running' ? ctx.currentTime * 1000 : -1);
        if (page.trace.length > kTraceLines) {
          page.trace.splice(0, page.trace.length - kTraceLines);
          page.traceAudioMs.splice(0, page.traceAudioMs.length - kTraceLines);
        }
      };
      // Back on the first screen leaves the page: the book's exit dialog would wait under play.
      fc.backGoesToBook = function () { return cover.hidden; };
      fc.onEnded = function () {
        // "YES" in the exit dialog: the book starts again behind the first screen, silent until
        // the reader taps play.
        var ctx = Module.audioContext;
        pressed = false;
        if (ctx && ctx.state === 'running') ctx.suspend();
        if (startBook()) showFirstScreen();
      };
      play.disabled = false;
      play.focus();
      fc.assets.loadFirst().then(function () {
        if (!startBook()) return;
        if (pressed) cover.hidden = true; else showFirstScreen();
        var offline = keepOffline();
        // This reader's book; for another reader (a language chosen in the book, a screen grown
        // past half the canvas) what it lacks, and once it is all in, the offline copy lets go of
        // what only the previous reader read.
        loadReader = function () {
          page.offline = null;
          Promise.all([offline, fc.assets.loadReader()]).then(function (got) {
            return got[0] && fc.assets.complete && fc.assets.keepOnlyThisReader();
          }).then(function (kept) {
            page.offline = kept;
          }, function (e) { console.log('page: ' + e.message); });
        };
        loadReader();
        // A screen grown past half the canvas draws the full-size pictures: they load then.
        window.addEventListener('resize', function () {
          if (fc.assets.size === 'full' || fc.assets.screenSize() !== 'full') return;
          fc.assets.size = 'full';
          loadReader();
        });
      });
    });
  });

  play.addEventListener('click', function () {
    var ctx = Module.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume();
    pressed = true;
    if (page.started) {
      cover.hidden = true;
      window.farmchorus.holdBack();
      Module.canvas.focus();
    } else {
      play.disabled = true;  // page_1 is still coming: the cover stays until it is there
    }
  });
})();
