// daily.test.js: "Today's deals" on the page, its date fixed by ?time=. Each
// puzzle's button deals the runner's --daily board of that date; the result
// goes into the history of the days in the page's storage (the window's
// format, byte for byte) and never into QBX.SAV, and stays after a reload in
// place of the button; played again it is practice, kept nowhere. "Share
// today's result" gives a text with no board, whose link a fresh browser
// opens offering the deal first, then both times; a forged link shows
// nothing; a damaged stored history starts empty and is kept aside.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const zlib = require('zlib');
const path = require('path');
const { recordingOf } = require('./link_digits.js');
const { startServer, launch, openGame, idle, state, click, slide5Clicks, notice, tableWithOneTime, runIn,
  freshDir } = require('./support.js');

const kDate = '2027-01-04';
const kToday = `?time=${kDate}T10:20:30`;
const kPuzzles = [
  { game: 1, word: 'slide5', name: 'Slide 5' },
  { game: 2, word: 'equal6', name: 'Equals 6' },
  { game: 3, word: 'tri7', name: 'Tri 7' },
];
const kCode = /[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}/;

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

// The runner's deal of the date for a puzzle.
function runnerDeal(date, word) {
  const { dir } = runIn(['--daily', date, '--puzzle', word, '--dump', 'dealt.json', 'wait.txt'], { 'wait.txt': 'wait 500\n' });
  return JSON.parse(fs.readFileSync(path.join(dir, 'dealt.json'))).deals[0];
}

const file = (page, name) => page.evaluate((at) => {
  try { return Array.from(window.quibbex.host().module.FS.readFile(at)); } catch (error) { return null; }
}, name);
const history = async (page) => {
  const bytes = await file(page, '/save/QBXDAYS.TXT');
  return bytes === null ? null : Buffer.from(bytes).toString('latin1');
};
const rows = (page) => page.evaluate(() => [...document.querySelectorAll('#days-rows .day-row')].map((row) => row.innerText.replace(/\n+/g, ' | ')));
const text = (page, selector) => page.locator(selector).innerText();

// The best times loaded as a player loads them, so that what a day's deal
// must leave alone is there to compare.
async function loadTable(page, bytes) {
  const dir = freshDir('qbx-table-');
  fs.writeFileSync(path.join(dir, 'QBX.SAV'), bytes);
  await page.locator('#load-file').setInputFiles(path.join(dir, 'QBX.SAV'));
  await page.waitForFunction(() => /Best times loaded/.test(document.getElementById('message').textContent));
  await idle(page);
  await page.evaluate(() => window.quibbex.stored());
}

// The day's Slide 5 on the canvas solved by clicks, the name typed after it.
async function solveDaySlide5(page, name) {
  for (const [x, y] of slide5Clicks(await state(page))) await click(page, x, y);
  await click(page, 500, 335);
  const solved = await state(page);
  for (const c of name) await page.keyboard.press(c);
  await page.keyboard.press('Enter');
  await idle(page);
  return solved.Bonus_time_min * 100 + solved.Bonus_time_sec;
}
// Given up: Quit, and back at the menu.
async function giveUp(page) {
  await click(page, 590, 335);
  await page.waitForTimeout(1200);
  await click(page, 320, 200);
  await page.waitForTimeout(1200);
  await idle(page);
}
const clock = (reading) => `${String(Math.floor(reading / 100)).padStart(2, '0')}:${String(reading % 100).padStart(2, '0')}`;

async function playDay(page, word) {
  await page.locator(`#days button.day:not(.practice)[data-puzzle="${word}"]`).click();
  await idle(page);
  return state(page);
}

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

// Ada plays the day's Slide 5 and shares; the text and its link.
async function adaShares() {
  const browser = await launch();
  try {
    const page = await openGame(browser, `${url}${kToday}`);
    await playDay(page, 'slide5');
    const code = (await state(page)).deals[0][1];
    const reading = await solveDaySlide5(page, 'Ada');
    await page.evaluate(() => window.quibbex.stored());
    await page.locator('#day-share').click();
    await page.waitForFunction(() => document.getElementById('day-share-text').value.includes('#day='));
    const shared = await page.locator('#day-share-text').inputValue();
    assert.match(await notice(page), /Today's result is on the clipboard|Copy today's result from the box/);
    return { shared, code, reading };
  } finally {
    await browser.close();
  }
}

test('Share today\'s result: a text with no board, whose link offers the deal first, then both times; the viewer\'s ' +
  'table and history hold only what they played', async () => {
  const { shared, code, reading } = await adaShares();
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

test('a day link whose answer is not its date\'s deal shows nothing and keeps nothing', async () => {
  const { shared } = await adaShares();
  const link = shared.split('\n').at(-1);
  const digits = link.split('&r=')[1];
  // Ada's answer with its header changed: another deal, another start.
  const recording = recordingOf(`${url}#r=${digits}`);
  const forged = (from, to) => zlib.deflateRawSync(Buffer.from(recording.replace(from, to))).toString('base64url');
  const start = /^start (\S+)$/m.exec(recording)[1];
  const cases = [
    { name: 'another deal', fragment: `#day=${kDate}&r=${forged(/^answers slide5 \S+$/m, 'answers slide5 0123-4567-89AB')}`,
      why: /its deal is not the day's deal of 2027-01-04/ },
    { name: 'another start', fragment: `#day=${kDate}&r=${forged(`start ${start}`, `start ${start.slice(0, -1)}9`)}`,
      why: /it starts on no day's deal/ },
    { name: 'another date', fragment: `#day=2027-01-05&r=${digits}`, why: /the day's deal of 2027-01-04, not of 2027-01-05/ },
    { name: 'no game', fragment: `#day=${kDate}`, why: /it holds no game/ },
    { name: 'damaged digits', fragment: `#day=${kDate}&r=${digits.slice(0, -5)}!!!!!`, why: /the link is damaged/ },
  ];
  const viewer = await launch();
  try {
    for (const c of cases) {
      const page = await openGame(viewer, `${url}${kToday}${c.fragment}`);
      await page.waitForFunction(() => /cannot be shown/.test(document.getElementById('message').textContent),
        null, { timeout: 60000 });
      assert.match(await notice(page), c.why, c.name);
      assert.strictEqual(await page.locator('#day-link button.day-first').count(), 0, c.name);
      assert.strictEqual(await page.evaluate(() => localStorage.getItem('quibbex-day-friends')), null, c.name);
      await page.goto('about:blank');
    }
    // The answer as a shared game's link: a replay and a race, with the
    // player's storage shut, so no day's deal to play there.
    const page = await openGame(viewer, `${url}${kToday}#r=${digits}`);
    await page.locator('button.race').click({ timeout: 60000 });
    await idle(page);
    assert.strictEqual((await state(page)).Game, 1, 'racing');
    assert.ok(await page.locator('#days').isHidden(), 'no Today\'s deals on a game\'s link');
  } finally {
    await viewer.close();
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
