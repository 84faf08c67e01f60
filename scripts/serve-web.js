// Serves a folder (the web build) on 127.0.0.1 only, with the MIME types a browser needs
// (application/wasm above all). A file with a .br or .gz copy beside it goes out as that copy when
// the request accepts it (brotli first). Files named by their content ("a.1f2e3d4c5b6a.png") are
// kept by the browser for good; the others are revalidated on every use and answered "not
// modified" when unchanged. Also serves extra files given by URL path (the tests' scripts).
// Usage: node scripts/serve-web.js DIR [PORT]   (port 8080 unless given; 0 picks a free one)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.webp': 'image/webp', '.jpg': 'image/jpeg', '.mp3': 'audio/mpeg', '.wav': 'audio/wav', '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8', '.svg': 'image/svg+xml', '.css': 'text/css; charset=utf-8',
};

// A name that carries its content's hash never changes content.
const kHashedName = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

// The encodings a request accepts ("br;q=1.0, gzip" -> br, gzip), by weight; q=0 refuses one.
function accepted(header) {
  const out = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
  }
  return out;
}

// Resolves to {server, counts, url, close} once it listens; `counts.served` is the bytes of the
// bodies sent so far (the benchmarks read it), `counts.urls` the paths asked for, in order.
function serve(root, extra = new Map(), port = 0) {
  const top = path.resolve(root);
  const counts = { served: 0, urls: [] };
  const server = http.createServer((req, res) => {
    let url;
    try {
      url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    counts.urls.push(url);
    if (extra.has(url)) {
      res.writeHead(200, { 'Content-Type': types[path.extname(url)] || 'text/plain' });
      counts.served += Buffer.byteLength(extra.get(url));
      res.end(extra.get(url));
      return;
    }
    let file = path.join(top, path.normalize(url));
    if (file !== top && !file.startsWith(top + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (!err && st.isDirectory()) {
        file = path.join(file, 'index.html');
        st = fs.existsSync(file) ? fs.statSync(file) : null;
      }
      if (err || !st || !st.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const modified = new Date(Math.floor(st.mtimeMs / 1000) * 1000);
      const headers = {
        'Cache-Control': kHashedName.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        'Last-Modified': modified.toUTCString(), Vary: 'Accept-Encoding',
      };
      const since = Date.parse(req.headers['if-modified-since'] || '');
      if (!Number.isNaN(since) && since >= modified.getTime()) {
        res.writeHead(304, headers).end();
        return;
      }
      const accepts = accepted(req.headers['accept-encoding']);
      const coded = [['br', '.br'], ['gzip', '.gz']].find(([name, ext]) => accepts.has(name) && fs.existsSync(file + ext));
      const body = coded ? file + coded[1] : file;
      const size = coded ? fs.statSync(body).size : st.size;
      if (coded) headers['Content-Encoding'] = coded[0];
      res.writeHead(200, { ...headers, 'Content-Type': types[path.extname(file).toLowerCase()] || 'application/octet-stream',
        'Content-Length': size });
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      counts.served += size;
      fs.createReadStream(body).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({
      server,
      counts,
      url: `http://127.0.0.1:${server.address().port}/`,
      // Stops at once, keep-alive connections too.
      close: () => new Promise((r) => {
        server.close(() => r());
        server.closeAllConnections();
      }),
    }));
  });
}

module.exports = { serve, types };

if (require.main === module) {
  const [dir, port] = process.argv.slice(2);
  if (!dir || (port !== undefined && !/^\d+$/.test(port))) {
    console.error('usage: node scripts/serve-web.js DIR [PORT]');
    process.exit(2);
  }
  serve(dir, new Map(), port === undefined ? 8080 : Number(port)).then(
    (s) => console.log(`Farm Chorus: ${s.url} (Ctrl-C stops)`),
    (e) => {
      console.error(`serve-web: ${e.message}`);
      process.exit(1);
    });
}
