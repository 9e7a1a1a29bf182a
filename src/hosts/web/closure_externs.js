/**
 * @fileoverview What the page and the game's script share by name, kept
 * from Closure's renaming: the page's host object and the calls the game
 * makes on it (web/host.js), and the parts of emscripten's file system the
 * page calls (the saves, the recordings, the race's and the replay's files).
 * @externs
 */

/** @type {?} */ var QuibbexShared;

// Module.qbxHost and what the game calls on it.
QuibbexShared.qbxHost;
QuibbexShared.wait;
QuibbexShared.sleep;
QuibbexShared.showPointer;
QuibbexShared.ended;
QuibbexShared.replayEnded;
QuibbexShared.replayRefused;
QuibbexShared.verified;
QuibbexShared.requestFrame;
QuibbexShared.storeSaves;
QuibbexShared.answerFull;

// Module.FS and Module.IDBFS as the page uses them; the page wraps
// IDBFS.syncfs, which the file system calls by that name.
QuibbexShared.mkdir;
QuibbexShared.mount;
QuibbexShared.syncfs;
QuibbexShared.readFile;
QuibbexShared.writeFile;
QuibbexShared.rename;
QuibbexShared.readdir;
QuibbexShared.encoding;
