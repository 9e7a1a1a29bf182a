// race.test.js: a shared Slide 5 game raced in another browser. (A
// farewell and a replay's end show each solve beside its deal.) The link
// opened in a fresh browser offers "Play this deal"; the board it deals is
// the original's at its first move, pixel for pixel against the runner's
// picture of that moment; solved, the page shows both times with the deal,
// "Share your answer" gives a link that a third browser replays to its end
// with both times and the same deal, and the viewer's own table never
// changes.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { kWhen, runner, startServer, launch, openGame, idle, state, click, type, picture, decodePng, slide5Clicks,
  freshDir, solveSlide5, equal6ThenSlide5 } = require('./support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

const kDeal = /Slide 5 deal [0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}/;

const { recordingOf } = require('./link_digits.js');

// The runner's run in a folder of its own holding `files`; returns its output
// and the folder.
function run(args, files) {
  const dir = freshDir('qbx-race-');
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text);
  const result = spawnSync(runner, args, { cwd: dir, timeout: 60000 });
  assert.strictEqual(result.status, 0, String(result.stderr));
  return { out: String(result.stdout), dir };
}

// The pictures are alike everywhere but in the clock's panel, which counts
// on in real time.
function withoutClock({ width, height, rgba }) {
  const copy = Buffer.from(rgba);
  for (let y = 300; y < 346; ++y) copy.fill(0, (y * width + 40) * 4, (y * width + 190) * 4);
  return { width, height, rgba: copy };
}

async function storedTable(page) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const saved = path.join(freshDir('qbx-download-'), 'QBX.SAV');
  await file.saveAs(saved);
  return fs.readFileSync(saved);
}

const raceResult = (page) => page.locator('#race-result').innerText();

// Ada's game, made by the runner: Equals 6 solved, then Slide 5; its
// recording, its link, its verified line and the Slide 5 board it deals.
function adasTwoGames() {
  const { script, board } = equal6ThenSlide5('Ada');
  const made = run(['--time', kWhen, '--record', 'ada.qbx', 'ada.txt'], { 'ada.txt': script });
  const original = fs.readFileSync(path.join(made.dir, 'ada.qbx'), 'utf8');
  const link = run(['--link', 'ada.qbx', '--base', url], { 'ada.qbx': original }).out.trim();
  const verified = run(['--verify', 'game.qbx'], { 'game.qbx': original }).out;
  return { board, original, link, verified };
}

