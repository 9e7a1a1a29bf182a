// race_bounds.js: what the race_bounds_*.test.js files share. A race's
// answer on the page stays within a recording's bounds (1,048,576 bytes, 100,000 events, four hours of game
// time), as in the runner and the window. The original brings the answer
// near a bound before the hand-over (its events up to there are the
// answer's too, and its time runs unseen); then the racer's keys take it
// to the bound. There the answer ends, once, the page says so, the game
// plays on unrecorded, and the answer replays as any recording does.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { kWhen, runner, startServer, launch, idle, freshDir } = require('./support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

const kMaxBytes = 1048576;
const kMaxEvents = 100000;
const kMaxMs = 14400000;
const kFull = 'Your answer is as long as a shared game may be, and ends here: what you play from now on is not in it.';

// The runner in a folder of its own holding `files`; its output and the folder.
function run(args, files) {
  const dir = freshDir('qbx-bounds-');
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text);
  const result = spawnSync(runner, args, { cwd: dir, timeout: 120000, maxBuffer: 1 << 26 });
  assert.strictEqual(result.status, 0, String(result.stderr));
  return { out: String(result.stdout), dir };
}

const eventsIn = (recording) => (recording.match(/^(move|down|up|key|close)\b/gm) || []).length;
const gameMsOf = (recording) => [...recording.matchAll(/^wait (\d+)/gm)].reduce((sum, m) => sum + Number(m[1]), 0);

// The original: `before` at the menu, then Slide 5 dealt.
function original(before) {
  const script = `wait 500\n${before}move 160 132\nwait 20\ndown\nwait 50\nup\nwait 300\n`;
  const made = run(['--time', kWhen, '--limit', '20000000', '--record', 'original.qbx', 'play.txt'],
    { 'play.txt': script });
  return fs.readFileSync(path.join(made.dir, 'original.qbx'), 'utf8');
}

// The runner's answer at the hand-over, as the page's begins.
function handedOver(text) {
  const made = run(['--race', 'original.qbx', '--record', 'answer.qbx', 'none.txt'],
    { 'original.qbx': text, 'none.txt': '' });
  return fs.readFileSync(path.join(made.dir, 'answer.qbx'), 'utf8');
}

function keysAtMenu(count) {
  let script = '';
  for (let left = count; left > 0; left -= Math.min(left, 4000))
    script += `type "${'x'.repeat(Math.min(left, 4000))}"\nwait 1\n`;
  return script;
}

// A button held over the menu's empty middle while the pointer moves: every
// move is kept, 20 bytes each with its wait.
function heldMoves(count) {
  let script = 'move 300 300\ndown\n';
  for (let i = 0; i < count; ++i) script += `wait 1\nmove ${300 + (i % 2)} 300\n`;
  return `${script}up\nwait 500\n`;
}

const answerOf = (page) => page.evaluate(() => window.quibbex.host().module.FS.readFile('/tmp/game.qbx',
  { encoding: 'utf8' }));
const noticeOf = (page) => page.locator('#message').innerText();

async function eventually(check, seconds) {
  const until = Date.now() + seconds * 1000;
  while (!(await check())) {
    if (Date.now() > until) return false;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return true;
}

// The link of `text` raced in a fresh browser: the page at the race's first move.
async function race(browser, text) {
  const link = run(['--link', 'original.qbx', '--base', url], { 'original.qbx': text }).out.trim();
  const page = await browser.newPage();
  await page.goto(link);
  const play = page.locator('button.race[data-puzzle="slide5"]');
  await play.waitFor({ state: 'visible', timeout: 120000 });
  await play.click();
  await idle(page);
  assert.strictEqual(await noticeOf(page), '', 'nothing said before the bound');
  return page;
}

// A key the Slide 5 board does not take.
async function press(page) {
  await page.keyboard.press('x');
  await idle(page);
}

// The answer ended, once: a key after it is neither recorded nor refused,
// and the answer is within every bound and replays.
async function endedWithinBounds(page) {
  const ended = await answerOf(page);
  await press(page);
  assert.strictEqual(await answerOf(page), ended, 'written after its end');
  assert.strictEqual(await noticeOf(page), kFull);
  assert.ok(ended.length <= kMaxBytes, `${ended.length} bytes`);
  assert.ok(eventsIn(ended) <= kMaxEvents, `${eventsIn(ended)} events`);
  assert.ok(gameMsOf(ended) <= kMaxMs, `${gameMsOf(ended)} ms`);
  const replayed = run(['--limit', '20000000', 'answer.qbx'], { 'answer.qbx': ended });
  assert.strictEqual(replayed.out, '');
  return ended;
}

module.exports = { kMaxBytes, kMaxEvents, kMaxMs, kFull, eventsIn, gameMsOf, original, handedOver, keysAtMenu, heldMoves,
  answerOf, noticeOf, eventually, race, press, endedWithinBounds };
