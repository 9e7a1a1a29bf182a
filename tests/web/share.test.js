// share.test.js: a Slide 5 game solved in one browser and shared as a link;
// the link opened in another browser with best times of its own replays the
// game on the canvas to the very picture the runner's replay of the same
// recording ends on, and the viewer's table is unchanged; damaged links say
// so and play nothing.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { spawnSync } = require('child_process');
const { recordingOf } = require('./link_digits.js');
const { kWhen, runner, startServer, launch, openGame, idle, state, click, type, picture, decodePng, slide5Clicks, runScript,
  freshDir, tableWithOneTime } = require('./support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

// A table of the viewer's own: one Slide 5 time, 12:34 by Viv.
const viewersTable = () => tableWithOneTime('Viv', 1234);

async function storedTable(page) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const saved = path.join(freshDir('qbx-download-'), 'QBX.SAV');
  await file.saveAs(saved);
  return fs.readFileSync(saved);
}

async function replayMessage(page) {
  await page.waitForFunction(() => /replayed/.test(document.getElementById('message').textContent));
  return page.evaluate(() => document.getElementById('message').textContent);
}

test('a game shared as a link replays in another browser as the runner replays it, and changes nothing there',
  async () => {
    // The player: Slide 5 solved, a name typed, back at the menu, shared.
    const player = await launch();
    let link;
    try {
      const page = await openGame(player, `${url}?time=${kWhen}`);
      assert.ok(await page.locator('#share').isHidden(), 'nothing to share before a solve');
      await click(page, 160, 132);
      for (const [x, y] of slide5Clicks(await state(page))) await click(page, x, y);
      await click(page, 500, 335);   // Check
      await type(page, 'Ada');
      await page.keyboard.press('Enter');
      await idle(page);
      assert.strictEqual((await state(page)).Game, 0);
      await page.click('#share');
      await page.waitForFunction(() => document.getElementById('share-link').value !== '');
      link = await page.locator('#share-link').inputValue();
    } finally {
      await player.close();
    }
    assert.ok(link.startsWith(`${url}#r=`), link);
    console.log(`# a Slide 5 game played by clicks: a link of ${link.length} characters`);

    // The runner reads the page's link as it reads its own, and makes the
    // same link of it: a wrong character in the page's encoder fails here at
    // once, with the runner's reason.
    const linkFile = path.join(freshDir('qbx-link-'), 'link.txt');
    fs.writeFileSync(linkFile, link);
    const reread = spawnSync(runner, ['--link', linkFile, '--base', url], { timeout: 60000 });
    assert.strictEqual(reread.status, 0, `the runner refused the page's link: ${reread.stderr}`);
    const unpack = (made) => recordingOf(made);
    assert.strictEqual(unpack(String(reread.stdout).trim()), unpack(link));

    // The runner replays the same recording.
    const recording = recordingOf(link);
    assert.match(recording, /^quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable none\nsplash game\n/);
    const dir = freshDir('qbx-replay-');
    fs.writeFileSync(path.join(dir, 'game.qbx'), recording);
    const verified = spawnSync(runner, ['--verify', 'game.qbx', '--shot', 'end.png'], { cwd: dir, timeout: 60000 });
    assert.strictEqual(verified.status, 0, String(verified.stderr));
    assert.match(String(verified.stdout),
      /^game\.qbx: Slide 5 deal [0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4} solved in \d\d:\d\d, place 1, name "Ada"\n$/);
    const expected = decodePng(path.join(dir, 'end.png'));

    // The viewer has best times of their own, then opens the link.
    const viewer = await launch();
    try {
      const page = await openGame(viewer, url);
      await page.setInputFiles('#load-file', (() => {
        const file = path.join(freshDir('qbx-offer-'), 'QBX.SAV');
        fs.writeFileSync(file, viewersTable());
        return file;
      })());
      await page.waitForFunction(() => /loaded/.test(document.getElementById('message').textContent));
      await idle(page);
      const own = (await state(page)).hi_score;
      assert.strictEqual(own[0].names[0], 'Viv');

      await page.goto(link);
      await page.waitForFunction(() => window.quibbex.replayOver && window.quibbex.replayOver(), null,
        { timeout: 120000 });
      await idle(page);
      const replayed = await state(page);
      assert.strictEqual(replayed.hi_score[0].names[0], 'Ada', 'the replay ranks against the player\'s table');
      assert.deepStrictEqual(await picture(page), expected, 'the menu with the new time, pixel for pixel');
      assert.ok(await page.locator('#replay-pointer').isVisible(), 'the player\'s pointer, drawn');
      assert.ok(await page.locator('#download').isHidden(), 'a replay offers no best times');

      // Damaged links: a clear message, nothing played.
      for (const [damaged, why] of [[`${url}#r=AAAA@`, /not base64url/],
        [link.slice(0, link.length - 40), /does not inflate|link:\d+: /],
        [`${url}#r=${zlib.deflateRawSync('quibbex-recording 9\n').toString('base64url')}`, /version 9/]]) {
        await page.goto('about:blank');
        await page.goto(damaged);
        assert.match(await replayMessage(page), why);
        assert.strictEqual(await page.evaluate(() => window.quibbex.frames().count), 0, 'nothing played');
      }

      await page.click('#replay-own');
      await page.waitForURL(url);
      await idle(page);
      assert.deepStrictEqual((await state(page)).hi_score, own, 'the viewer\'s table, unchanged');
      assert.deepStrictEqual(await storedTable(page), viewersTable());
    } finally {
      await viewer.close();
    }
  });

