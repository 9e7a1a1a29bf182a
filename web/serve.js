// serve.js DIR [PORT]: serves the built page on localhost (port 0: a free
// one) and prints its address, as a careful static host does: GET and HEAD,
// the gzip or brotli copy stamp.js made when the browser takes it, ETag and
// Last-Modified so a file the browser has is answered with 304, files whose
// names carry their content's hash kept by the browser for a year, the rest
// checked again each time, and the site's own 404 page for a wrong address.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
const kHashedName = /\.[0-9a-f]{10}\.\w+$/;
const kYear = 365 * 24 * 3600;

// The encodings the browser takes, best first, from Accept-Encoding.
function accepted(header) {
  const taken = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (!q || Number(q.slice(2)) > 0) taken.add(name);
  }
  return ['br', 'gzip'].filter((name) => taken.has(name) || taken.has('*'));
}

const kSuffix = { br: '.br', gzip: '.gz' };

function statFile(file) {
  try {
    const info = fs.statSync(file);
    return info.isFile() ? info : null;
  } catch (error) {
    return null;
  }
}

// The file for a request's path, or null: never outside root.
function fileFor(root, url) {
  let name;
  try { name = decodeURIComponent(new URL(url, 'http://localhost').pathname); } catch (error) { return null; }
  if (name.includes('\0')) return null;
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  return file.startsWith(root + path.sep) ? file : null;
}

function answer(request, response, status, headers, file) {
  response.writeHead(status, headers);
  if (request.method === 'HEAD' || !file) response.end();
  else fs.createReadStream(file).on('error', () => response.destroy()).pipe(response);
}

function notFound(root, request, response) {
  const page = path.join(root, '404.html');
  const info = statFile(page);
  if (!info) {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': 10 });
    response.end(request.method === 'HEAD' ? undefined : 'not found\n');
    return;
  }
  answer(request, response, 404, {
    'Content-Type': types['.html'], 'Content-Length': info.size, 'Cache-Control': 'no-cache',
  }, page);
}

function respond(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD', 'Content-Length': 0 }).end();
    return;
  }
  const file = fileFor(root, request.url);
  const info = file && statFile(file);
  if (!info) { notFound(root, request, response); return; }

  // The first encoding the browser takes that has a copy; one ETag for each.
  let body = file, size = info.size, encoding = null;
  for (const name of accepted(request.headers['accept-encoding'])) {
    const copy = statFile(file + kSuffix[name]);
    if (copy) { body = file + kSuffix[name]; size = copy.size; encoding = name; break; }
  }
  const compressible = encoding !== null || statFile(file + '.gz') || statFile(file + '.br');
  const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': kHashedName.test(file) ? `public, max-age=${kYear}, immutable` : 'no-cache',
    ETag: tag,
    'Last-Modified': info.mtime.toUTCString(),
    'X-Content-Type-Options': 'nosniff',
  };
  if (compressible) headers.Vary = 'Accept-Encoding';

  const match = request.headers['if-none-match'];
  const since = Date.parse(request.headers['if-modified-since'] || '');
  const fresh = match !== undefined
    ? match.split(',').some((t) => t.trim().replace(/^W\//, '') === tag || t.trim() === '*')
    : !Number.isNaN(since) && Math.floor(info.mtimeMs / 1000) <= Math.floor(since / 1000);
  if (fresh) { answer(request, response, 304, headers, null); return; }

  if (encoding) headers['Content-Encoding'] = encoding;
  headers['Content-Length'] = size;
  answer(request, response, 200, headers, body);
}

// Serves root on 127.0.0.1; resolves to the server once it listens.
function serve(root, port = 0) {
  root = path.resolve(root);
  const server = http.createServer((request, response) => respond(root, request, response));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  serve(process.argv[2] || '.', Number(process.argv[3] || 0)).then((server) => {
    console.log(`Quibbex II is at http://localhost:${server.address().port}/`);
  });
}
