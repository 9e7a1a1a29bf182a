// page_offline.js: offline play and installing, once the game shows: the
// worker takes the files the page has just fetched from the browser's cache.
// A new build's worker takes over from the one this page came from: the
// player is told, and may reload when it suits.
import { qbxNotice } from './notice.js';

export function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  const cameFromWorker = Boolean(navigator.serviceWorker.controller);
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (cameFromWorker) qbxNotice.tell('update', 'A new version is ready.', false, { label: 'Reload', run: () => location.reload() });
  });
  navigator.serviceWorker.register('sw.js').catch((error) => console.warn('No offline play:', error));
  navigator.serviceWorker.ready.then(() => performance.mark('quibbex-offline-ready'));
}