test('the farewell shares the game too, and the replay pauses, runs four times faster and skips to the end',
  async () => {
    const player = await launch();
    let link;
    try {
      const page = await openGame(player, `${url}?time=${kWhen}`);
      await click(page, 160, 132);     // Slide 5
      await click(page, 160, 105);     // an arrow
      await click(page, 590, 335);     // Quit: the solution is shown
      await click(page, 320, 200);     // back to the menu
      await click(page, 574, 333);     // Quit: the farewell
      assert.ok(await page.evaluate(() => window.quibbex.ended()));
      await page.click('#share');
      await page.waitForFunction(() => document.getElementById('share-link').value !== '');
      link = await page.locator('#share-link').inputValue();
    } finally {
      await player.close();
    }
    const recording = recordingOf(link);
    const dir = freshDir('qbx-replay-');
    fs.writeFileSync(path.join(dir, 'game.qbx'), recording);
    const verified = spawnSync(runner, ['--verify', 'game.qbx'], { cwd: dir, timeout: 60000 });
    assert.strictEqual(verified.status, 0, String(verified.stderr));
    assert.strictEqual(String(verified.stdout), 'game.qbx: no puzzle solved\n');

    const viewer = await launch();
    try {
      const page = viewer.pages()[0] || await viewer.newPage();
      await page.goto(link);
      await page.waitForFunction(() => window.quibbex.frames().count > 0);
      // Paused during the splash's three seconds, it is still there four seconds on.
      await page.click('#replay-pause');
      const pausedAt = await page.evaluate(() => performance.now());
      await page.waitForFunction((at) => performance.now() > at + 4000, pausedAt, { polling: 100 });
      assert.ok((await state(page)).time_ms < 3000, 'paused, the game stands still');
      await page.click('#replay-pause');
      await page.click('#replay-fast');
      assert.strictEqual(await page.locator('#replay-fast').textContent(), '1x');
      await page.click('#replay-skip');
      await page.waitForFunction(() => window.quibbex.replayOver() && window.quibbex.ended(), null, { timeout: 60000 });
      assert.deepStrictEqual([(await picture(page)).width, (await picture(page)).height], [640, 400], 'the farewell');
      // A replay's farewell says it was one, and names no storage of the player's.
      const said = await page.evaluate(() => [[6, 4], [10, 33], [11, 33]].map(
        ([row, column]) => window.quibbex.textRow(row).slice(column, 79).trimEnd()));
      assert.deepStrictEqual(said, ['This game was a replay of a recording. Its times are not kept as yours:',
        'a replay leaves your own best times', 'where you left them']);
      assert.ok(await page.locator('#replay-own').isVisible());
      assert.ok(await page.locator('#share').isHidden(), 'a replay is not shared again');
    } finally {
      await viewer.close();
    }
  });

// The desktop's recorder is the one the runner uses: a recording made there
// and turned into a link replays in the browser to the runner's picture.
test('a desktop recording\'s link replays in the browser to the runner\'s picture', async () => {
  const press = (x, y) => `move ${x} ${y}\nwait 20\ndown\nwait 50\nup\nwait 250\n`;
  const start = `wait 3500\n${press(160, 132)}wait 300\n`;
  const dealt = runScript(start, ['--time', kWhen, '--dump', 'dump.json']);
  assert.strictEqual(dealt.status, 0, dealt.stderr);
  const board = JSON.parse(fs.readFileSync(path.join(dealt.dir, 'dump.json')));
  const script = start + slide5Clicks(board).map(([x, y]) => press(x, y)).join('') + press(500, 335) +
    'wait 2500\ntype "Kim"\nkey Enter\nwait 500\n';
  const played = runScript(script, ['--time', kWhen, '--record', 'game.qbx']);
  assert.strictEqual(played.status, 0, played.stderr);
  const made = spawnSync(runner, ['--link', 'game.qbx', '--base', url], { cwd: played.dir, timeout: 60000 });
  assert.strictEqual(made.status, 0, String(made.stderr));
  const link = String(made.stdout).trim();
  const verified = spawnSync(runner, ['--verify', 'game.qbx', '--shot', 'end.png'], { cwd: played.dir, timeout: 60000 });
  assert.match(String(verified.stdout), /Slide 5 deal [0-9A-F-]{14} solved in .*, place 1, name "Kim"/);

  const viewer = await launch();
  try {
    const page = viewer.pages()[0] || await viewer.newPage();
    await page.goto(link);
    await page.click('#replay-fast');
    await page.waitForFunction(() => window.quibbex.replayOver && window.quibbex.replayOver(), null, { timeout: 120000 });
    await idle(page);
    assert.deepStrictEqual(await picture(page), decodePng(path.join(played.dir, 'end.png')));
  } finally {
    await viewer.close();
  }
});
