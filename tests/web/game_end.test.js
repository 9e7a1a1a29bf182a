// game_end.test.js: links to recordings that end every way a game ends: a
// Slide 5 solved, a name typed, then the menu's Quit, recorded by the runner
// and by the window, the same ended by a close, and ones that stop in the
// middle of a game of each puzzle. Each link offers its race at once, the
// replay's buttons stay where they came while the page reads the recording,
// Skip to the end ends the replay (its buttons go, a solve is shown beside
// its deal), and Play this deal deals the recording's board.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { spawn, spawnSync } = require('child_process');
const { kWhen, runner, windowGame, startServer, launch, idle, state, slide5Clicks, freshDir } = require('./support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

const press = (x, y) => `move ${x} ${y}\nwait 20\ndown\nwait 50\nup\nwait 150\n`;
// No splash picture in the folder: the game opens at its menu.
const kToSlide5 = `wait 500\n${press(160, 132)}wait 300\n`;

// The runner in a folder of its own (no picture: "splash none"); its status,
// output and folder.
function run(args, input = '', files = {}) {
  const dir = freshDir('qbx-end-');
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text);
  const result = spawnSync(runner, ['--dir', dir, ...args], { cwd: dir, input, timeout: 60000 });
  assert.strictEqual(result.status, 0, String(result.stderr));
  return { out: String(result.stdout), dir };
}

// Slide 5 solved by clicks, `name` typed, then `end`; recorded by the runner.
function recordedByRunner(name, end) {
  const dealt = run(['--time', kWhen, '--dump', 'dump.json', '-'], kToSlide5);
  const board = JSON.parse(fs.readFileSync(path.join(dealt.dir, 'dump.json')));
  const script = kToSlide5 + slide5Clicks(board).map(([x, y]) => press(x, y)).join('') + press(500, 335) +
    `wait 5000\ntype "${name}"\nkey Enter\nwait 500\n${end}`;
  const played = run(['--time', kWhen, '--record', 'game.qbx', '-'], script);
  return fs.readFileSync(path.join(played.dir, 'game.qbx'), 'utf8');
}

