// Keeps the book so that it opens without a network, from its caches first:
// - the page itself (index.html, its scripts, the wasm, files.json, the manifest and icons): one
//   cache per build, filled when the worker of that build installs;
// - the book's files, named by their content: one cache the page fills with what its reader
//   loaded (their language, their screen's picture size), so an unchanged file outlives builds.
// The build writes its version below, so a new build is a new worker. It installs beside the
// running one and waits: the page hands over to it at its next start, before the reader taps play,
// so nobody is reloaded in the middle of a verse. Taking over, it drops the previous build's page
// and the book files this build no longer names.
var VERSION = '@BUILD_VERSION@';
var SHELL = 'farmchorus-shell-' + VERSION;
var BOOK = 'farmchorus-book';
var SHELL_FILES = ['./', 'page.js', 'farmchorus.js', 'farmchorus.wasm', 'files.json', 'manifest.webmanifest',
                   'icon-192.png', 'icon-512.png'];
var scope = new URL('./', self.location.href);

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(SHELL).then(function (c) {
    return c.addAll(SHELL_FILES.map(function (f) { return new Request(new URL(f, scope).href, { cache: 'no-cache' }); }));
  }).then(function () {
    // The first worker has nobody to wait for.
    return self.registration.active ? null : self.skipWaiting();
  }));
});

self.addEventListener('message', function (e) {
  if (e.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('farmchorus-shell-') === 0 && k !== SHELL; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () {
    return caches.match(new URL('files.json', scope).href, { cacheName: SHELL });
  }).then(function (r) {
    return r ? r.json() : null;
  }).then(function (list) {
    if (!list) return null;
    var named = {};
    Object.keys(list.files).forEach(function (p) { named[new URL(list.files[p].url, scope).href] = true; });
    return caches.open(BOOK).then(function (c) {
      return c.keys().then(function (reqs) {
        return Promise.all(reqs.filter(function (r) { return !named[r.url]; }).map(function (r) { return c.delete(r); }));
      });
    });
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (e) {
  var req = e.request, url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== self.location.origin || url.pathname.indexOf(scope.pathname) !== 0) return;
  // The page itself, whatever its query (?language=...), is index.html.
  var key = req.mode === 'navigate' ? scope.href : url.origin + url.pathname;
  var cacheName = SHELL_FILES.some(function (f) { return new URL(f, scope).href === key; }) ? SHELL : BOOK;
  e.respondWith(caches.match(key, { cacheName: cacheName }).then(function (hit) { return hit || fetch(req); }));
});
