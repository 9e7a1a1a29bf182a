// daily_days.test.js: which date is today (?time=, and the range's ends),
// a damaged stored history of the days (started empty, kept aside), and a
// second tab that reads and keeps what the first stored.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { startServer, launch, openGame, idle, notice } = require('./support.js');
const { kDate, kToday, runnerDeal, file, history, rows, text, giveUp, playDay } = require('./day_support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

test('today is the date of ?time=, with deals from 2000-01-01 to 2149-12-31 and none one day past either end',
  async () => {
  const cases = [
    { date: '2000-01-01', deals: true },
    { date: '1999-12-31', deals: false },
    { date: '2149-12-31', deals: true },
    { date: '2150-01-01', deals: false },
  ];
  const browser = await launch();
  try {
    for (const c of cases) {
      const page = await openGame(browser, `${url}?time=${c.date}T12:00:00`);
      await page.waitForFunction(() => !document.getElementById('days').hidden);
      if (c.deals) {
        assert.strictEqual(await text(page, '#days-title'), `Today's deals · ${c.date}`, c.date);
        assert.strictEqual(await page.locator('#days button.day').count(), 3, c.date);
        const dealt = await playDay(page, 'slide5');
        assert.deepStrictEqual(dealt.deals[0], runnerDeal(c.date, 'slide5'), c.date);
      } else {
        assert.strictEqual(await text(page, '#days-title'),
          `Today's deals: none on ${c.date}; the days are from 2000-01-01 to 2149-12-31.`, c.date);
        assert.strictEqual(await page.locator('#days button.day').count(), 0, c.date);
        assert.ok(await page.locator('#day-share').isHidden(), c.date);
      }
    }
  } finally {
    await browser.close();
  }
});

test('a damaged stored history starts empty, and its text is kept aside at the next result', async () => {
  const browser = await launch();
  try {
    let page = await openGame(browser, `${url}${kToday}`);
    const damaged = 'not a history at all\n';
    await page.evaluate((bytes) => {
      const host = window.quibbex.host();
      host.module.FS.writeFile('/save/QBXDAYS.TXT', bytes);
      host.storeSaves();
      return window.quibbex.stored();
    }, damaged);
    await page.reload();
    await idle(page);
    await page.waitForFunction(() => !document.getElementById('days').hidden);
    assert.match(await notice(page), /Your history of the days could not be read: it starts empty/);
    assert.deepStrictEqual(await rows(page), ['Slide 5 · today', 'Equals 6 · today', 'Tri 7 · today']);

    const dealt = await playDay(page, 'equal6');
    await giveUp(page);
    await page.evaluate(() => window.quibbex.stored());
    await page.reload();
    await idle(page);
    assert.strictEqual(await history(page), `quibbex-days 1\n${kDate} equal6 - ${dealt.deals[0][1]}\n`);
    assert.strictEqual(Buffer.from(await file(page, '/save/QBXBAD01.SAV')).toString('latin1'), damaged,
      'the damaged text kept aside, whole');
    assert.match((await rows(page))[1], /^Equals 6 deal .*: You not solved/);
  } finally {
    await browser.close();
  }
});

test('a second tab reads the day\'s results another tab stored, and both tabs\' results stay in the history',
  async () => {
  const browser = await launch();
  try {
    const a = await openGame(browser, `${url}${kToday}`);
    const slide = await playDay(a, 'slide5');
    await giveUp(a);
    await a.evaluate(() => window.quibbex.stored());
    const b = await browser.newPage();
    await b.goto(`${url}${kToday}`);
    await b.waitForFunction(() => /open in another tab/.test(document.getElementById('message').textContent));
    await b.click('#message button:text("Play here")');
    await idle(b);
    await b.waitForFunction(() => /deal/.test(document.getElementById('days-rows').innerText));
    assert.strictEqual((await rows(b))[0], `Slide 5 deal ${slide.deals[0][1]}: You not solved | Slide 5 · practice`,
      'what the first tab stored');
    const tri = await playDay(b, 'tri7');
    await giveUp(b);
    await b.evaluate(() => window.quibbex.stored());
    assert.strictEqual(await history(b),
      `quibbex-days 1\n${kDate} slide5 - ${slide.deals[0][1]}\n${kDate} tri7 - ${tri.deals[0][1]}\n`);
  } finally {
    await browser.close();
  }
});
