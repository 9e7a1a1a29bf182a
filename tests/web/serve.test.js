// serve.test.js: ./run web's server as a static host: GET and HEAD, the
// compressed copies where the browser takes them, 304 for what it has, long
// caching only for hashed names, the site's 404 page, 405 for other methods.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const { site, startServer } = require('./support.js');

let server, port;
test.before(async () => { ({ server } = await startServer()); port = server.address().port; });
test.after(() => server.close());

function get(pathname, { method = 'GET', headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port, path: pathname, method, headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    });
    request.on('error', reject);
    request.end();
  });
}

const wasmName = () => fs.readdirSync(site).find((name) => /^quibbex\.[0-9a-f]{10}\.wasm$/.test(name));

test('each encoding the browser takes, the same bytes decoded', async () => {
  const name = wasmName();
  const plain = fs.readFileSync(path.join(site, name));
  const cases = [
    ['', null, (body) => body],
    ['gzip', 'gzip', zlib.gunzipSync],
    ['gzip, deflate, br', 'br', zlib.brotliDecompressSync],
    ['br;q=0, gzip', 'gzip', zlib.gunzipSync],
    ['identity', null, (body) => body],
  ];
  const tags = new Set();
  for (const [accept, encoding, decode] of cases) {
    const answer = await get(`/${name}`, { headers: { 'Accept-Encoding': accept } });
    assert.strictEqual(answer.status, 200, accept);
    assert.strictEqual(answer.headers['content-encoding'], encoding || undefined, accept);
    assert.strictEqual(Number(answer.headers['content-length']), answer.body.length, accept);
    assert.deepStrictEqual(decode(answer.body), plain, accept);
    assert.strictEqual(answer.headers.vary, 'Accept-Encoding');
    assert.strictEqual(answer.headers['content-type'], 'application/wasm');
    tags.add(answer.headers.etag);
  }
  assert.strictEqual(tags.size, 3, 'one ETag for each encoding');
});

test('hashed names are kept for a year, the rest checked each time; what the browser has gets a 304', async () => {
  const hashed = await get(`/${wasmName()}`);
  assert.match(hashed.headers['cache-control'], /max-age=31536000.*immutable/);
  for (const pathname of ['/', '/index.html', '/sw.js', '/manifest.webmanifest', '/icon-192.png']) {
    const first = await get(pathname, { headers: { 'Accept-Encoding': 'br' } });
    assert.strictEqual(first.status, 200, pathname);
    assert.strictEqual(first.headers['cache-control'], 'no-cache', pathname);
    assert.ok(first.headers.etag && first.headers['last-modified'], pathname);
    const again = await get(pathname, { headers: { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag } });
    assert.strictEqual(again.status, 304, pathname);
    assert.strictEqual(again.body.length, 0, pathname);
    const since = await get(pathname, { headers: { 'If-Modified-Since': first.headers['last-modified'] } });
    assert.strictEqual(since.status, 304, pathname);
    const changed = await get(pathname, { headers: { 'Accept-Encoding': 'br', 'If-None-Match': '"other"' } });
    assert.strictEqual(changed.status, 200, pathname);
  }
  // The gzip copy's tag does not stand for the brotli copy.
  const gzip = await get('/index.html', { headers: { 'Accept-Encoding': 'gzip' } });
  const brotli = await get('/index.html', { headers: { 'Accept-Encoding': 'br', 'If-None-Match': gzip.headers.etag } });
  assert.strictEqual(brotli.status, 200);
});

test('HEAD answers as GET without the body; a wrong address gets the 404 page; other methods 405', async () => {
  const full = await get('/index.html');
  const head = await get('/index.html', { method: 'HEAD' });
  assert.strictEqual(head.status, 200);
  assert.strictEqual(head.body.length, 0);
  for (const header of ['content-type', 'content-length', 'etag', 'cache-control']) assert.strictEqual(head.headers[header], full.headers[header], header);

  for (const pathname of ['/nothing-here', '/save/QBX.SAV', '/%2e%2e/%2e%2e/etc/passwd', '/..%2f..%2fetc/passwd', '/%ZZ', '/web']) {
    const missing = await get(pathname);
    assert.strictEqual(missing.status, 404, pathname);
    assert.match(missing.headers['content-type'], /^text\/html/, pathname);
    assert.match(String(missing.body), /no page at this address/, pathname);
    assert.strictEqual((await get(pathname, { method: 'HEAD' })).body.length, 0, pathname);
  }
  for (const method of ['POST', 'PUT', 'DELETE']) {
    const refused = await get('/index.html', { method });
    assert.strictEqual(refused.status, 405, method);
    assert.strictEqual(refused.headers.allow, 'GET, HEAD', method);
  }
});
