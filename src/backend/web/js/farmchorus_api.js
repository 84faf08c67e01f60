// window.farmchorus: loads the book's files into the page's file system and drives the program
// (see docs/automation.md, "In a browser"). Runs before the program starts (--pre-js).
(function () {
  'use strict';
  const base = (typeof document !== 'undefined' && document.currentScript)
    ? new URL('.', document.currentScript.src).href : './';
  let manifest = null;          // files.json: {first: [...], rest: [...]}, each {url, path, size}
  const fetched = new Map();    // url -> Promise of the file in the file system
  const listeners = [];         // progress callbacks ({done, total, stage})
  let bytesDone = 0, bytesTotal = 0;
  // The file system takes files from the program's preRun on (as emscripten's file packager does).
  let fsReady;
  const fileSystem = new Promise((resolve) => { fsReady = resolve; });

  function progress(stage) {
    for (const f of listeners) f({ done: bytesDone, total: bytesTotal, stage });
  }

  function write(path, data) {
    const dir = path.substring(0, path.lastIndexOf('/'));
    if (dir) Module.FS.mkdirTree(dir);
    // Written under another name and renamed, so a half-written file is never seen.
    Module.FS.writeFile(path + '.part', data);
    Module.FS.rename(path + '.part', path);
  }

  // One file of the manifest into the file system; a file fetched once is not fetched again.
  function fetchFile(entry) {
    if (fetched.has(entry.url)) return fetched.get(entry.url);
    const p = fetch(new URL(entry.url, base)).then((r) => {
      if (!r.ok) throw new Error(entry.url + ': ' + r.status);
      return r.arrayBuffer();
    }).then((buf) => fileSystem.then(() => {
      write(entry.path, new Uint8Array(buf));
      bytesDone += buf.byteLength;
      progress('file');
    })).catch((e) => {
      fetched.delete(entry.url);
      console.error('farmchorus: cannot load ' + entry.url + ': ' + e.message);
      throw e;
    });
    fetched.set(entry.url, p);
    return p;
  }

  // Several at a time, in the given order.
  async function fetchAll(entries, parallel) {
    let next = 0;
    const worker = async () => {
      while (next < entries.length) await fetchFile(entries[next++]);
    };
    await Promise.all(Array.from({ length: Math.min(parallel, entries.length) }, worker));
  }

  async function readManifest() {
    if (!manifest) {
      const r = await fetch(new URL('files.json', base));
      if (!r.ok) throw new Error('files.json: ' + r.status);
      manifest = await r.json();
      bytesTotal = [...manifest.first, ...manifest.rest].reduce((n, e) => n + e.size, 0);
    }
    return manifest;
  }

  let firstLoad = null, allLoad = null, backHeld = false;
  const assets = {
    // Progress of the loading: f({done, total, stage}) in bytes of every file of the book.
    onProgress(f) { listeners.push(f); },
    // The files start-up and page_1 need.
    loadFirst() {
      if (!firstLoad) firstLoad = readManifest().then((m) => fetchAll(m.first, 6)).then(() => progress('first'));
      return firstLoad;
    },
    // Every file of the book (after the first ones), a few at a time in the background.
    loadAll() {
      if (!allLoad) allLoad = assets.loadFirst().then(() => fetchAll(manifest.rest, 3)).then(() => progress('all'));
      return allLoad;
    },
    // These files (their urls as in files.json, e.g. "assets/images/nav.png") ahead of the rest.
    async prefer(urls) {
      const m = await readManifest();
      const want = new Set(urls);
      await Promise.all([...m.first, ...m.rest].filter((e) => want.has(e.url)).map(fetchFile));
    },
    get manifest() { return manifest; },
  };

  const call = (name, ret, types, args) => Module.ccall(name, ret, types, args);
  const pageParams = typeof location !== 'undefined' ? new URLSearchParams(location.search) : new URLSearchParams();
  const api = {
    assets,
    // Resolves once the program is loaded and page_1's files are in place.
    ready: null,
    // Starts the book in real time on the canvas (the first files must be there); true when it runs.
    // The browser's back gesture works as the book's back key while it runs.
    start() {
      const ok = call('farmchorus_start', 'number', [], []) === 1;
      if (ok && !backHeld && typeof history !== 'undefined') {
        backHeld = true;
        history.pushState({ farmchorus: true }, '');
        window.addEventListener('popstate', () => {
          if (!api.running()) return;
          history.pushState({ farmchorus: true }, '');
          call('farmchorus_back_key', null, [], []);
        });
      }
      return ok;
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
      await assets.loadAll();
      const exitCode = call('farmchorus_run_script', 'number', ['string'], [text]);
      const result = (i) => call('farmchorus_result', 'string', ['number'], [i]);
      return { stdout: result(0), stderr: result(1), trace: result(2), exitCode };
    },
    // The automated book's current frame as a PNG data URL (null when it could not be drawn).
    async screenshot() {
      await assets.loadAll();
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
  Module.preRun = [].concat(Module.preRun || [], [() => {
    fsReady();
    Module.addRunDependency('farmchorus-first-files');
    assets.loadFirst().then(() => Module.removeRunDependency('farmchorus-first-files'),
      (e) => console.error('farmchorus: the book cannot load: ' + e.message));
  }]);
  // main runs once the first files are there; ready follows it.
  api.ready = new Promise((resolve) => {
    const after = Module.postRun;
    Module.postRun = [].concat(after || [], [() => {
      const tag = pageParams.get('language') || (typeof navigator !== 'undefined' ? navigator.language : '') || 'en';
      api.language = call('farmchorus_language', 'string', ['string'], [tag]);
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
