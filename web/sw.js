// sw.js: keeps the page for play without a network. Online, every file
// comes fresh from the server (and the copy is renewed); offline, from the
// copy kept at the last visit.
const CACHE = 'quibbex';
const FILES = ['./', 'index.html', 'style.css', 'host.js', 'page.js', 'picture_fit.js', 'touch_keys.js', 'quibbex.js', 'quibbex.wasm',
  'manifest.webmanifest', 'icon-48.png', 'icon-128.png', 'icon-256.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (error) {
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw error;
    }
  })());
});
