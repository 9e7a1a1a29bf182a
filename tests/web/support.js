// support.js: what the browser tests share: the built page served on
// localhost, Debian's Chromium driven by Playwright, clicks at screen
// pixels, the game's state, and the headless runner for comparison.
'use strict';
const { chromium } = require('playwright-core');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('../../web/serve.js');
const { freshDir, closeAtEnd } = require('./fresh_dir.js');

const repo = path.resolve(__dirname, '../..');
const webBuild = process.env.QBX_WEB_BUILD || path.join(repo, 'build-web');
const site = path.join(webBuild, 'site');
const runner = path.join(repo, 'build/src/hosts/headless/quibbex-script');
const windowGame = path.join(repo, 'build/src/hosts/sdl/quibbex');

// A fixed start fixes the random seed and the calendar, as the runner's --time.
const kWhen = '1994-03-05T10:20:30';

function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(':')) {
    const file = path.join(dir, 'chromium');
    if (fs.existsSync(file)) return file;
  }
  throw new Error('chromium is not on PATH (scripts/need chromium)');
}


async function startServer(root = site) {
  const server = await serve(root);
  return { server, url: `http://localhost:${server.address().port}/` };
}

// A browser with its own profile folder; the same folder again is the same
// player coming back in a new browser process.
async function launch(profile = freshDir('qbx-profile-'), options = {}) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
    viewport: { width: 960, height: 800 },
    ...options,
  });
  context.profile = profile;
  context.on('close', closeAtEnd(context));
  return context;
}

// A copy of the built page to spoil; the file of the game whose name matches.
function siteCopy() {
  const dir = freshDir('qbx-site-');
  fs.cpSync(site, dir, { recursive: true });
  return dir;
}
const siteFile = (dir, pattern) => path.join(dir, fs.readdirSync(dir).find((name) => pattern.test(name)));

// The words below the game, as the player reads them.
const notice = (page) => page.locator('#message').innerText();

// Opens the game and waits until it waits for the player.
async function openGame(context, url) {
  const page = context.pages()[0] || await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.goto(url);
  await idle(page);
  return page;
}

const idle = (page) => page.evaluate(() => window.quibbex.idle());
const state = (page) => page.evaluate(() => window.quibbex.state());

// The page point over the centre of screen pixel (x, y).
async function pagePoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 350 };
}

// A press as a player makes it: the pointer there first, then down and up.
async function click(page, x, y) {
  const at = await pagePoint(page, x, y);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await page.mouse.up();
  await idle(page);
}

async function type(page, text) {
  for (const c of text) {
    await page.keyboard.press(c === ' ' ? 'Space' : c);
    await idle(page);
  }
}

// From the menu: the dealt Slide 5 board solved by clicks, Check, and `name`
// typed where the game asks for it (and ended with Enter unless `enter` is
// false); returns the time as the table keeps it.
async function solveSlide5(page, name, enter = true) {
  await click(page, 160, 132);
  for (const [x, y] of slide5Clicks(await state(page))) await click(page, x, y);
  await click(page, 500, 335);
  const solved = await state(page);
  await type(page, name);
  if (enter) {
    await page.keyboard.press('Enter');
    await idle(page);
  }
  return solved.Bonus_time_min * 100 + solved.Bonus_time_sec;
}

// The 640x350 picture the page shows, as RGB triples.
async function picture(page) {
  const shot = await page.evaluate(() => window.quibbex.picture());
  return { width: shot.width, height: shot.height, rgba: Buffer.from(shot.rgba, 'base64') };
}

// Runs the headless runner in a folder of its own that holds `files` (name:
// bytes); returns its status and the folder.
function runScript(script, args = [], files = {}) {
  const dir = freshDir('qbx-run-');
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  fs.copyFileSync(path.join(repo, 'build/data/VORTELAN.PCX'), path.join(dir, 'VORTELAN.PCX'));
  const result = spawnSync(runner, ['--dir', dir, ...args, '-'], { input: script, cwd: dir, timeout: 60000 });
  return { status: result.status, stderr: String(result.stderr), dir };
}

