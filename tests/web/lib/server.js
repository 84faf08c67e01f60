// A static file server for build/web/ on 127.0.0.1 (a free port), with the MIME types a browser
// needs (application/wasm above all). Also serves extra files given by URL path (test scripts).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.jpg': 'image/jpeg', '.mp3': 'audio/mpeg', '.wav': 'audio/wav', '.ttf': 'font/ttf', '.txt': 'text/plain; charset=utf-8',
  '.svg': 'image/svg+xml', '.css': 'text/css; charset=utf-8',
};

// `served` counts the bytes of the bodies sent so far (the benchmarks read it).
function serve(root, extra = new Map()) {
  const counts = { served: 0 };
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (extra.has(url)) {
      res.writeHead(200, { 'Content-Type': types[path.extname(url)] || 'text/plain' });
      res.end(extra.get(url));
      return;
    }
    const file = path.join(root, path.normalize(url === '/' ? '/index.html' : url));
    if (!file.startsWith(path.resolve(root))) { res.writeHead(403); res.end(); return; }
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end('not found'); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      counts.served += data.length;
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    server, counts, url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)),
  })));
}

module.exports = { serve, types };
