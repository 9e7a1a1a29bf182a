// race_bounds_events.test.js: a race's answer on the page ends at one of a
// recording's bounds (race_bounds.js says how), a file of its own so that
// each long race has a file's time.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { kMaxBytes, kMaxEvents, kMaxMs, kFull, eventsIn, gameMsOf, original, handedOver, keysAtMenu, heldMoves,
  answerOf, noticeOf, eventually, race, press, endedWithinBounds } = require('./race_bounds.js');
const { launch } = require('./support.js');

test('an answer ends before its hundred thousandth event: one is kept for a move the recording holds back',
  async () => {
    const keys = 90000 + (kMaxEvents - 4) - eventsIn(handedOver(original(keysAtMenu(90000))));
    const browser = await launch();
    try {
      const page = await race(browser, original(keysAtMenu(keys)));
      const started = eventsIn(await answerOf(page));
      assert.strictEqual(started, kMaxEvents - 4);
      for (let held = started + 1; held <= kMaxEvents - 1; ++held) {
        await press(page);
        assert.ok(await eventually(async () => eventsIn(await answerOf(page)) === held, 5), `event ${held}`);
        assert.strictEqual(await noticeOf(page), '', `event ${held}`);
      }
      await press(page);
      assert.ok(await eventually(async () => (await noticeOf(page)) === kFull, 5), await noticeOf(page));
      assert.strictEqual(eventsIn(await answerOf(page)), kMaxEvents - 1);
      await endedWithinBounds(page);
    } finally {
      await browser.close();
    }
  });
