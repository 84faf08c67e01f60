// Keeps the book in the browser's cache so it opens without a network once loaded. The page
// registers it once every file of the book has loaded, so installing it copies them from the
// browser's HTTP cache. The page's own files (index.html, the scripts, the wasm, files.json) come
// from the network first, so a new build arrives at once, and from the cache without a network;
// the book's files come from the cache first. One cache per build: its version is in the URL.
var VERSION = new URL(self.location.href).searchParams.get('v') || 'dev';
var CACHE = 'farmchorus-' + VERSION;

self.addEventListener('install', function (e) {
  e.waitUntil(fetch('files.json', { cache: 'no-cache' }).then(function (r) { return r.json(); }).then(function (list) {
    var shell = ['./', 'index.html', 'page.js', 'farmchorus.js', 'farmchorus.wasm', 'files.json', 'manifest.webmanifest',
                 'icon-192.png', 'icon-512.png'];
    var book = list.first.concat(list.rest).map(function (e) { return e.url; });
    return caches.open(CACHE).then(function (c) { return c.addAll(shell.concat(book)); });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('farmchorus-') === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

function fromNetwork(req, key) {
  return fetch(req).then(function (r) {
    if (r.ok) {
      var copy = r.clone();
      caches.open(CACHE).then(function (c) { return c.put(key, copy); });
    }
    return r;
  });
}

self.addEventListener('fetch', function (e) {
  var req = e.request, url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== self.location.origin) return;
  var inScope = url.pathname.indexOf(new URL('./', self.location.href).pathname) === 0;
  if (!inScope) return;
  var bookFile = /\/(assets|fonts)\//.test(url.pathname);
  // The page itself, whatever its query (?script=...), is index.html.
  var key = req.mode === 'navigate' ? new URL('./', self.location.href).href : url.origin + url.pathname;
  if (bookFile) {
    e.respondWith(caches.match(key).then(function (hit) { return hit || fromNetwork(req, key); }));
  } else {
    e.respondWith(fromNetwork(req, key).catch(function () {
      return caches.match(key).then(function (hit) { return hit || Response.error(); });
    }));
  }
});
