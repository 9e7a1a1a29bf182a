// link_digits.js: the recording a link's fragment holds, read in node as
// the page reads it: "#r=" and the text deflated, or "#r=~" and its coding
// (web/link_code.js) deflated.
'use strict';

const zlib = require('zlib');
const linkCode = require('../../web/link_code.js');

// The recording after `key` ("#r=" or "&vs=") in a link.
function recordingOf(link, key = '#r=') {
  const digits = link.split(key)[1].split('&')[0];
  if (!digits.startsWith('~')) return zlib.inflateRawSync(Buffer.from(digits, 'base64url')).toString();
  const read = linkCode.text(new Uint8Array(zlib.inflateRawSync(Buffer.from(digits.slice(1), 'base64url'))), 1 << 20);
  if (read.problem) throw new Error(read.problem);
  return read.text;
}

module.exports = { recordingOf };
