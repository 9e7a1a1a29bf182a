// fresh_dir.js: folders of a test file's own under the temporary folder
// (TMPDIR where set), each removed with all it holds once the file's tests
// are done, passed or failed, and again as the process exits (a browser's
// last helper may still write into its profile as it goes). A browser a
// failed test left open is closed first.
'use strict';
const { after } = require('node:test');
const fs = require('fs');
const os = require('os');
const path = require('path');

const made = [];
const open = new Set();

function removeMade() {
  for (const dir of made) fs.rmSync(dir, { recursive: true, force: true, maxRetries: 3 });
}
after(async () => {
  for (const browser of open) await browser.close().catch(() => {});
  removeMade();
});
process.on('exit', removeMade);

function freshDir(prefix) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  made.push(dir);
  return dir;
}

// `browser` (anything with close()) is closed at the end if still open;
// the returned function forgets it once it is closed.
function closeAtEnd(browser) {
  open.add(browser);
  return () => open.delete(browser);
}

module.exports = { freshDir, closeAtEnd };
