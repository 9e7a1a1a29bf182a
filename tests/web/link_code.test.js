// link_code.test.js: the page's link coding (web/link_code.js), in node: it
// gives back the very text it was made of, as the runner's does, within its
// bound, and refuses a damaged coding.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const linkCode = require('../../web/link_code.js');

const damaged = { problem: "the link is damaged (its recording's coding is broken)" };

test('every text comes back as it was', () => {
  for (const text of [
    '',
    'quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable none\nsplash game\n',
    'wait 0\nmove 0 0\nmove 65535 65535\nmove 0 65535\nmove 65535 0\nwait 999999999\n',
    // Past the coding's numbers, or not as the recorder writes them: kept as text.
    'move 65536 0\nmove 0 65536\nwait 1000000000\nmove 01 2\nwait 007\nmove -1 5\nmove 1\nmove 1 2 3\n',
    'down left\nup left\ndown right\nup right\ndown middle\nup middle\ndown\nup\nclick 3 4\n',
    'key Enter\ntype "café"\nclose\n\n# a kept comment\n',
  ]) assert.deepStrictEqual(linkCode.text(linkCode.code(text), 1 << 20), { text }, text);
});

test('the same bytes as the runner\'s coding', () => {
  // "wait 5", "move 3 4" (guessed 0 0), "move 5 4" (guessed 6 8: -1 -4), "key Enter"
  assert.deepStrictEqual([...linkCode.code('wait 5\nmove 3 4\nmove 5 4\nkey Enter\n')],
    [4, 1, 2, 2, 0, 5, 6, 8, 1, 7, ...Buffer.from('key Enter\n')]);
});

test('a text is given up to its bound and no further', () => {
  const text = 'move 300 200\nwait 17\nmove 300 200\nwait 17\n';
  assert.deepStrictEqual(linkCode.text(linkCode.code(text), text.length), { text });
  assert.deepStrictEqual(linkCode.text(linkCode.code(text), text.length - 1),
    { problem: `the link's recording is longer than ${text.length - 1} bytes` });
  const kept = 'type "é"\n';   // counted in bytes, as the runner counts them
  assert.deepStrictEqual(linkCode.text(linkCode.code(kept), 10), { text: kept });
  assert.ok(linkCode.text(linkCode.code(kept), 9).problem);
});

test('a damaged coding is refused', () => {
  const good = [...linkCode.code('wait 5\nmove 3 4\nkey Enter\n')];
  for (const [what, bytes] of [
    ['nothing', []],
    ['more lines than bytes', [5, 1]],
    ['a line of no kind', [1, 9]],
    ['a wait cut short', [1, 1, 0x85]],
    ['a wait past the coding\'s', [1, 1, 0x80, 0x94, 0xEB, 0xDC, 0x03]],
    ['a number of six bytes', [1, 1, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01]],
    ['a move cut short', [1, 2, 6]],
    ['a move off the left', [1, 2, 1, 0]],
    ['a move off the right', [1, 2, 0x80, 0x80, 0x08, 0]],   // x = 65536
    ['a kept line cut short', [1, 0, ...Buffer.from('key')]],
    ['bytes left over', [...good, 0x78]],
    ['a kept line left over', [...good, ...Buffer.from('key Enter\n')]],
  ]) assert.deepStrictEqual(linkCode.text(new Uint8Array(bytes), 1 << 20), damaged, what);
});