test('a shared deal raced in another browser gives an answer with both times and the same deal', async () => {
  // Ada's game: Slide 5 solved by clicks, shared.
  const player = await launch();
  let link;
  try {
    const page = await openGame(player, `${url}?time=${kWhen}`);
    await solveSlide5(page, 'Ada');
    await page.click('#share');
    await page.waitForFunction(() => document.getElementById('share-link').value !== '');
    link = await page.locator('#share-link').inputValue();
  } finally {
    await player.close();
  }
  const original = recordingOf(link, '#r=');
  const verified = run(['--verify', 'game.qbx'], { 'game.qbx': original }).out;
  const deal = verified.match(kDeal)[0];
  assert.match(verified, /^game\.qbx: Slide 5 deal \S+ solved in \d\d:\d\d, place 1, name "Ada"\n$/);
  const adaTime = verified.match(/solved in (\d\d:\d\d)/)[1];
  // The runner's picture of the hand-over, and the board there.
  const handed = run(['--race', 'game.qbx', '--shot', 'start.png', '--dump', 'start.json', 'none.txt'],
    { 'game.qbx': original, 'none.txt': '' });
  const expected = decodePng(path.join(handed.dir, 'start.png'));
  const board = JSON.parse(fs.readFileSync(path.join(handed.dir, 'start.json')));

  // Kim has a table of her own, then opens the link and plays the deal.
  const viewer = await launch();
  let answer, own;
  try {
    const page = await openGame(viewer, `${url}?time=1999-09-09T09:09:09`);
    await solveSlide5(page, 'Kim');
    own = await storedTable(page);
    // Her farewell shows her solve beside its deal.
    await click(page, 574, 333);
    await page.waitForFunction(() => window.quibbex.ended());
    assert.match(await raceResult(page), /^Kim: \d\d:\d\d · Slide 5 deal [0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}$/);

    await page.goto(link);
    // The replay, to its end: Ada's solve with its deal.
    await page.locator('#replay-skip').click();
    await page.waitForFunction(() => window.quibbex.replayOver && window.quibbex.replayOver(), null,
      { timeout: 120000 });
    await page.waitForFunction(() => !document.getElementById('race-result').hidden);
    assert.strictEqual(await raceResult(page), `Ada: ${adaTime} · ${deal}`);
    const play = page.locator('button.race[data-puzzle="slide5"]');
    await play.waitFor({ state: 'visible', timeout: 60000 });
    assert.strictEqual(await play.innerText(), 'Play this deal: Slide 5');
    assert.strictEqual(await page.locator('button.race').count(), 1, 'one button for the one puzzle played');
    await play.click();
    await idle(page);
    const first = await state(page);
    assert.strictEqual(first.Game, 1);
    assert.deepStrictEqual(first.N, board.N, 'the very board the recording dealt');
    assert.deepStrictEqual(withoutClock(await picture(page)), withoutClock(expected), 'pixel for pixel');

    for (const [x, y] of slide5Clicks(first)) await click(page, x, y);
    await click(page, 500, 335);   // Check
    await type(page, 'Kim');
    await page.keyboard.press('Enter');
    await idle(page);
    await page.waitForFunction(() => !document.getElementById('race-result').hidden);
    const both = await raceResult(page);
    assert.match(both, new RegExp(`^You: \\d\\d:\\d\\d · Ada: ${adaTime} · ${deal}$`));
    await page.click('#share');
    await page.waitForFunction(() => document.getElementById('share-link').value !== '');
    answer = await page.locator('#share-link').inputValue();
    assert.strictEqual(await page.locator('#share').innerText(), 'Share your answer');

    // Kim's own best times, untouched by the race.
    await page.click('#replay-own');
    await page.waitForURL(url);
    await idle(page);
    assert.deepStrictEqual(await storedTable(page), own);
  } finally {
    await viewer.close();
  }
  assert.ok(answer.startsWith(`${url}#r=`) && answer.includes('&vs='), answer);
  console.log(`# an answer by clicks to a game by clicks: a link of ${answer.length} characters`);

  // The answer is an ordinary recording with Ada's header and deal, and the
  // deal it answers.
  const answered = recordingOf(answer, '#r=');
  const code = deal.split(' ').pop();
  assert.strictEqual(answered.slice(0, answered.indexOf('wait')),
    `${original.slice(0, original.indexOf('wait'))}answers slide5 ${code}\n`);
  assert.strictEqual(recordingOf(answer, '&vs='), original);
  const lines = run(['--verify', 'game.qbx', 'answer.qbx'], { 'game.qbx': original, 'answer.qbx': answered }).out;
  assert.match(lines, new RegExp(`^game\\.qbx: ${deal} solved in ${adaTime}, place 1, name "Ada"\n` +
    `answer\\.qbx: ${deal} solved in \\d\\d:\\d\\d, place 1, name "Kim" \\(answers ${deal} of the game started ` +
    `${kWhen}\\)\n$`));

  // A third browser replays the answer to its end and shows both times.
  const third = await launch();
  try {
    const page = await openGame(third, url);
    await page.goto(answer);
    await page.waitForFunction(() => window.quibbex.replayOver && window.quibbex.replayOver(), null,
      { timeout: 120000 });
    await idle(page);
    assert.strictEqual((await state(page)).hi_score[0].names[0], 'Kim');
    await page.waitForFunction(() => /·/.test(document.getElementById('race-result').textContent));
    assert.match(await raceResult(page), new RegExp(`^Kim: \\d\\d:\\d\\d · Ada: ${adaTime} · ${deal}$`));
  } finally {
    await third.close();
  }
});

