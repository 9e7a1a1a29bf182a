// fast_clicks.test.js: a run of clicks as fast as a player makes them, one
// every 100 ms without waiting for the game between them, solves Slide 5 in
// Chromium: the page hands every press and release to the game, also while
// it is still sliding the line before (engines/ plays the same in Firefox
// and WebKit).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { kWhen, startServer, launch, openGame, idle, state, click, pagePoint, slide5Clicks } = require('./support.js');

const kFastMs = 100;

test('Slide 5 solved by a run of clicks 100 ms apart, each pressed and released at once', async () => {
  const { server, url } = await startServer();
  const browser = await launch();
  try {
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    await click(page, 160, 132);
    const points = [];
    for (const [x, y] of slide5Clicks(await state(page))) points.push(await pagePoint(page, x, y));
    const start = Date.now();
    for (let i = 0; i < points.length; ++i) {
      await new Promise((resolve) => setTimeout(resolve, start + i * kFastMs - Date.now()));
      await page.mouse.move(points[i].x, points[i].y);
      await page.mouse.down();
      await page.mouse.up();
    }
    await idle(page);
    await click(page, 500, 335);   // Check
    const solved = await state(page);
    assert.ok(solved.Bonus_time_min * 100 + solved.Bonus_time_sec < 9999, 'solved: the game asks for a name');
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});
