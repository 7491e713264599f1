// serve.mjs ROOT [PORT]: serves the folder ROOT (the browser build's site/) on the loopback
// address only, and prints the page's address. PORT 0 (the default) takes a free port.
// The test imports serve() to run the same server inside its own process.
//
// A file with a compressed copy beside it (NAME.br, NAME.gz: web/tools/finish-site.mjs writes
// them) is sent compressed when the request accepts that encoding, brotli first. Every
// response carries a strong validator (an ETag of the bytes sent) and Cache-Control: no-cache,
// so a repeat visit asks again and gets 304 Not Modified, with no body, while nothing changed;
// a new build is fetched at once.
import { createHash } from 'node:crypto';
import { createReadStream, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function fileSize(file) {
  try {
    const info = statSync(file);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

// ETags by file, kept while the file's size and time stay the same.
const tags = new Map();
function etagOf(file, info) {
  const key = `${info.size} ${info.mtimeMs}`;
  const known = tags.get(file);
  if (known && known.key === key) return known.tag;
  const tag = `"${createHash('sha256').update(readFileSync(file)).digest('base64url').slice(0, 27)}"`;
  tags.set(file, { key, tag });
  return tag;
}

/** Whether an If-None-Match header names `tag` (or is "*"). */
function matches(header, tag) {
  if (!header) return false;
  return header.split(',').some((t) => {
    const trimmed = t.trim();
    return trimmed === '*' || trimmed === tag || trimmed === `W/${tag}`;
  });
}

/**
 * Counts the bytes a server sends (headers and bodies, every connection) and lets it be shut
 * at once; adds bytesSent() and closeNow() to `server`.
 */
export function countBytes(server) {
  const open = new Set();
  let closedBytes = 0;
  server.on('connection', (socket) => {
    open.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      open.delete(socket);
    });
  });
  server.bytesSent = () => [...open].reduce((sum, s) => sum + s.bytesWritten, closedBytes);
  server.closeNow = () => new Promise((done) => {
    server.close(() => done());
    for (const socket of open) socket.destroy();
  });
  return server;
}

/** Serves `root` on 127.0.0.1:`port`; resolves to { server, url } once listening. */
export function serve(root, port = 0) {
  const base = resolve(root);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(base, path.endsWith('/') ? path + 'index.html' : path));
    const inside = file === base || file.startsWith(base + sep);
    const info = inside ? fileSize(file) : null;
    if (!info) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('Not found\n');
      return;
    }
    const accepted = String(request.headers['accept-encoding'] || '');
    let sent = file;
    let sentInfo = info;
    let encoding = null;
    for (const [name, ending] of ENCODINGS) {
      const copy = fileSize(file + ending);
      if (copy && new RegExp(`\\b${name}\\b`).test(accepted) && copy.mtimeMs >= info.mtimeMs) {
        sent = file + ending;
        sentInfo = copy;
        encoding = name;
        break;
      }
    }
    const headers = {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etagOf(sent, sentInfo),
      Vary: 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    if (matches(request.headers['if-none-match'], headers.ETag)) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    headers['Content-Length'] = sentInfo.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(sent).pipe(response);
  });
  countBytes(server);
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => {
      done({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node web/serve.mjs ROOT [PORT]');
    process.exit(2);
  }
  const { url } = await serve(root, Number(port || 0));
  console.log(`Turnery is served at ${url} (Ctrl+C stops it)`);
}