// The runner's screenshots: 4-bit paletted PNGs, decoded to RGBA.
function decodePng(file) {
  const data = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, depth = 0, palette = null;
  const idat = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at), type = data.toString('ascii', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4); depth = body[8];
      if (body[9] !== 3 || body[12] !== 0) throw new Error(`${file}: not a plain paletted PNG`);
    } else if (type === 'PLTE') palette = body;
    else if (type === 'IDAT') idat.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = Math.ceil(width * depth / 8);
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x > 0 ? rows[y * stride + x - 1] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const corner = x > 0 && y > 0 ? rows[(y - 1) * stride + x - 1] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      rows[y * stride + x] = (value + predicted) & 0xFF;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  const perByte = 8 / depth, mask = (1 << depth) - 1;
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const byte = rows[y * stride + Math.floor(x / perByte)];
      const index = (byte >> ((perByte - 1 - x % perByte) * depth)) & mask;
      palette.copy(rgba, (y * width + x) * 4, index * 3, index * 3 + 3);
      rgba[(y * width + x) * 4 + 3] = 255;
    }
  return { width, height, rgba };
}

// The points that solve the dealt Slide 5 board, from the shared solver.
function slide5Clicks(dump) {
  const cells = (grid) => grid.flat().join(' ');
  const out = execFileSync(path.join(repo, 'build/tests/slide5_clicks'), { input: `${cells(dump.N)}\n${cells(dump.S)}\n` });
  return String(out).trim().split('\n').map((line) => line.split(' ').map(Number));
}

// QBX.SAV as the game lays it out: "Q&X", version 2, ten places of three
// 13-byte names and three little-endian times, the sum of the 24 ranked times
// (names lie outside it). places: [{ names: [3], times: [3] }, ...].
function tableBytes(places) {
  const bytes = Buffer.alloc(458);
  bytes.write('Q&X\x02', 0, 'latin1');
  let sum = 0;
  places.forEach((place, p) => {
    place.names.forEach((name, c) => bytes.write(name, 4 + p * 45 + c * 13, 'latin1'));
    place.times.forEach((time, c) => {
      bytes.writeInt16LE(time, 4 + p * 45 + 39 + c * 2);
      if (p < 8) sum += time;
    });
  });
  bytes.writeInt32LE(sum, 454);
  return bytes;
}

// A table with no times (9999 everywhere) but one: Slide 5's first place.
function tableWithOneTime(name, time) {
  const places = Array.from({ length: 10 }, () => ({ names: ['', '', ''], times: [9999, 9999, 9999] }));
  places[0].names[0] = name;
  places[0].times[0] = time;
  return tableBytes(places);
}

// The runner in a folder of its own holding `files`, with no splash picture;
// its standard output and the folder.
function runIn(args, files) {
  const dir = freshDir('qbx-run-');
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text);
  const result = spawnSync(runner, args, { cwd: dir, timeout: 60000 });
  if (result.status !== 0) throw new Error(`${runner} ${args.join(' ')}: ${result.stderr}`);
  return { out: String(result.stdout), dir };
}

// A runner script of a press as a player makes it, and of a name entered
// after a solve.
const pressScript = (x, y) => `move ${x} ${y}\nwait 20\ndown\nwait 50\nup\nwait 200\n`;
const nameScript = (name) => `wait 4500\ntype "${name}"\nkey Enter\nwait 1000\n`;

// A game at kWhen for the runner: Equals 6 solved, then Slide 5, each with
// `name` entered. Returns the script and the Slide 5 board as dealt, and the
// part that solves that board from its first move.
function equal6ThenSlide5(name) {
  const dealt = (script) => {
    const { dir } = runIn(['--time', kWhen, '--dump', 'dealt.json', 'play.txt'], { 'play.txt': script });
    return JSON.parse(fs.readFileSync(path.join(dir, 'dealt.json')));
  };
  let script = `wait 500\n${pressScript(320, 132)}wait 300\n`;
  const squares = dealt(script).EQUISTORE;
  for (let k = 0; k < 9; ++k) {
    script += pressScript(85 + 110 * Math.floor(k / 3), 40 + 60 * (k % 3));
    for (const digit of String(squares[k])) script += `key '${digit}'\nwait 200\n`;
    script += 'key Enter\nwait 200\n';
  }
  script += pressScript(500, 335) + nameScript(name) + `wait 500\n${pressScript(160, 132)}wait 300\n`;
  const board = dealt(script);
  const solve = slide5Clicks(board).map(([x, y]) => pressScript(x, y)).join('') + pressScript(500, 335);
  return { script: script + solve + nameScript(name), board, solve };
}

module.exports = {
  kWhen, site, runner, windowGame, freshDir, siteCopy, siteFile, notice, startServer, launch, openGame, idle, state,
  pagePoint, click, type,
  picture, runScript, decodePng, slide5Clicks, solveSlide5, tableBytes, tableWithOneTime, runIn, nameScript,
  equal6ThenSlide5,
};
