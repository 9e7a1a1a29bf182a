// race_bounds_hours.test.js: a race's answer on the page ends at one of a
// recording's bounds (race_bounds.js says how), a file of its own so that
// each long race has a file's time.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { kMaxBytes, kMaxEvents, kMaxMs, kFull, eventsIn, gameMsOf, original, handedOver, keysAtMenu, heldMoves,
  answerOf, noticeOf, eventually, race, press, endedWithinBounds } = require('./race_bounds.js');
const { launch } = require('./support.js');

// The page's clock goes on in real time from the original's hand-over, some
// 4.7 s short of four hours; the answer ends at them exactly.
test('an answer ends at four hours of game time', async () => {
  const browser = await launch();
  try {
    const page = await race(browser, original('wait 14395000\n'));
    await press(page);
    assert.ok(await eventually(async () => (await noticeOf(page)) === kFull, 15), await noticeOf(page));
    const ended = await endedWithinBounds(page);
    assert.strictEqual(gameMsOf(ended), kMaxMs);
    assert.match(ended, /\nkey 'x'\n/, 'the key before four hours');
    assert.match(ended, /# The session ended at 14400000 ms of game time/);
  } finally {
    await browser.close();
  }
});
