// stamp.js STAGE SITE: the page as it is served, from the files gathered in
// STAGE. The scripts, the style and the wasm that index.html names get their
// content's hash in their names (so a server may let browsers keep them for
// good), sw.js learns the files and a version that changes with any of them,
// and each file that compresses well gets a gzip and a brotli copy beside it.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [stage, site] = process.argv.slice(2);
if (!stage || !site) {
  console.error('usage: node stamp.js STAGE SITE');
  process.exit(2);
}

const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
const read = (name) => fs.readFileSync(path.join(stage, name));

// index.html's own references to scripts, styles and the wasm.
let index = read('index.html').toString();
const renamed = new Map();
index = index.replace(/(src|href)="([\w.-]+\.(?:js|css|wasm))"/g, (all, attribute, name) => {
  if (name === 'sw.js') return all;
  if (!renamed.has(name)) {
    const ext = path.extname(name);
    renamed.set(name, `${path.basename(name, ext)}.${hashOf(read(name)).slice(0, 10)}${ext}`);
  }
  return `${attribute}="${renamed.get(name)}"`;
});

const served = new Map();   // name in the site -> bytes
served.set('index.html', Buffer.from(index));
for (const name of fs.readdirSync(stage).sort()) {
  if (name === 'index.html' || name === 'sw.js') continue;
  if (/\.(js|css|wasm)$/.test(name) && !renamed.has(name)) continue;   // not part of the page
  served.set(renamed.get(name) || name, read(name));
}

// The worker keeps what play needs, the page for a wrong address too (for one
// while offline). The page itself is kept as './' (index.html is the same
// page); of the icons only those the page names, which it has just fetched:
// the manifest's larger ones are for installing, not for playing.
const named = new Set([...index.matchAll(/href="([\w.-]+\.png)"/g)].map((match) => match[1]));
const kept = ['./', ...[...served.keys()].filter((name) => name !== 'index.html' && (!name.endsWith('.png') || named.has(name)))];
const version = hashOf([...served].map(([name, bytes]) => `${name} ${hashOf(bytes)}`).join('\n')).slice(0, 12);
let worker = read('sw.js').toString();
worker = worker.replace(/^const VERSION = .*;$/m, `const VERSION = '${version}';`)
  .replace(/^const FILES = .*;$/m, `const FILES = ${JSON.stringify(kept)};`);
served.set('sw.js', Buffer.from(worker));

fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(site, { recursive: true });
for (const [name, bytes] of served) {
  const file = path.join(site, name);
  fs.writeFileSync(file, bytes);
  if (/\.png$/.test(name)) continue;   // already compressed
  const gzip = zlib.gzipSync(bytes, { level: 9 });
  const brotli = zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  if (gzip.length < bytes.length * 0.9) fs.writeFileSync(`${file}.gz`, gzip);
  if (brotli.length < bytes.length * 0.9) fs.writeFileSync(`${file}.br`, brotli);
}
