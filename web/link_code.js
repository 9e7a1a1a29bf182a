// link_code.js: a recording's text in the link's compact coding and back,
// as src/recordings/link_code.cpp has it. Links "#r=~..." hold the text so
// coded, then deflated; the coding keeps the waits and the pointer's moves
// apart from the lines, which deflate packs far better than their digits:
//
//   varint N, then N bytes: 0 a line kept as text, 1 "wait T", 2 "move X Y",
//     3/4 "down left"/"up left", 5/6 right, 7/8 middle
//   a varint T for each wait, in order
//   two zigzag varints for each move: X and Y less the guess (the last
//     point plus the step that led to it; the first guess is 0 0)
//   each kept line and a newline, in order, to the end
// Loaded by the page before share.js, and by its tests in node.
'use strict';

const qbxLinkCode = (() => {
  const kButtonLines = ['down left', 'up left', 'down right', 'up right', 'down middle', 'up middle'];
  const kMostWait = 999999999;
  const kMostPlace = 65535;
  const kDamaged = "the link is damaged (its recording's coding is broken)";

  function numberOf(digits, most) {
    if (!/^(0|[1-9][0-9]{0,8})$/.test(digits)) return null;
    const value = Number(digits);
    return value <= most ? value : null;
  }
  function putVarint(out, value) {
    while (value >= 0x80) {
      out.push((value % 0x80) | 0x80);
      value = Math.floor(value / 0x80);
    }
    out.push(value);
  }
  const zigzag = (value) => (value >= 0 ? value * 2 : -value * 2 - 1);
  const unzigzag = (value) => (value % 2 ? -(value - 1) / 2 - 1 : value / 2);

  // The text (lines each ending in a newline) as its coding's bytes.
  function code(text) {
    const ops = [], waits = [], moves = [], kept = [];
    let x = 0, y = 0, stepX = 0, stepY = 0;
    const lines = text.split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    for (const line of lines) {
      const words = line.split(' ');
      const wait = words.length === 2 && words[0] === 'wait' ? numberOf(words[1], kMostWait) : null;
      if (wait !== null) {
        ops.push(1);
        putVarint(waits, wait);
        continue;
      }
      const toX = words.length === 3 && words[0] === 'move' ? numberOf(words[1], kMostPlace) : null;
      const toY = toX !== null ? numberOf(words[2], kMostPlace) : null;
      if (toY !== null) {
        ops.push(2);
        putVarint(moves, zigzag(toX - (x + stepX)));
        putVarint(moves, zigzag(toY - (y + stepY)));
        [stepX, stepY, x, y] = [toX - x, toY - y, toX, toY];
        continue;
      }
      const button = kButtonLines.indexOf(line);
      ops.push(button < 0 ? 0 : 3 + button);
      if (button < 0) kept.push(line + '\n');
    }
    const out = [];
    putVarint(out, ops.length);
    const keptBytes = new TextEncoder().encode(kept.join(''));
    const bytes = new Uint8Array(out.length + ops.length + waits.length + moves.length + keptBytes.length);
    let at = 0;
    for (const part of [out, ops, waits, moves, keptBytes]) { bytes.set(part, at); at += part.length; }
    return bytes;
  }

  // The text back from its coding's bytes, at most MOST bytes of it:
  // { text } or { problem }.
  function text(bytes, most) {
    let at = 0;
    const varint = () => {
      let value = 0;
      for (let scale = 1; scale < 2 ** 35; scale *= 0x80) {
        if (at >= bytes.length) return null;
        const byte = bytes[at++];
        value += (byte & 0x7F) * scale;
        if (!(byte & 0x80)) return value <= 0xFFFFFFFF ? value : null;
      }
      return null;
    };
    const count = varint();
    if (count === null || count > bytes.length - at) return { problem: kDamaged };
    const ops = bytes.subarray(at, at + count);
    at += count;
    const waits = [];
    let moveCount = 0;
    for (const op of ops) {
      if (op === 1) {
        const wait = varint();
        if (wait === null || wait > kMostWait) return { problem: kDamaged };
        waits.push(wait);
      } else if (op === 2) {
        ++moveCount;
      } else if (op >= 3 + kButtonLines.length) {
        return { problem: kDamaged };
      }
    }
    const moves = [];
    for (let i = 0; i < 2 * moveCount; ++i) {
      const value = varint();
      if (value === null) return { problem: kDamaged };
      moves.push(value);
    }
    const kept = new TextDecoder().decode(bytes.subarray(at)).split('\n');
    if (kept.pop() !== '') return { problem: kDamaged };
    const out = [];
    const encoder = new TextEncoder();
    let size = 0, nextWait = 0, nextMove = 0, nextKept = 0;
    let x = 0, y = 0, stepX = 0, stepY = 0;
    for (const op of ops) {
      let line;
      if (op === 1) {
        line = `wait ${waits[nextWait++]}`;
      } else if (op === 2) {
        const toX = x + stepX + unzigzag(moves[nextMove++]);
        const toY = y + stepY + unzigzag(moves[nextMove++]);
        if (toX < 0 || toY < 0 || toX > kMostPlace || toY > kMostPlace) return { problem: kDamaged };
        [stepX, stepY, x, y] = [toX - x, toY - y, toX, toY];
        line = `move ${x} ${y}`;
      } else if (op === 0) {
        if (nextKept >= kept.length) return { problem: kDamaged };
        line = kept[nextKept++];
      } else {
        line = kButtonLines[op - 3];
      }
      out.push(line);
      size += (op === 0 ? encoder.encode(line).length : line.length) + 1;
      if (size > most) return { problem: `the link's recording is longer than ${most} bytes` };
    }
    if (nextKept !== kept.length) return { problem: kDamaged };
    return { text: out.map((line) => line + '\n').join('') };
  }

  return { code, text };
})();

if (typeof module !== 'undefined') module.exports = qbxLinkCode;
