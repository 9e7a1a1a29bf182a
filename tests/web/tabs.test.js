// tabs.test.js: two tabs of one browser never lose a best time: one plays,
// the other waits and says so; "Play here" moves the game over once the
// first has stored its times (a name being typed kept as far as it was
// typed), and a tab opened after both sees every time.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { kWhen, notice, startServer, launch, idle, state, solveSlide5 } = require('./support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

const names = (dump) => dump.hi_score.slice(0, 8).map((place) => place.names[0]);

async function tab(browser) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.goto(`${url}?time=${kWhen}`);
  return page;
}

const waitsForTheOther = (page) => page.waitForFunction(
  () => /open in another tab/.test(document.getElementById('message').textContent));

test('two tabs each saving keep both times; a waiting tab plays once the other closes', async () => {
  const browser = await launch();
  try {
    const a = await tab(browser);
    await idle(a);
    const b = await tab(browser);
    await waitsForTheOther(b);
    assert.ok(await b.isVisible('#message button:text("Play here")'));

    // The player goes back to A (a hidden tab draws no frames).
    await a.bringToFront();
    const aliceTime = await solveSlide5(a, 'Alice');
    assert.deepStrictEqual(names(await state(a)).filter(Boolean), ['Alice']);

    await b.bringToFront();
    await b.click('#message button:text("Play here")');
    await idle(b);
    assert.deepStrictEqual(names(await state(b)).filter(Boolean), ['Alice'], 'B starts with what A stored');
    await waitsForTheOther(a);
    assert.strictEqual(await a.evaluate(() => window.quibbex.playing()), false, 'A has stopped');
    await a.click('#download');
    assert.match(await notice(a), /best times are in the tab that plays/);

    const bobTime = await solveSlide5(b, 'Bob');
    const both = (await state(b)).hi_score.slice(0, 2).map((place) => [place.names[0], place.times[0]]);
    assert.deepStrictEqual(both.sort(), [['Alice', aliceTime], ['Bob', bobTime]]);

    // A third tab waits; when B closes, A (first in line) plays, then the third.
    const c = await tab(browser);
    await waitsForTheOther(c);
    await b.close();
    await a.bringToFront();
    await idle(a);
    assert.deepStrictEqual(names(await state(a)).filter(Boolean).sort(), ['Alice', 'Bob']);
    await a.close();
    await c.bringToFront();
    await idle(c);
    assert.deepStrictEqual(names(await state(c)).filter(Boolean).sort(), ['Alice', 'Bob']);
    assert.strictEqual(await notice(c), '');
    assert.deepStrictEqual([...a.errors, ...b.errors, ...c.errors], []);
  } finally {
    await browser.close();
  }
});

test('"Play here" while the other tab asks for a name keeps the time with the name as far as it was typed',
  async () => {
    const browser = await launch();
    try {
      const a = await tab(browser);
      await idle(a);
      const b = await tab(browser);
      await waitsForTheOther(b);
      assert.match(await notice(b), /Play here ends the game there and keeps its best times/);
      await a.bringToFront();
      const time = await solveSlide5(a, 'Ta', false);

      await b.bringToFront();
      await b.click('#message button:text("Play here")');
      await idle(b);
      const first = (await state(b)).hi_score[0];
      assert.deepStrictEqual([first.names[0], first.times[0]], ['Ta', time], 'the time and the name as typed');
      await waitsForTheOther(a);
      assert.strictEqual(await a.evaluate(() => window.quibbex.playing()), false);
      assert.ok(await a.locator('#play-again').isHidden(), 'the left tab offers no game of its own');
      assert.deepStrictEqual([...a.errors, ...b.errors], []);
    } finally {
      await browser.close();
    }
  });
