// fresh_dir.js: folders of a test file's own under the temporary folder
// (TMPDIR where set), each removed with all it holds once the file's tests
// are done, passed or failed, and at the latest as the process exits.
'use strict';
const { after } = require('node:test');
const fs = require('fs');
const os = require('os');
const path = require('path');

const made = [];

function removeMade() {
  while (made.length > 0) fs.rmSync(made.pop(), { recursive: true, force: true, maxRetries: 3 });
}
after(removeMade);
process.on('exit', removeMade);

function freshDir(prefix) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  made.push(dir);
  return dir;
}

module.exports = { freshDir };