// Ada's game, made by the runner: Equals 6 solved, then Slide 5. Kim races
// the later deal. Her answer names only her solve: the runner's line, and
// its page with Ada's game beside it and without, which offers that deal
// alone.
test('an answer to a later puzzle names only the racer\'s solve', async () => {
  const { board, original, link, verified } = adasTwoGames();
  assert.match(verified, /^game\.qbx: Equals 6 deal \S+ solved in \d\d:\d\d, place 1, name "Ada"; Slide 5 deal/);
  const deal = verified.match(kDeal)[0];
  const adaTime = verified.match(/Slide 5 deal \S+ solved in (\d\d:\d\d)/)[1];

  const viewer = await launch();
  let answer;
  try {
    const page = await openGame(viewer, url);
    await page.goto(link);
    const play = page.locator('button.race[data-puzzle="slide5"]');
    await play.waitFor({ state: 'visible', timeout: 60000 });
    assert.strictEqual(await page.locator('button.race').count(), 2, 'Equals 6 and Slide 5');
    await play.click();
    await idle(page);
    const first = await state(page);
    assert.deepStrictEqual(first.N, board.N, 'the later deal');
    for (const [x, y] of slide5Clicks(first)) await click(page, x, y);
    await click(page, 500, 335);   // Check
    await type(page, 'Kim');
    await page.keyboard.press('Enter');
    await idle(page);
    await page.waitForFunction(() => !document.getElementById('race-result').hidden);
    assert.match(await raceResult(page), new RegExp(`^You: \\d\\d:\\d\\d · Ada: ${adaTime} · ${deal}$`));
    await page.click('#share');
    await page.waitForFunction(() => document.getElementById('share-link').value !== '');
    answer = await page.locator('#share-link').inputValue();
  } finally {
    await viewer.close();
  }

  const answered = recordingOf(answer, '#r=');
  const lines = run(['--verify', 'game.qbx', 'answer.qbx'], { 'game.qbx': original, 'answer.qbx': answered }).out;
  assert.match(lines, new RegExp(`\nanswer\\.qbx: ${deal} solved in \\d\\d:\\d\\d, place 1, name "Kim" ` +
    `\\(answers ${deal} of the game started ${kWhen}\\)\n$`));
  const kimTime = lines.match(/answer\.qbx: Slide 5 deal \S+ solved in (\d\d:\d\d)/)[1];

  // The answer's page, with Ada's game beside it and alone.
  const pages = [
    [answer, `Kim: ${kimTime} · Ada: ${adaTime} · ${deal}`],
    [answer.split('&vs=')[0], `Kim: ${kimTime} · They: not in this link · ${deal}`],
  ];
  for (const [opened, shown] of pages) {
    const third = await launch();
    try {
      const page = await openGame(third, url);
      await page.goto(opened);
      await page.waitForFunction(() => /·/.test(document.getElementById('race-result').textContent), null,
        { timeout: 60000 });
      assert.strictEqual(await raceResult(page), shown);
      await page.locator('#replay-skip').click();
      await page.waitForFunction(() => window.quibbex.replayOver && window.quibbex.replayOver(), null,
        { timeout: 120000 });
      await idle(page);
      assert.strictEqual(await raceResult(page), shown, 'still, at the replay\'s end');
      assert.strictEqual(await page.locator('button.race').count(), 1, 'the deal answered alone');
      assert.strictEqual(await page.locator('button.race').innerText(), 'Play this deal: Slide 5');
    } finally {
      await third.close();
    }
  }
});

