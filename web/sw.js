// sw.js: keeps the page for play without a network. Each build has its own
// cache, named after its version (web/stamp.js writes VERSION and FILES);
// every file comes from that cache first, so a return visit downloads
// nothing but this worker. A new build's worker takes over as soon as it is
// installed (the page then offers a reload) and drops the caches of the old
// ones.
const VERSION = 'unstamped';
const FILES = [];
const CACHE = `quibbex-${VERSION}`;

// The page has just fetched most of the files: they are taken from the
// browser's HTTP cache, not downloaded again. The hashed names never change;
// the others are checked once with the server (a 304) when it answers.
async function fetchKept(name) {
  if (/\.[0-9a-f]{10}\.\w+$/.test(name)) return fetch(name, { cache: 'force-cache' });
  try {
    return await fetch(name, { cache: 'no-cache' });
  } catch (error) {
    return fetch(name, { cache: 'force-cache' });
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(async (name) => {
      const response = await fetchKept(name);
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      await cache.put(name, response);
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('quibbex') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's address may carry options (?time=...), or name index.html:
    // the page is the same.
    const navigate = request.mode === 'navigate';
    const page = navigate && new URL(request.url).pathname.endsWith('/index.html') ? './' : request;
    const kept = await cache.match(page, { ignoreSearch: navigate });
    if (kept) return kept;
    let response;
    try {
      response = await fetch(request);
    } catch (error) {
      // Offline, a wrong address gets the site's own page for it.
      const missing = request.mode === 'navigate' && await cache.match('404.html');
      if (!missing) throw error;
      return new Response(missing.body, { status: 404, headers: { 'Content-Type': 'text/html; charset=utf-8' } });
    }
    if (response.ok && response.type === 'basic') await cache.put(request, response.clone());
    return response;
  })());
});