// The same game played in the window (on the suite's display) as it replays
// the runner's recording, and recorded there by the window's own recorder.
async function recordedByWindow(name, end) {
  if (!process.env.DISPLAY) throw new Error('the window needs a display (the suite starts Xvfb)');
  const dir = freshDir('qbx-end-window-');
  fs.writeFileSync(path.join(dir, 'runner.qbx'), recordedByRunner(name, end));
  const made = path.join(dir, 'window.qbx');
  // Its replay's own folder in the test's, so that it goes even when the kill comes first.
  const game = spawn(windowGame, ['--replay', 'runner.qbx', '--record', made],
    { cwd: dir, stdio: 'ignore', env: { ...process.env, TMPDIR: dir } });
  const exited = new Promise((resolve) => game.on('exit', resolve));
  try {
    // The recording is written out as the game ends; its farewell then waits for a press.
    for (const until = Date.now() + 120000; ;) {
      if (fs.existsSync(made) && /# The session ended/.test(fs.readFileSync(made, 'utf8'))) break;
      if (game.exitCode !== null) throw new Error(`the window ended (${game.exitCode}) before its recording did`);
      if (Date.now() > until) throw new Error('the window\'s recording: not ended within 120 s');
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
  } finally {
    game.kill();
    await exited;
  }
  return fs.readFileSync(made, 'utf8');
}

// The boxes of the replay's buttons each time the bar changed while they
// were on show, gathered by the page from its start.
function watchTheBar() {
  window.qbxBarBoxes = [];
  const ids = ['replay-pause', 'replay-fast', 'replay-skip', 'replay-own'];
  new MutationObserver(() => {
    const shown = ids.map((id) => document.getElementById(id)).filter((made) => made && !made.hidden);
    if (shown.length < ids.length) return;
    window.qbxBarBoxes.push(shown.map((made) => {
      const r = made.getBoundingClientRect();
      return [r.x, r.y, r.width, r.height].join(' ');
    }).join(', '));
  }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['hidden', 'class'] });
}

// A puzzle entered from the menu's button at (x, 132), and the recording
// stops while the game plays on, reading its clock.
function stoppedAt(x) {
  const played = run(['--time', kWhen, '--record', 'game.qbx', '-'], `wait 500\n${press(x, 132)}wait 3000\n`);
  return fs.readFileSync(path.join(played.dir, 'game.qbx'), 'utf8');
}

// name: the solver's, null for a game not solved.
const kEnds = [
  { how: 'a Slide 5 game ended by the runner\'s Quit', puzzle: 'slide5', name: 'Run',
    recording: () => recordedByRunner('Run', press(574, 333) + 'wait 1500\n') },
  { how: 'a Slide 5 game ended by the window\'s Quit', puzzle: 'slide5', name: 'Win',
    recording: () => recordedByWindow('Win', press(574, 333) + 'wait 1500\n') },
  { how: 'a Slide 5 game ended by a close', puzzle: 'slide5', name: 'Shut',
    recording: () => recordedByRunner('Shut', 'close\n') },
  { how: 'a Slide 5 game stopped at its puzzle', puzzle: 'slide5', name: null, recording: () => stoppedAt(160) },
  { how: 'an Equals 6 game stopped at its puzzle', puzzle: 'equal6', name: null, recording: () => stoppedAt(320) },
  { how: 'a Tri 7 game stopped at its puzzle', puzzle: 'tri7', name: null, recording: () => stoppedAt(480) },
];

for (const { how, puzzle, name, recording } of kEnds) {
  test(`a link to ${how} offers its race, and Skip to the end ends its replay`, async () => {
    const text = await recording();
    assert.match(text, /\ntable none\nsplash none\n/);
    const verified = run(['--verify', 'game.qbx'], '', { 'game.qbx': text }).out;
    const solve = verified.match(/^game\.qbx: (Slide 5 deal \S+) solved in (\d\d:\d\d), place 1, name "(\w+)"\n$/);
    if (name === null) assert.strictEqual(verified, 'game.qbx: no puzzle solved\n');
    else assert.strictEqual(solve && solve[3], name, verified);
    const linked = run(['--link', 'game.qbx', '--base', url], '', { 'game.qbx': text });
    const link = linked.out.trim();
    const handed = run(['--race', 'game.qbx', '--dump', 'start.json', 'none.txt'], '',
      { 'game.qbx': text, 'none.txt': '' });
    const dealt = JSON.parse(fs.readFileSync(path.join(handed.dir, 'start.json')));
    const number = ['slide5', 'equal6', 'tri7'].indexOf(puzzle) + 1;
    assert.deepStrictEqual(dealt.deal.slice(0, 1), [number], 'the deal raced');

    const viewer = await launch();
    try {
      const page = viewer.pages()[0] || await viewer.newPage();
      await page.addInitScript(watchTheBar);
      await page.goto(link);
      const play = page.locator(`button.race[data-puzzle="${puzzle}"]`);
      await play.waitFor({ state: 'visible', timeout: 60000 });
      const boxes = await page.evaluate(() => window.qbxBarBoxes);
      assert.ok(boxes.length >= 1, 'the replay\'s buttons came');
      assert.deepStrictEqual([...new Set(boxes)], [boxes[0]], 'the replay\'s buttons never moved');

      await page.locator('#replay-skip').click();
      await page.waitForFunction(() => window.quibbex && window.quibbex.replayOver(), null, { timeout: 120000 });
      for (const id of ['#replay-pause', '#replay-fast', '#replay-skip'])
        assert.ok(await page.locator(id).isHidden(), `${id}: gone once the replay is over`);
      assert.ok(await page.locator('#replay-own').isVisible());
      if (name === null) {
        assert.ok(await page.locator('#race-result').isHidden(), 'no solve to show');
      } else {
        await page.waitForFunction(() => !document.getElementById('race-result').hidden);
        assert.strictEqual(await page.locator('#race-result').innerText(), `${name}: ${solve[2]} · ${solve[1]}`);
      }

      await play.click();
      await idle(page);
      const raced = await state(page);
      assert.strictEqual(raced.Game, dealt.Game);
      assert.deepStrictEqual(raced.deal, dealt.deal, 'the board the recording dealt');
    } finally {
      await viewer.close();
    }
  });
}
