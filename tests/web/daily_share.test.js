// daily_share.test.js: "Share today's result": a text with no board, whose
// link a fresh browser opens offering the deal first, then both times, the
// viewer's own table and history holding only what they played; and a
// viewer who asks to see the solve anyway.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { recordingOf } = require('./link_digits.js');
const { startServer, launch, openGame, idle, state, tableWithOneTime, runIn } = require('./support.js');
const { kDate, kToday, kCode, file, history, rows, text, loadTable, solveDaySlide5, clock, adaShares } =
  require('./day_support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

test('Share today\'s result: a text with no board, whose link offers the deal first, then both times; the viewer\'s ' +
  'table and history hold only what they played', async () => {
  const { shared, code, reading } = await adaShares(url);
  const lines = shared.split('\n');
  assert.deepStrictEqual(lines.slice(0, -1), [`Quibbex II · the day's deals of ${kDate}`, `Slide 5: ${clock(reading)}`,
    'Equals 6: not played', 'Tri 7: not played']);
  const link = lines.at(-1);
  assert.ok(link.startsWith(`${url}#day=${kDate}&r=`), link);
  assert.doesNotMatch(lines.slice(0, -1).join('\n'), kCode, 'no deal in the text');

  // The recording in the link verifies as the day's answer with the runner.
  const digits = link.split('&r=')[1];
  const recording = recordingOf(`${url}#r=${digits}`);
  const verified = runIn(['--verify', 'ada.qbx'], { 'ada.qbx': recording }).out;
  assert.match(verified, new RegExp(`Slide 5 deal ${code} solved in ${clock(reading)}.*the day's deal of ${kDate}`));

  const viewer = await launch();
  try {
    const page = await openGame(viewer, `${url}${kToday}`);
    const table = tableWithOneTime('Kim', 205);
    await loadTable(page, table);
    await page.goto('about:blank');
    await page.goto(link.replace(url, `${url}${kToday}`));
    await idle(page);
    const first = page.locator('#day-link button.day-first');
    await first.waitFor({ timeout: 60000 });
    assert.strictEqual(await first.innerText(), 'Play this deal first: Slide 5');
    assert.ok(await page.locator('#day-spoil').isVisible(), 'Show their solve offered');
    assert.doesNotMatch(await text(page, '#bar'), /Ada/, 'nothing of the solve before the viewer played');

    await first.click();
    await idle(page);
    assert.deepStrictEqual((await state(page)).deals[0], [1, code], 'the date\'s deal');
    const mine = await solveDaySlide5(page, 'Kim');
    await page.waitForFunction(() => /You/.test(document.getElementById('day-link').innerText));
    assert.strictEqual(await text(page, '#day-link .day-result'),
      `You ${clock(mine)} · Ada ${clock(reading)} · Slide 5 deal ${code}`);
    assert.ok(await page.locator('#day-spoil').isHidden(), 'nothing left to spoil');
    await page.evaluate(() => window.quibbex.stored());

    // The viewer's own page of the day: Ada's time kept beside theirs.
    await page.goto(`${url}${kToday}`);
    await idle(page);
    await page.waitForFunction(() => /deal/.test(document.getElementById('days-rows').innerText));
    assert.strictEqual((await rows(page))[0], `Slide 5 deal ${code}: You ${clock(mine)} · Ada ${clock(reading)} | Slide 5 · practice`);
    assert.strictEqual(await history(page), `quibbex-days 1\n${kDate} slide5 ${clock(mine)} ${code}\n`);
    assert.deepStrictEqual(Buffer.from(await file(page, '/save/QBX.SAV')), table, 'the viewer\'s best times as they were');
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await viewer.close();
  }

  // Another viewer asks to see it anyway: their time, the deal still offered.
  const curious = await launch();
  try {
    const page = await openGame(curious, link.replace(url, `${url}${kToday}`));
    await page.locator('#day-spoil').click({ timeout: 60000 });
    assert.strictEqual(await text(page, '#day-link .day-result'),
      `You: not played · Ada ${clock(reading)} · Slide 5 deal ${code}`);
    assert.ok(await page.locator('#day-link button.day-first').isVisible(), 'the deal is still there to play');
    assert.strictEqual(await history(page), null, 'no history made by looking');
  } finally {
    await curious.close();
  }
});