// The race's board is named while it is played; given up (Quit on the
// board), the page shows "You: not solved" beside Ada's time and offers
// "Race again", a board the player then deals is named as a new one, and
// "Race again" deals the race's board once more. The farewell says it was
// a race on Ada's deal, with both results.
test('a race given up offers the same deal again, and the farewell says it was a race', async () => {
  const { board, original, link, verified } = adasTwoGames();
  const deal = verified.match(kDeal)[0];
  const adaTime = verified.match(/Slide 5 deal \S+ solved in (\d\d:\d\d)/)[1];
  const code = deal.split(' deal ')[1];

  const viewer = await launch();
  try {
    const page = await openGame(viewer, url);
    await page.goto(link);
    const play = page.locator('button.race[data-puzzle="slide5"]');
    await play.waitFor({ state: 'visible', timeout: 60000 });
    await play.click();
    await idle(page);
    assert.deepStrictEqual((await state(page)).deal, [1, code]);
    assert.strictEqual(await raceResult(page), `Racing Ada's deal: ${deal}`);
    assert.ok(await page.locator('#race-again').isHidden());

    await click(page, 590, 335);   // Quit: the solution, then a click
    await idle(page);
    await click(page, 320, 200);
    await idle(page);
    assert.strictEqual((await state(page)).Game, 0, 'back at the menu');
    assert.strictEqual(await raceResult(page), `You: not solved · Ada: ${adaTime} · ${deal}`);
    assert.ok(await page.locator('#race-again').isVisible());

    // The menu's Slide 5 deals a new board, and the page says so.
    await click(page, 160, 132);
    await idle(page);
    const fresh = await state(page);
    assert.strictEqual(fresh.Game, 1);
    assert.notStrictEqual(fresh.deal[1], code);
    assert.strictEqual(await raceResult(page), `A new board, not the race's: Slide 5 deal ${fresh.deal[1]}`);
    assert.ok(await page.locator('#race-again').isVisible());

    await page.click('#race-again');
    await idle(page);
    const again = await state(page);
    assert.deepStrictEqual(again.deal, [1, code], 'the race\'s deal');
    assert.deepStrictEqual(again.N, board.N, 'the same board');
    assert.strictEqual(await raceResult(page), `Racing Ada's deal: ${deal}`);
    assert.ok(await page.locator('#race-again').isHidden());

    // Given up once more, then the game quit: its farewell.
    await click(page, 590, 335);
    await idle(page);
    await click(page, 320, 200);
    await idle(page);
    await click(page, 574, 333);
    await page.waitForFunction(() => window.quibbex.ended());
    // The page's Race again is the way back: the farewell names no command.
    const said = await page.evaluate(() => [[6, 4], [7, 4], [10, 33], [11, 33], [12, 33]].map(
      ([row, column]) => window.quibbex.textRow(row).slice(column, 79).trimEnd()));
    assert.deepStrictEqual(said, [`This game was a race on Ada's deal: ${deal}.`, `You: not solved · Ada: ${adaTime}`,
      'a race\'s time goes into its answer,', 'not into your own best times', '']);
    assert.strictEqual(await raceResult(page), `You: not solved · Ada: ${adaTime} · ${deal}`);
  } finally {
    await viewer.close();
  }
});

// The farewell's race line with the longest puzzle name and the longest
// name a solve keeps (12 characters) ends at column 78, inside the frame; a
// 13th character typed is not kept.
test('the farewell\'s race line fits the longest name', async () => {
  for (const [typed, kept] of [['Abcdefghijkl', 'Abcdefghijkl'], ['Abcdefghijklm', 'Abcdefghijkl']]) {
    const { script } = equal6ThenSlide5(typed);
    const made = run(['--time', kWhen, '--record', 'ada.qbx', 'ada.txt'], { 'ada.txt': script });
    const original = fs.readFileSync(path.join(made.dir, 'ada.qbx'), 'utf8');
    const link = run(['--link', 'ada.qbx', '--base', url], { 'ada.qbx': original }).out.trim();
    const deal = run(['--verify', 'game.qbx'], { 'game.qbx': original }).out.match(/Equals 6 deal \S+(?= solved)/)[0];
    const viewer = await launch();
    try {
      const page = await openGame(viewer, url);
      await page.goto(link);
      // Equals 6, the longest of the puzzles' names.
      const play = page.locator('button.race[data-puzzle="equal6"]');
      await play.waitFor({ state: 'visible', timeout: 60000 });
      await play.click();
      await idle(page);
      await click(page, 590, 335);   // Quit, and a click where the game waits for one
      await idle(page);
      if ((await state(page)).Game !== 0) await click(page, 320, 200);
      await idle(page);
      assert.strictEqual((await state(page)).Game, 0, 'back at the menu');
      await click(page, 574, 333);
      await page.waitForFunction(() => window.quibbex.ended());
      const row = await page.evaluate(() => window.quibbex.textRow(6));
      const line = `This game was a race on ${kept}'s deal: ${deal}.`;
      assert.strictEqual(line.length, 74, typed);
      assert.strictEqual(row, `║   ${line} ║`, `${typed}: to column 78, inside the frame`);
    } finally {
      await viewer.close();
    }
  }
});
