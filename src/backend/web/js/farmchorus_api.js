// window.farmchorus: loads the book's files into the page's file system and drives the program
// (see docs/automation.md, "In a browser"). Runs before the program starts (--pre-js).
(function () {
  'use strict';
  const base = (typeof document !== 'undefined' && document.currentScript)
    ? new URL('.', document.currentScript.src).href : './';
  // files.json (scripts/web-files.py): {files: {path: {url, size, head}}, readers: {"en/half":
  // {first, scenes, more}}, program: {name: size}, version}; paths are the page's file system's,
  // without the leading "/".
  let manifest = null;
  const placed = new Map();     // path -> its node in the file system
  const nodes = new Map();      // the same, until its bytes are in
  const arrivals = new Map();   // path -> what waits for its bytes (or for the book to give up on it)
  let memoryFileOps = null;     // the file system's own stream operations of a file in memory
  const fetched = new Map();    // url -> Promise of the file's bytes, in the file system
  const listeners = [];         // progress callbacks ({done, total, stage})
  // The bytes before the play button and page_1's first frame (the program, the listing and the
  // first files), counted as they stream in: total is known once the listing is.
  const counted = new Map();    // url -> its bytes arrived so far
  const countable = new Set(['farmchorus.wasm', 'files.json']);
  let bytesDone = 0, bytesFirst = 0;
  const pageParams = typeof location !== 'undefined' ? new URLSearchParams(location.search) : new URLSearchParams();

  function progress(stage) {
    for (const f of listeners) f({ done: bytesDone, total: bytesFirst, stage });
  }
  function count(url, n) {
    if (!countable.has(url)) return;
    bytesDone += n - (counted.get(url) || 0);
    counted.set(url, n);
    if (bytesFirst) progress('bytes');
  }
  // A response's body, its bytes counted under `url` as they arrive.
  async function bodyOf(url, response) {
    if (!response.body || !response.body.getReader) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader(), parts = [];
    let n = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      n += value.length;
      count(url, n);
    }
    const bytes = new Uint8Array(n);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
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
    const node = placed.get(path);
    if (!node) return;
    nodes.delete(path);
    node.contents = bytes;
    node.usedBytes = bytes.length;
    node.stream_ops = memoryFileOps;
    for (const resolve of arrivals.get(path) || []) resolve();
    arrivals.delete(path);
  }

  function whole(entry, bytes) {
    if (bytes.length !== entry.size) return Promise.resolve(false);
    if (typeof crypto === 'undefined' || !crypto.subtle) return Promise.resolve(true);
    const named = entry.url.match(/\.([0-9a-f]{12})\.[^.]+$/);
    return crypto.subtle.digest('SHA-256', bytes).then((d) => !named ||
      Array.from(new Uint8Array(d).slice(0, 6), (b) => (b + 256).toString(16).slice(1)).join('') === named[1]);
  }

  // A file given up on is left empty (a picture is drawn as the placeholder); one that failed
  // twice is not fetched again, one that came late is filled when it arrives.
  const failed = new Set();
  function giveUp(path, entry, why, late) {
    if (failed.has(path) || !nodes.has(path)) return;
    if (!late) failed.add(path);
    fill(path, new Uint8Array(0));
    console.log('farmchorus: ' + entry.url + ' ' + why + '; the book goes on without it');
  }

  // One file into the file system, in the background; fetched again once if it does not arrive
  // whole, then left empty (a picture is drawn as the placeholder).
  function fetchFile(path) {
    const entry = manifest.files[path];
    if (!entry || !placed.has(path) || failed.has(path)) return Promise.resolve();
    if (fetched.has(entry.url)) return fetched.get(entry.url);  // another name of the same bytes
    const attempt = () => fetch(new URL(entry.url, base)).then((r) => {
      if (!r.ok) throw new Error(String(r.status));
      return bodyOf(entry.url, r);
    }).then((bytes) => {
      return whole(entry, bytes).then((ok) => {
        if (!ok) throw new Error('arrived damaged');
        return bytes;
      });
    });
    const p = attempt().catch(attempt).then((bytes) => {
      // (The toolchain's optimiser reads no destructuring in a for...of.)
      for (const other of Object.keys(manifest.files)) if (manifest.files[other].url === entry.url) fill(other, bytes);
      count(entry.url, bytes.length);
      progress('file');
      return keep(entry, bytes);
    }, (e) => giveUp(path, entry, /damaged/.test(e.message) ? 'arrived damaged twice' : 'could not be fetched twice'));
    fetched.set(entry.url, p);
    return p;
  }

  // A file the book reads before it arrived: no read waits for the network, so this one fails
  // (one console line) and the file is fetched ahead of the rest for the next. The book makes a
  // scene only once the files it reads are in (sceneWaits), so this is a file no visit read.
  const onDemand = [];
  function readEarly(path) {
    const entry = manifest.files[path];
    if (!onDemand.includes(entry.url)) {
      onDemand.push(entry.url);
      console.log('farmchorus: ' + entry.url + ' was read before it arrived; fetched now');
    }
    fetchFile(path);
    throw new Module.FS.ErrnoError(29);  // EIO
  }

  // A scene whose files are not all in waits for them (Director::holdCreate): they are fetched
  // first, a turn that waits longer than signMs shows the loading sign, and one that waits
  // giveUpMs goes on without what is missing (each file a console line; a picture is drawn as the
  // placeholder). A page may set window.farmchorusFileWait = {signMs, giveUpMs} before it loads.
  const waitTimes = Object.assign({ signMs: 300, giveUpMs: 10000 },
    typeof window !== 'undefined' && window.farmchorusFileWait);
  const sceneWaits = new Map();  // scene -> {since, turn}
  const clock = () => (typeof performance !== 'undefined' ? performance.now() : Date.now());
  function showSign(on) {
    const sign = typeof document !== 'undefined' && document.getElementById('loading');
    if (sign) sign.hidden = !on;
  }
  function sceneWaiting(scene, turn) {
    const r = manifest && manifest.readers[assets.reader];
    const missing = ((r && r.scenes[scene]) || []).filter((p) => nodes.has(p) && manifest.files[p]);
    let w = sceneWaits.get(scene);
    if (!missing.length) {
      if (w && w.turn) showSign(false);
      sceneWaits.delete(scene);
      return false;
    }
    if (!w) {
      w = { since: clock(), turn: false };
      sceneWaits.set(scene, w);
      for (const p of missing) fetchFile(p);
    }
    if (!turn) return true;
    if (!w.turn) w = Object.assign(w, { since: clock(), turn: true });  // a turn counts from its go-to
    const waited = clock() - w.since;
    if (waited < waitTimes.giveUpMs) {
      showSign(waited >= waitTimes.signMs);
      return true;
    }
    for (const p of missing) giveUp(p, manifest.files[p], 'did not arrive in ' + (waitTimes.giveUpMs / 1000) + ' s', true);
    showSign(false);
    sceneWaits.delete(scene);
    return false;
  }
  Module.farmchorusFiles = {
    waiting: (scene, turn) => (sceneWaiting(scene, Boolean(turn)) ? 1 : 0),
    // A promise of the file's arrival (fetched first), or null when its bytes are in already.
    arrival(path) {
      const key = String(path).replace(/^\//, '');
      if (!nodes.has(key)) return null;
      fetchFile(key);
      return new Promise((resolve) => arrivals.set(key, [...(arrivals.get(key) || []), resolve]));
    },
  };

  // Every file of the build is in the file system from the start, at its size; its bytes come when
  // they arrive, or when the book reads past a picture's header, which the listing holds.
  function placeFiles() {
    const FS = Module.FS;
    for (const path of Object.keys(manifest.files)) {
      const entry = manifest.files[path];
      const slash = path.lastIndexOf('/');
      const dir = '/' + path.slice(0, Math.max(0, slash));
      if (slash > 0) FS.mkdirTree(dir);
      const node = FS.createFile(dir, path.slice(slash + 1), {}, true, false);
      placed.set(path, node);
      memoryFileOps = memoryFileOps || node.stream_ops;
      node.contents = null;
      node.usedBytes = entry.size;
      const header = entry.head ? Uint8Array.from(atob(entry.head), (c) => c.charCodeAt(0)) : null;
      node.stream_ops = {
        llseek: memoryFileOps.llseek,
        read(stream, buffer, offset, length, position) {
          if (!stream.node.contents) {
            if (header && position + length <= header.length) {
              buffer.set(header.subarray(position, position + length), offset);
              return length;
            }
            readEarly(path);
          }
          const c = stream.node.contents, n = Math.max(0, Math.min(c.length - position, length));
          buffer.set(c.subarray(position, position + n), offset);
          return n;
        },
      };
      nodes.set(path, node);
    }
  }

  // What the progress counts to: the program, the listing and the reader's first files.
  function firstBytes(m, reader) {
    const first = m.readers[reader].first;
    for (const p of first) countable.add(m.files[p].url);
    const program = m.program || {};
    return (program['farmchorus.js'] || 0) + (program['farmchorus.wasm'] || 0) + (counted.get('files.json') || 0) +
      first.reduce((n, p) => n + m.files[p].size, 0);
  }
  async function readManifest() {
    if (!manifest) {
      // The page may have asked for it already (window.farmchorusListing).
      const early = typeof window !== 'undefined' && window.farmchorusListing;
      const r = await (early ? early.catch(() => fetch(new URL('files.json', base))) : fetch(new URL('files.json', base)));
      if (!r.ok) throw new Error('files.json: ' + r.status);
      manifest = JSON.parse(new TextDecoder().decode(await bodyOf('files.json', r)));
      // The program's script is in already.
      countable.add('farmchorus.js');
      count('farmchorus.js', (manifest.program || {})['farmchorus.js'] || 0);
      bytesFirst = firstBytes(manifest, languageOf(pageTag()) + '/' + assets.size);
      progress('bytes');
    }
    return manifest;
  }
  const manifestRead = readManifest();

  // A reader's files in reading order: page_1's first, then scene by scene, then the rest.
  const readerPaths = (r) => [...r.first, ...Object.values(r.scenes).flat(), ...r.more];

  // The program streams in, compiled as it comes, its bytes counted in the progress.
  if (typeof fetch !== 'undefined' && typeof WebAssembly !== 'undefined' && !Module.instantiateWasm) {
    Module.instantiateWasm = (imports, receive) => {
      const url = 'farmchorus.wasm';
      fetch(new URL(url, base), { credentials: 'same-origin' }).then((r) => {
        if (!r.ok) throw new Error(url + ': ' + r.status);
        if (!r.body || typeof WebAssembly.instantiateStreaming !== 'function' || typeof TransformStream === 'undefined')
          return bodyOf(url, r).then((bytes) => WebAssembly.instantiate(bytes, imports));
        let n = 0;
        const counting = r.body.pipeThrough(new TransformStream({
          transform(chunk, out) {
            n += chunk.length;
            count(url, n);
            out.enqueue(chunk);
          },
        }));
        return WebAssembly.instantiateStreaming(new Response(counting, { headers: { 'Content-Type': 'application/wasm' } }), imports);
      }).then((got) => receive(got.instance, got.module),
        (e) => console.error('farmchorus: the program cannot load: ' + e.message));
      return {};
    };
  }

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
    // Progress of the loading: f({done, total, stage}), total the bytes before page_1's first
    // frame (the program's included); told at once what has come when that is known already.
    onProgress(f) {
      listeners.push(f);
      if (bytesFirst) f({ done: bytesDone, total: bytesFirst, stage: 'bytes' });
    },
    // This reader: the book's language and the picture size of this screen ("en/half").
    get reader() { return api.language + '/' + assets.size; },
    size: screenSize(),
    screenSize,
    // The files start-up and page_1's first frame read, for this reader.
    loadFirst() {
      if (!firstLoad) {
        firstLoad = manifestRead.then((m) => {
          const first = m.readers[assets.reader].first;
          bytesFirst = firstBytes(m, assets.reader);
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
          return fetchAll(readerPaths(r), 3);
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
      const paths = which === 'first' ? r.first : readerPaths(r);
      return [...new Set(paths.map((p) => manifest.files[p].url))];
    },
    // The offline copy made this reader's book exactly, once every load started has ended and this
    // reader's files are all in: what only another reader reads (another language, the other
    // picture size) goes, and what this reader had before and the copy let go of is put back.
    // Resolves to whether the copy is this reader's book.
    keepOnlyThisReader() {
      const reader = assets.reader;
      return Promise.all(readerLoads.values()).then(() => {
        if (!keeping || reader !== assets.reader || !assets.complete) return false;
        const paths = readerPaths(manifest.readers[reader]).filter((p) => !failed.has(p));
        const href = (p) => new URL(manifest.files[p].url, base).href;
        const want = new Set(paths.map(href));
        return caches.open(kBookCache).then((c) => c.keys().then((reqs) => {
          const have = new Set(reqs.map((r) => r.url));
          return Promise.all([
            ...reqs.filter((r) => !want.has(r.url)).map((r) => c.delete(r)),
            ...paths.filter((p) => !have.has(href(p))).map((p) => keep(manifest.files[p], Module.FS.readFile('/' + p))),
          ]);
        })).then(() => true);
      });
    },
    // Whether every file of this reader is in memory.
    get complete() {
      const r = manifest.readers[assets.reader];
      return readerPaths(r).every((p) => !nodes.has(p));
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
    // The book's language for a language tag ("es-MX"); the automation runs use it, and so does
    // the next start unless the reader chose one in the book (kept in the page's store), which
    // is what `language` then says. Set from ?language=TAG, else the browser's language, once the
    // program is loaded; it follows a choice the reader makes.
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
  // The reader chose another language in the real-time book: that edition's files load from now on.
  Module.farmchorusLanguage = (code) => {
    api.language = code;
    if (!api.automation) assets.loadReader().catch(() => {});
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
      const guessed = api.language;
      api.language = call('farmchorus_language', 'string', ['string'], [pageTag()]);
      // The reader's stored choice, known once the store is read: its first files instead.
      if (api.language !== guessed && !api.automation) {
        firstLoad = null;
        assets.loadFirst();
      }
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
