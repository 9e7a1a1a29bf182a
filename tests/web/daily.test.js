// daily.test.js: "Today's deals" on the page, its date fixed by ?time=. Each
// puzzle's button deals the runner's --daily board of that date; the result
// goes into the history of the days in the page's storage (the window's
// format, byte for byte) and never into QBX.SAV, and stays after a reload in
// place of the button; played again it is practice, kept nowhere.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { startServer, launch, openGame, idle, state, notice, tableWithOneTime } = require('./support.js');
const { kDate, kToday, kPuzzles, runnerDeal, file, history, rows, text, loadTable, solveDaySlide5, giveUp, clock,
  playDay } = require('./day_support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

test('Today\'s deals: each puzzle\'s button deals the date\'s board, its result kept in the history and shown after ' +
  'a reload, played again as practice, the best times untouched', async () => {
  const browser = await launch();
  try {
    let page = await openGame(browser, `${url}${kToday}`);
    const table = tableWithOneTime('Zed', 130);
    await loadTable(page, table);
    assert.strictEqual(await text(page, '#days-title'), `Today's deals · ${kDate}`);
    assert.deepStrictEqual(await rows(page), ['Slide 5 · today', 'Equals 6 · today', 'Tri 7 · today']);

    // Slide 5 solved, Equals 6 and Tri 7 given up: each its own date's board.
    const results = {};
    for (const p of kPuzzles) {
      const dealt = await playDay(page, p.word);
      assert.strictEqual(dealt.Game, p.game, p.word);
      const expected = runnerDeal(kDate, p.word);
      assert.deepStrictEqual(dealt.deals[0], expected, `${p.word}: the runner's deal of ${kDate}`);
      results[p.word] = { code: expected[1], reading: p.game === 1 ? await solveDaySlide5(page, 'Ada') : -1 };
      if (p.game !== 1) await giveUp(page);
      await page.waitForFunction((name) => document.getElementById('days-rows').innerText.includes(`${name} deal`), p.name);
      assert.match(await notice(page), new RegExp(`${p.name}, the day's deal of ${kDate}: ` +
        `${p.game === 1 ? clock(results.slide5.reading) : 'not solved'}, kept in your history of the days\\.`));
    }
    const kept = `quibbex-days 1\n${kDate} slide5 ${clock(results.slide5.reading)} ${results.slide5.code}\n` +
      `${kDate} equal6 - ${results.equal6.code}\n${kDate} tri7 - ${results.tri7.code}\n`;
    await page.evaluate(() => window.quibbex.stored());

    // A later visit: the results in place of the buttons.
    await page.reload();
    await idle(page);
    assert.strictEqual(await history(page), kept);
    assert.deepStrictEqual(await rows(page), [
      `Slide 5 deal ${results.slide5.code}: You ${clock(results.slide5.reading)} | Slide 5 · practice`,
      `Equals 6 deal ${results.equal6.code}: You not solved | Equals 6 · practice`,
      `Tri 7 deal ${results.tri7.code}: You not solved | Tri 7 · practice`,
    ]);
    assert.strictEqual(await page.locator('#days button.day:not(.practice)').count(), 0);
    assert.strictEqual(await text(page, '#days-figures'),
      `Days played 1 · in a row 1 · best Slide 5 ${clock(results.slide5.reading)} · Equals 6 none · Tri 7 none`);

    // Played again: practice, said so, kept nowhere.
    await page.locator('#days button.practice[data-puzzle="tri7"]').click();
    await idle(page);
    assert.match(await notice(page), /Practice: Tri 7, the day's deal of 2027-01-04, played already; this time is kept nowhere\./);
    assert.deepStrictEqual((await state(page)).deals[0], [3, results.tri7.code], 'the same deal again');
    await giveUp(page);
    assert.match(await notice(page), /Tri 7, the day's deal of 2027-01-04: not solved \(practice, kept nowhere\)\./);
    await page.evaluate(() => window.quibbex.stored());
    await page.reload();
    await idle(page);
    assert.strictEqual(await history(page), kept, 'practice left the history as it was');
    assert.deepStrictEqual(Buffer.from(await file(page, '/save/QBX.SAV')), table, 'no day touched the best times');
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});
