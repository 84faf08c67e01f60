// The page around the book (window.farmchorus does the loading and runs the program). While
// page_1's files load, a progress bar; then the book starts and the first screen shows page_1
// under one large play button: browsers start sound only after a gesture, and the tap on it is
// that gesture. The other files load in the background in reading order, a scene's own first as
// soon as the book makes it (the next page, ahead of its turn), and a file the book opens before
// it arrived is fetched there and then. Once everything is loaded the service worker keeps
// the book for offline use. The exit dialog's "YES" comes back to the first screen.
(function () {
  'use strict';
  var cover = document.getElementById('cover');
  var play = document.getElementById('play');
  var progress = document.getElementById('progress');
  var bar = document.getElementById('bar');
  // The latest trace lines, each with the audio clock (ms) when it came, for whoever looks (tests,
  // a curious reader).
  var page = window.farmchorusPage = { trace: [], traceAudioMs: [], onDemand: [], started: false, offline: null };
  var kTraceLines = 2000;

  var Module = window.Module = window.Module || {};
  Module.canvas = document.getElementById('canvas');

  // Turns the running book to a scene, as the automation's `goto` does; true when it goes.
  page.goto = function (scene) { return Module.ccall('farmchorus_goto', 'number', ['string'], [scene]) === 1; };

  // A book file that the book asks for before it arrived: fetched synchronously, since the book
  // reads its files synchronously. Binary through a synchronous request needs this charset.
  function fetchNow(entry) {
    var x = new XMLHttpRequest();
    x.open('GET', entry.url, false);
    x.overrideMimeType('text/plain; charset=x-user-defined');
    try {
      x.send();
    } catch (e) {
      console.log('page: ' + entry.url + ' could not be fetched');
      return;
    }
    if (x.status !== 200) {
      console.log('page: ' + entry.url + ': ' + x.status);
      return;
    }
    var s = x.responseText, bytes = new Uint8Array(s.length);
    for (var i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i) & 0xff;
    var FS = Module.FS;
    FS.mkdirTree(entry.path.slice(0, entry.path.lastIndexOf('/')));
    FS.writeFile(entry.path, bytes);
    page.onDemand.push(entry.url);
  }

  var missing = null;  // book path -> manifest entry, for files not in memory yet
  function watchOpens() {
    var FS = Module.FS, plain = FS.lookupPath;
    missing = {};
    var m = window.farmchorus.assets.manifest;
    m.first.concat(m.rest).forEach(function (e) { missing[e.path] = e; });
    FS.lookupPath = function (path, opts) {
      var e = typeof path === 'string' && !(opts && opts.parent) ? missing[path] : undefined;
      if (e) {
        delete missing[path];
        try {
          plain.call(FS, path);
        } catch (err) {
          fetchNow(e);
        }
      }
      return plain.apply(FS, arguments);
    };
  }

  function firstBytes() {
    var m = window.farmchorus.assets.manifest;
    return m ? m.first.reduce(function (n, e) { return n + e.size; }, 0) : 0;
  }

  function digest(text) {
    if (!window.crypto || !crypto.subtle) return Promise.resolve(null);
    return crypto.subtle.digest('SHA-256', new TextEncoder().encode(text)).then(function (d) {
      return Array.prototype.map.call(new Uint8Array(d).slice(0, 8), function (b) { return (b + 256).toString(16).slice(1); }).join('');
    });
  }

  function showFirstScreen() {
    cover.classList.remove('loading');
    progress.hidden = true;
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

  // One cache per build of the book's files: the service worker's version is a digest of files.json.
  function keepOffline(version) {
    if (!('serviceWorker' in navigator) || !version) return;
    navigator.serviceWorker.register('sw.js?v=' + version).then(function () {
      return navigator.serviceWorker.ready;
    }).then(function () {
      page.offline = true;
    }, function (e) {
      page.offline = false;
      console.log('page: the book is not kept for offline use (' + e.message + ')');
    });
  }

  // farmchorus.js (loaded after this script) makes window.farmchorus.
  document.addEventListener('DOMContentLoaded', function () {
    var fc = window.farmchorus;
    var total = 0;
    fc.assets.onProgress(function (p) {
      if (!total) total = firstBytes();
      if (!page.started && total) bar.style.width = Math.min(100, 100 * p.done / total).toFixed(1) + '%';
    });
    fc.ready.then(function () {
      if (fc.automation || fc.scriptUrl) {  // automation: no reader, no first screen
        cover.hidden = true;
        return;
      }
      fc.onTrace = function (line) {
        // A scene made ahead of its turn (the next page): its files go before the rest.
        if (line.indexOf('"phase":"create"') >= 0) {
          var scenes = fc.assets.manifest && fc.assets.manifest.scenes, made = JSON.parse(line).scene;
          if (scenes && scenes[made]) fc.assets.prefer(scenes[made]).catch(function () {});
        }
        var ctx = Module.audioContext;
        page.trace.push(line);
        page.traceAudioMs.push(ctx && ctx.state === 'running' ? ctx.currentTime * 1000 : -1);
        if (page.trace.length > kTraceLines) {
          page.trace.splice(0, page.trace.length - kTraceLines);
          page.traceAudioMs.splice(0, page.traceAudioMs.length - kTraceLines);
        }
      };
      fc.onEnded = function () {
        // "YES" in the exit dialog: the book starts again behind the first screen, silent until
        // the reader taps play.
        var ctx = Module.audioContext;
        if (ctx && ctx.state === 'running') ctx.suspend();
        if (startBook()) showFirstScreen();
      };
      if (!startBook()) return;
      showFirstScreen();
      var m = fc.assets.manifest;
      var version = digest(JSON.stringify(m));
      watchOpens();
      Promise.all([version, fc.assets.loadAll()]).then(function (got) { keepOffline(got[0]); },
                                                      function (e) { console.log('page: ' + e.message); });
    });
  });

  play.addEventListener('click', function () {
    var ctx = Module.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume();
    cover.hidden = true;
    Module.canvas.focus();
  });
})();
