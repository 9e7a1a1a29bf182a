// race_bounds_bytes.test.js: a race's answer on the page ends at one of a
// recording's bounds (race_bounds.js says how), a file of its own so that
// each long race has a file's time.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { kMaxBytes, kMaxEvents, kMaxMs, kFull, eventsIn, gameMsOf, original, handedOver, keysAtMenu, heldMoves,
  answerOf, noticeOf, eventually, race, press, endedWithinBounds } = require('./race_bounds.js');
const { launch } = require('./support.js');

test('an answer ends before a key could take it past 1 MiB', async () => {
  const probe = 50000;
  const atStart = handedOver(original(heldMoves(probe))).length;
  // Some 60 bytes short of where the game stops taking a key.
  const moves = probe + Math.floor((kMaxBytes - 240 - atStart) / 20);
  const browser = await launch();
  try {
    const page = await race(browser, original(heldMoves(moves)));
    let landed = 0;
    for (; landed < 10 && (await noticeOf(page)) !== kFull; ++landed) {
      const before = eventsIn(await answerOf(page));
      await press(page);
      await eventually(async () => eventsIn(await answerOf(page)) > before || (await noticeOf(page)) === kFull, 5);
    }
    assert.ok(landed >= 2, 'a key or more before the end');
    assert.strictEqual(await noticeOf(page), kFull);
    const ended = await endedWithinBounds(page);
    assert.ok(ended.length > kMaxBytes - 300, `${ended.length} bytes`);
  } finally {
    await browser.close();
  }
});

// The page's clock goes on in real time from the original's hand-over, some
// 4.7 s short of four hours; the answer ends at them exactly.
