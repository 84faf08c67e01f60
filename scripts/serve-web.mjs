// Serves a folder on 127.0.0.1 only, with the MIME types a browser needs for the web build
// (application/wasm above all). Usage: node serve-web.mjs DIR [PORT]; port 0 picks a free one.
// Prints "serving http://127.0.0.1:PORT/" once it listens.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.svg': 'image/svg+xml', '.css': 'text/css; charset=utf-8',
  '.mp3': 'audio/mpeg', '.wav': 'audio/wav', '.ttf': 'font/ttf', '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
};

export function serve(dir, port = 8080) {
  const root = resolve(dir);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const st = statSync(file);
      // Revalidated on every use (a rebuild shows at once), answered "not modified" when unchanged.
      const modified = new Date(Math.floor(st.mtimeMs / 1000) * 1000);
      const headers = { 'Cache-Control': 'no-cache', 'Last-Modified': modified.toUTCString() };
      const since = Date.parse(req.headers['if-modified-since'] || '');
      if (!Number.isNaN(since) && since >= modified.getTime()) {
        res.writeHead(304, headers).end();
        return;
      }
      res.writeHead(200, {
        ...headers,
        'Content-Type': types[extname(file).toLowerCase()] || 'application/octet-stream',
        'Content-Length': st.size,
      });
      if (req.method === 'HEAD') res.end();
      else createReadStream(file).pipe(res);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node serve-web.mjs DIR [PORT]');
    process.exit(2);
  }
  serve(dir, port === undefined ? 8080 : Number(port)).then(
    (s) => console.log(`serving http://127.0.0.1:${s.address().port}/`),
    (e) => {
      console.error(`serve-web: ${e.message}`);
      process.exit(1);
    });
}
