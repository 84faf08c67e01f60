// window.farmchorus: loads the book's files into the page's file system and drives the program
// (see docs/automation.md, "In a browser"). Runs before the program starts (--pre-js).
(function () {
  'use strict';
  const base = (typeof document !== 'undefined' && document.currentScript)
    ? new URL('.', document.currentScript.src).href : './';
  // files.json (scripts/web-files.py): {files: {path: {url, size, png}}, readers: {"en/half":
  // {first, scenes, more}}, version}; paths are the page's file system's, without the leading "/".
  let manifest = null;
  const nodes = new Map();      // path -> its node in the file system, until its bytes are in
  let memoryFileOps = null;     // the file system's own stream operations of a file in memory
  const fetched = new Map();    // url -> Promise of the file's bytes, in the file system
  const listeners = [];         // progress callbacks ({done, total, stage})
  let bytesDone = 0, bytesFirst = 0;
  const pageParams = typeof location !== 'undefined' ? new URLSearchParams(location.search) : new URLSearchParams();

  function progress(stage) {
    for (const f of listeners) f({ done: bytesDone, total: bytesFirst, stage });
  }

  // The book's language for a tag as the program decides it ("es-MX" -> "es"; else English), so
  // that its files start loading before the program runs.
  const pageTag = () => pageParams.get('language') || (typeof navigator !== 'undefined' ? navigator.language : '') || 'en';
  function languageOf(tag) {
    const code = String(tag || '').split(/[_\-.@]/)[0].toLowerCase();
    return manifest && manifest.readers[code + '/half'] ? code : 'en';
  }
  // The picture size this screen draws: the half-size copies while the canvas (2048 x 1536, fitted
  // whole) has at most half its pixels on the device, else the full ones.
  function screenSize() {
    if (typeof window === 'undefined') return 'half';
    const dpr = window.devicePixelRatio || 1;
    return Math.min(window.innerWidth * dpr / 2048, window.innerHeight * dpr / 1536) <= 0.5 ? 'half' : 'full';
  }

  // Where the page keeps the book for offline use (the service worker answers from it).
  const kBookCache = 'farmchorus-book';
  const keeping = typeof caches !== 'undefined' && typeof location !== 'undefined' && !pageParams.has('automation') && !pageParams.has('script');
  function keep(entry, bytes) {
    if (!keeping) return Promise.resolve();
    return caches.open(kBookCache).then((c) => c.put(new URL(entry.url, base).href, new Response(bytes)))
      .catch(() => {});
  }

  // A file whose bytes arrived: its node holds them from now on (open streams too).
  function fill(path, bytes) {
    const node = nodes.get(path);
    if (!node) return;
    nodes.delete(path);
    node.contents = bytes;
    node.usedBytes = bytes.length;
    node.stream_ops = memoryFileOps;
  }

  function whole(entry, bytes) {
    if (bytes.length !== entry.size) return Promise.resolve(false);
    if (typeof crypto === 'undefined' || !crypto.subtle) return Promise.resolve(true);
    const named = entry.url.match(/\.([0-9a-f]{12})\.[^.]+$/);
    return crypto.subtle.digest('SHA-256', bytes).then((d) => !named ||
      Array.from(new Uint8Array(d).slice(0, 6), (b) => (b + 256).toString(16).slice(1)).join('') === named[1]);
  }

  const failed = new Set();
  function giveUp(path, entry, why) {
    if (failed.has(path)) return;
    failed.add(path);
    fill(path, new Uint8Array(0));
    console.log('farmchorus: ' + entry.url + ' ' + why + ' twice; the book goes on without it');
  }

  // One file into the file system, in the background; fetched again once if it does not arrive
  // whole, then left empty (a picture is drawn as the placeholder).
  function fetchFile(path) {
    const entry = manifest.files[path];
    if (!entry || !nodes.has(path) || failed.has(path)) return Promise.resolve();
    if (fetched.has(entry.url)) return fetched.get(entry.url);  // another name of the same bytes
    const attempt = () => fetch(new URL(entry.url, base)).then((r) => {
      if (!r.ok) throw new Error(String(r.status));
      return r.arrayBuffer();
    }).then((buf) => {
      const bytes = new Uint8Array(buf);
      return whole(entry, bytes).then((ok) => {
        if (!ok) throw new Error('arrived damaged');
        return bytes;
      });
    });
    const p = attempt().catch(attempt).then((bytes) => {
      // (The toolchain's optimiser reads no destructuring in a for...of.)
      for (const other of Object.keys(manifest.files)) if (manifest.files[other].url === entry.url) fill(other, bytes);
      bytesDone += bytes.length;
      progress('file');
      return keep(entry, bytes);
    }, (e) => giveUp(path, entry, /damaged/.test(e.message) ? 'arrived damaged' : 'could not be fetched'));
    fetched.set(entry.url, p);
    return p;
  }

  // The bytes of a file the book reads before they arrived: fetched there and then, since the book
  // reads its files synchronously (binary through a synchronous request needs this charset).
  const onDemand = [];
  function fetchNow(path) {
    const entry = manifest.files[path];
    for (let i = 0; i < 2 && nodes.has(path); i++) {
      const x = new XMLHttpRequest();
      x.open('GET', new URL(entry.url, base).href, false);
      x.overrideMimeType('text/plain; charset=x-user-defined');
      try {
        x.send();
      } catch (e) {
        continue;
      }
      const s = x.responseText;
      if (x.status !== 200 || s.length !== entry.size) continue;
      const bytes = new Uint8Array(s.length);
      for (let j = 0; j < s.length; j++) bytes[j] = s.charCodeAt(j) & 0xff;
      fill(path, bytes);
      onDemand.push(entry.url);
      keep(entry, bytes);
    }
    if (nodes.has(path)) giveUp(path, entry, 'could not be fetched');
  }

  // Every file of the build is in the file system from the start, at its size; its bytes come when
  // they arrive, or when the book reads past a PNG's 24-byte header, which the listing knows.
  function placeFiles() {
    const FS = Module.FS;
    for (const path of Object.keys(manifest.files)) {
      const entry = manifest.files[path];
      const slash = path.lastIndexOf('/');
      const dir = '/' + path.slice(0, Math.max(0, slash));
      if (slash > 0) FS.mkdirTree(dir);
      const node = FS.createFile(dir, path.slice(slash + 1), {}, true, false);
      memoryFileOps = memoryFileOps || node.stream_ops;
      node.contents = null;
      node.usedBytes = entry.size;
      let header = null;
      if (entry.png) {
        header = new Uint8Array(24);
        header.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 0x49, 0x48, 0x44, 0x52]);
        new DataView(header.buffer).setUint32(16, entry.png[0]);
        new DataView(header.buffer).setUint32(20, entry.png[1]);
      }
      node.stream_ops = {
        llseek: memoryFileOps.llseek,
        read(stream, buffer, offset, length, position) {
          if (!stream.node.contents) {
            if (header && position + length <= header.length) {
              buffer.set(header.subarray(position, position + length), offset);
              return length;
            }
            fetchNow(path);
          }
          const c = stream.node.contents, n = Math.max(0, Math.min(c.length - position, length));
          buffer.set(c.subarray(position, position + n), offset);
          return n;
        },
      };
      nodes.set(path, node);
    }
  }

  async function readManifest() {
    if (!manifest) {
      const r = await fetch(new URL('files.json', base));
      if (!r.ok) throw new Error('files.json: ' + r.status);
      manifest = await r.json();
    }
    return manifest;
  }
  const manifestRead = readManifest();

  // Several at a time, in the given order.
  async function fetchAll(paths, parallel) {
    let next = 0;
    const worker = async () => {
      while (next < paths.length) await fetchFile(paths[next++]);
    };
    await Promise.all(Array.from({ length: Math.min(parallel, paths.length) }, worker));
  }

  let firstLoad = null, backHeld = false, backListening = false;
  const readerLoads = new Map();
  const assets = {
    // Progress of the loading: f({done, total, stage}), total the bytes of the first files.
    onProgress(f) { listeners.push(f); },
    // This reader: the book's language and the picture size of this screen ("en/half").
    get reader() { return api.language + '/' + assets.size; },
    size: screenSize(),
    screenSize,
    // The files start-up and page_1's first frame read, for this reader.
    loadFirst() {
      if (!firstLoad) {
        firstLoad = manifestRead.then((m) => {
          const first = m.readers[assets.reader].first;
          bytesFirst = first.reduce((n, p) => n + m.files[p].size, 0);
          return fetchAll(first, 6);
        }).then(() => progress('first'));
      }
      return firstLoad;
    },
    // The rest of this reader's book, in reading order, a few at a time in the background; what is
    // there already is not fetched again (another size or language asks only for what is missing).
    loadReader() {
      const reader = assets.reader;
      if (!readerLoads.has(reader)) {
        readerLoads.set(reader, assets.loadFirst().then(() => {
          const r = manifest.readers[reader];
          return fetchAll([...r.first, ...Object.values(r.scenes).flat(), ...r.more], 3);
        }).then(() => progress('reader')));
      }
      return readerLoads.get(reader);
    },
    // Every file of the build (automation: any language and screen).
    loadEverything() {
      return assets.loadFirst().then(() => fetchAll(Object.keys(manifest.files), 6));
    },
    // The files a scene reads first (the book made it: the next page), ahead of the rest.
    prefer(scene) {
      const r = manifest && manifest.readers[assets.reader];
      return r && r.scenes[scene] ? Promise.all(r.scenes[scene].map(fetchFile)) : Promise.resolve();
    },
    // This reader's files (urls), all of them and those read before page_1's first frame.
    urls(which) {
      const r = manifest.readers[assets.reader];
      const paths = which === 'first' ? r.first : [...r.first, ...Object.values(r.scenes).flat(), ...r.more];
      return [...new Set(paths.map((p) => manifest.files[p].url))];
    },
    // Whether every file of this reader is in memory.
    get complete() {
      const r = manifest.readers[assets.reader];
      return [...r.first, ...Object.values(r.scenes).flat(), ...r.more].every((p) => !nodes.has(p));
    },
    onDemand,
    bookCache: kBookCache,
    get manifest() { return manifest; },
  };

  const call = (name, ret, types, args) => Module.ccall(name, ret, types, args);
  const api = {
    assets,
    // Resolves once the program is loaded; assets.loadFirst() once page_1's files are there too.
    ready: null,
    // Starts the book in real time on the canvas (the first files must be there); true when it runs.
    // The browser's back gesture works as the book's back key while it runs.
    start() {
      const ok = call('farmchorus_start', 'number', [], []) === 1;
      if (ok) api.holdBack();
      return ok;
    },
    // Whether the browser's back gesture goes to the running book; when not (a page's first
    // screen over it), the gesture leaves the page as it leaves any page.
    backGoesToBook: () => true,
    // Puts the page's own history entry back on top, so that the next back gesture reaches the
    // book (after one that left the page did not leave it, having nowhere to go).
    holdBack() {
      if (backHeld || typeof history === 'undefined') return;
      backHeld = true;
      history.pushState({ farmchorus: true }, '');
      if (backListening) return;
      backListening = true;
      window.addEventListener('popstate', () => {
        backHeld = false;
        if (!api.running()) return;
        if (!api.backGoesToBook()) {
          history.back();
          return;
        }
        api.holdBack();
        call('farmchorus_back_key', null, [], []);
      });
    },
    running() { return call('farmchorus_running', 'number', [], []) === 1; },
    // The book's language for a language tag ("es-MX"); the next start and automation runs use
    // it. Set from ?language=TAG, else the browser's language, once the program is loaded.
    language: 'en',
    async setLanguage(tag) {
      await api.ready;
      api.language = call('farmchorus_language', 'string', ['string'], [tag || '']);
      return api.language;
    },
    // Every trace event of the real-time book as its JSON line (also a `farmchorus-trace` event
    // on window, detail the line); and the book ending (the exit dialog's "YES").
    onTrace: null,
    onEnded: null,
    // The screen and model of the automation runs that follow.
    async setScreen(w, h, model) {
      await api.ready;
      call('farmchorus_automation_screen', null, ['number', 'number', 'string'], [w, h, model || 'desktop']);
    },
    // Runs an automation script on a book of its own, on the virtual clock, once every file is there.
    async run(text) {
      await assets.loadEverything();
      // On the heap: ccall would copy a string argument onto the stack, which a long script overruns.
      const script = text == null ? '' : String(text);
      const size = Module.lengthBytesUTF8(script) + 1;
      const bytes = Module._malloc(size);
      if (!bytes) return { stdout: '', stderr: 'error: the script (' + size + ' bytes) does not fit in memory\n', trace: '', exitCode: 2 };
      Module.stringToUTF8(script, bytes, size);
      let exitCode;
      try {
        exitCode = call('farmchorus_run_script', 'number', ['number'], [bytes]);
      } finally {
        Module._free(bytes);
      }
      const result = (i) => call('farmchorus_result', 'string', ['number'], [i]);
      return { stdout: result(0), stderr: result(1), trace: result(2), exitCode };
    },
    // The automated book's current frame as a PNG data URL (null when it could not be drawn).
    async screenshot() {
      await assets.loadEverything();
      const file = '/tmp/farmchorus-screenshot.png';
      if (call('farmchorus_screenshot', 'number', ['string'], [file]) !== 1) return null;
      return 'data:image/png;base64,' + api.fileBase64(file);
    },
    // A file of the page's file system (e.g. a script's `screenshot FILE`) as base64.
    fileBase64(path) {
      const bytes = Module.FS.readFile(path);
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(s);
    },
    result: null,  // what ?script=URL gave, once it ran
  };

  Module.farmchorusTrace = (line) => {
    if (api.onTrace) api.onTrace(line);
    window.dispatchEvent(new CustomEvent('farmchorus-trace', { detail: line }));
  };
  Module.farmchorusEnded = () => {
    if (api.onEnded) api.onEnded();
    window.dispatchEvent(new CustomEvent('farmchorus-ended'));
  };
  // The files are placed (their bytes come later) before main runs; page_1's first ones start
  // loading then, once the program itself has arrived, so that they do not slow it.
  Module.preRun = [].concat(Module.preRun || [], [() => {
    Module.addRunDependency('farmchorus-files');
    manifestRead.then(() => {
      placeFiles();
      api.language = languageOf(pageTag());
      Module.removeRunDependency('farmchorus-files');
      if (!api.automation) assets.loadFirst();
    }, (e) => console.error('farmchorus: the book cannot load: ' + e.message));
  }]);
  // main runs once the files are placed; ready follows it (page_1's files may still be coming).
  api.ready = new Promise((resolve) => {
    const after = Module.postRun;
    Module.postRun = [].concat(after || [], [() => {
      api.language = call('farmchorus_language', 'string', ['string'], [pageTag()]);
      resolve();
    }]);
  });
  Module.arguments = [];

  // ?script=URL: the script runs on the virtual clock once the page is loaded; its stdout goes to
  // the console, the result to farmchorus.result, and a `farmchorus-script` event tells it ended.
  const params = pageParams;
  api.scriptUrl = params.get('script');
  // A page for automation (?script=URL or ?automation): the page does not start the real-time book.
  api.automation = params.has('script') || params.has('automation');
  if (api.scriptUrl) {
    api.ready.then(() => fetch(new URL(api.scriptUrl, location.href))).then((r) => {
      if (!r.ok) throw new Error(api.scriptUrl + ': ' + r.status);
      return r.text();
    }).then((text) => api.run(text)).then((res) => {
      api.result = res;
      if (res.stdout) console.log(res.stdout.replace(/\n$/, ''));
      if (res.stderr) console.error(res.stderr.replace(/\n$/, ''));
      window.dispatchEvent(new CustomEvent('farmchorus-script', { detail: res }));
    }, (e) => {
      api.result = { stdout: '', stderr: 'error: ' + e.message + '\n', trace: '', exitCode: 2 };
      console.error('farmchorus: ' + e.message);
      window.dispatchEvent(new CustomEvent('farmchorus-script', { detail: api.result }));
    });
  }
  if (typeof window !== 'undefined') window.farmchorus = api;
})();
