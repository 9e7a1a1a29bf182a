// serve.js DIR [PORT]: serves the built page on localhost (port 0: a free
// one) and prints its address. No caching headers: the service worker keeps
// what offline play needs.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// Serves root on 127.0.0.1; resolves to the server once it listens.
function serve(root, port = 0) {
  root = path.resolve(root);
  const server = http.createServer((request, response) => {
    let name = '';
    try { name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname); } catch (error) {}
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!name || !file.startsWith(root + path.sep) || request.method !== 'GET') {
      response.writeHead(request.method === 'GET' ? 404 : 405).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) { response.writeHead(404).end('not found'); return; }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(body);
    });
  });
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
