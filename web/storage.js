// storage.js: the best times in this browser's storage for this site
// (IndexedDB, through emscripten's IDBFS at /save). Every wait on it has a
// bound, so the game always goes on, and whatever goes wrong is told on the
// page. A table that could not be read at the start is never written over:
// the game then keeps its table for the visit (across "Play again" too).
import { qbxNotice } from './notice.js';

export const qbxStorage = (() => {
  const kTopic = 'storage';
  const kOpenWithinMs = 2500;   // from the page's start; a first open in a new profile is slow
  const kSyncWithinMs = 3000;
  let usable = true;
  let opened = null;            // resolves to null, or why storage cannot be used
  let ownSync = false;          // the page's own store, not the game's fsync
  const mounted = new WeakSet();   // the games that play on the player's table

  const why = (error) => (error && error.name && error.name !== 'Error' ? error.name : (error && error.message) || String(error));

  // The callback of start(callback) within ms: null, or what went wrong.
  function bounded(ms, start) {
    return new Promise((resolve) => {
      let done = false;
      const finish = (reason) => { if (!done) { done = true; clearTimeout(timer); resolve(reason); } };
      const timer = setTimeout(() => finish('this browser\'s storage did not answer'), ms);
      try {
        start((error) => finish(error ? `this browser's storage failed (${why(error)})` : null));
      } catch (error) {
        finish(`this browser refused its storage (${why(error)})`);
      }
    });
  }

  function lastForTheVisit(reason) {
    usable = false;
    qbxNotice.tell(kTopic, `Best times last for this visit only: ${reason}.`, true);
  }

  // Opening IndexedDB the first time in a profile is slow; it is opened (and
  // made, as IDBFS makes it: version 21, store FILE_DATA indexed by
  // timestamp) while the game compiles, so the read before start-up is quick.
  function open() {
    opened = bounded(kOpenWithinMs, (callback) => {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('it has none');
      const request = indexedDB.open('/save', 21);
      if (!request) throw new Error('none was given');
      request.onupgradeneeded = () => {
        const db = request.result;
        const store = db.objectStoreNames.contains('FILE_DATA') ? request.transaction.objectStore('FILE_DATA')
          : db.createObjectStore('FILE_DATA');
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => { request.result.close(); callback(null); };
      request.onerror = () => callback(request.error || 'error');
    });
  }

  // Before a game starts (emscripten's preRun): /save holds the stored
  // table, or, when storage cannot be used, the table of this visit so far.
  function mount(module, visitTable) {
    // With ASYNCIFY the game's fsync waits until IDBFS has stored all of
    // /save, with no bound: silent storage would stop the game there. The
    // game's fsync keeps the file in the page; the page stores it (bounded)
    // as soon as the game has replaced it.
    const idbfs = module.IDBFS, sync = idbfs.syncfs;
    idbfs.syncfs = (mount, populate, callback) => (populate || ownSync ? sync(mount, populate, callback) : callback(null));
    module.FS.mkdir('/save');
    module.FS.mount(idbfs, {}, '/save');
    mounted.add(module);
    module.addRunDependency('saves');
    opened.then(async (reason) => {
      if (!reason && usable) reason = await bounded(kSyncWithinMs, (callback) => module.FS.syncfs(true, callback));
      if (reason && usable) lastForTheVisit(reason);
      if (!usable && visitTable) {
        try { module.FS.writeFile('/save/QBX.SAV', visitTable); } catch (error) { /* the game starts afresh */ }
      }
      module.removeRunDependency('saves');
    });
  }

  // At the first best time stored (the game writes QBX.SAV only then), the
  // browser is asked to keep this site's storage for good (a browser may ask
  // the player). Where it will not, or cannot be asked, the player is told
  // once, remembered in this browser, that the table may go.
  const kToldKey = 'quibbex-told-storage-may-clear';
  let askedToLast = false;
  async function askToLast() {
    if (askedToLast) return;
    askedToLast = true;
    let lasting = false;
    try {
      const storage = navigator.storage;
      lasting = Boolean(storage && storage.persist && ((await storage.persisted()) || (await storage.persist())));
    } catch (error) { /* not lasting */ }
    if (lasting) return;
    try {
      if (localStorage.getItem(kToldKey)) return;
      localStorage.setItem(kToldKey, '1');
    } catch (error) { /* told once in this visit */ }
    qbxNotice.tell('lasting', 'This browser may clear the best times it keeps for this site (after some weeks ' +
      'without a visit, or when space runs short); Download best times keeps a copy.');
  }

  // After the game replaced QBX.SAV: resolves once it is stored, or could not be.
  // A race's table is its own, in a folder of its own: nothing to keep.
  async function store(module) {
    if (!usable || !mounted.has(module)) return;
    const reason = await bounded(kSyncWithinMs, (callback) => {
      ownSync = true;
      try { module.FS.syncfs(false, callback); } finally { ownSync = false; }
    });
    if (reason) {
      qbxNotice.tell(kTopic, `The last best times could not be stored: ${reason}. They are kept in this visit;` +
        ' Download best times keeps a copy.', true);
    } else {
      qbxNotice.clear(kTopic);
      askToLast();
    }
  }

  return { open, mount, store, usable: () => usable };
})();
