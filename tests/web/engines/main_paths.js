// main_paths.js: the page's main paths, played the same way in each engine
// (drivers.js): the menu's picture as the runner's, a Slide 5 solved by a
// fast run of clicks with a name kept after a reload, the same by the keys
// alone, its link replayed to
// the end in a fresh browser (and again in the link's coding), a race's
// answer to a later puzzle, today's deal shared and its link played first,
// lasting storage asked for, two tabs, and offline play. The figures a
// player feels (clicks, bytes over the wire, the first frame) are printed.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { spawnSync } = require('child_process');
const linkCode = require('../../../web/link_code.js');
const { recordingOf } = require('../link_digits.js');
const { kWhen, runner, startServer, runScript, decodePng, slide5Clicks, runIn, nameScript, equal6ThenSlide5 } =
  require('../support.js');
const { engines, sleep, freshDir } = require('./drivers.js');
const { targetAt, keyboard, pressTarget } = require('../keys_support.js');

// A run of clicks as fast as a player clicks: one every kFastMs, whatever the
// game is doing meanwhile.
const kFastMs = 100;

const idle = (tab) => tab.evaluate(() => window.quibbex.idle());
const state = (tab) => tab.evaluate(() => window.quibbex.state());
const picture = async (tab) => {
  const shot = await tab.evaluate(() => window.quibbex.picture());
  return { width: shot.width, height: shot.height, rgba: Buffer.from(shot.rgba, 'base64') };
};
const message = (tab) => tab.evaluate(() => document.getElementById('message').textContent);

// Waits until fn (page code) gives a truthy value. A page between two
// documents, whose script is gone or not yet there, is not yet: the last
// such error is told if the time runs out.
async function until(tab, fn, what, withinMs = 30000, ...args) {
  const end = Date.now() + withinMs;
  for (;;) {
    let value = null, problem = '';
    try {
      value = await tab.evaluate(fn, ...args);
    } catch (error) {
      problem = ` (the page: ${error.message})`;
    }
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what}: not within ${withinMs} ms${problem}`);
    await sleep(100);
  }
}

// Page errors, gathered by the page itself in every engine.
async function open(tab, url) {
  await tab.goto(url);
  await tab.evaluate(() => {
    window.qbxErrors = [];
    window.addEventListener('error', (e) => window.qbxErrors.push(String(e.message)));
    window.addEventListener('unhandledrejection', (e) => window.qbxErrors.push(String(e.reason)));
  });
  await idle(tab);
}
const errors = (tab) => tab.evaluate(() => window.qbxErrors);

// Screen pixels -> page points, from where the canvas is.
async function pointsOf(tab, pixels) {
  const box = await tab.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  return pixels.map(([x, y]) => ({ x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 350 }));
}

async function click(tab, x, y) {
  const [at] = await pointsOf(tab, [[x, y]]);
  await tab.click(at.x, at.y);
  await idle(tab);
}

async function clickElement(tab, selector) {
  const at = await tab.evaluate((name) => {
    const r = document.querySelector(name).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, selector);
  await tab.click(at.x, at.y);
}

async function type(tab, text) {
  for (const c of text) {
    await tab.press(c === ' ' ? 'Space' : c);
    await idle(tab);
  }
}

// The board's solving clicks, one every kFastMs without waiting for the game;
// returns the seconds until the game had played them all.
async function fastRun(tab, pixels) {
  const start = Date.now();
  await tab.clickRun(await pointsOf(tab, pixels), kFastMs);
  await idle(tab);
  return (Date.now() - start) / 1000;
}

module.exports = (engineName) => {
  const launch = engines[engineName];
  let server, url;
  const sockets = [];
  const bytes = () => sockets.reduce((sum, socket) => sum + socket.bytesWritten, 0);
  test.before(async () => {
    ({ server, url } = await startServer());
    server.on('connection', (socket) => sockets.push(socket));
  });
  test.after(() => server.close());

  test(`${engineName}: the menu is the runner's, pixel for pixel`, async () => {
    const browser = await launch();
    try {
      const tab = await browser.newTab();
      await open(tab, `${url}?time=${kWhen}`);
      const shown = await picture(tab);
      const { time_ms: at, Game } = await state(tab);
      assert.strictEqual(Game, 0);
      const run = runScript(`wait ${at}\n`, ['--time', kWhen, '--shot', 'menu.png']);
      assert.strictEqual(run.status, 0, run.stderr);
      assert.deepStrictEqual(shown, decodePng(path.join(run.dir, 'menu.png')));
      assert.strictEqual(await tab.evaluate(() => document.getElementById('screen').matches(':focus-visible')), false,
        'the canvas has the keys, with no ring before a key is pressed');
      const firstFrame = await tab.evaluate(() => Math.round(window.quibbex.firstFrameMs()));
      assert.deepStrictEqual(await errors(tab), []);
      await browser.close();
      console.log(`${engineName} ${browser.version}: first visit ${bytes()} bytes over the wire, first frame at ` +
        `${firstFrame} ms`);
    } finally {
      await browser.close().catch(() => {});
    }
  });

  test(`${engineName}: a fast run of clicks solves Slide 5, the name stays after a reload, the link replays ` +
    'to its end in a fresh browser', async () => {
    let link;
    const browser = await launch();
    try {
      const tab = await browser.newTab();
      await open(tab, `${url}?time=${kWhen}`);
      await click(tab, 160, 132);
      const clicks = slide5Clicks(await state(tab));
      const played = await fastRun(tab, clicks);
      await click(tab, 500, 335);   // Check
      const solved = await state(tab);
      assert.strictEqual(solved.Game, 1);
      assert.ok(solved.Bonus_time_min * 100 + solved.Bonus_time_sec < 9999, 'solved: a time to enter');
      await type(tab, 'Ada');
      await tab.press('Enter');
      await idle(tab);
      console.log(`${engineName}: Slide 5 solved by ${clicks.length} clicks sent ${kFastMs} ms apart, all played ` +
        `${played.toFixed(1)} s after the first`);
      // Lasting storage, asked for at the first best time: Firefox grants it
      // here (as a player may); WebKitGTK has no navigator.storage, so the
      // player is told, once, that the times may go.
      // The page asks as it stores the table, which a slow machine may not
      // have done yet as the name is taken: Firefox's grant is waited for.
      const persisted = async () => Boolean(navigator.storage && await navigator.storage.persisted());
      const lasting = engineName === 'firefox' ? await until(tab, persisted, 'lasting storage granted', 10000)
        : await tab.evaluate(persisted);
      assert.strictEqual(lasting, engineName === 'firefox', 'lasting storage');
      if (!lasting) await until(tab, () => /may clear the best times/.test(document.getElementById('message').textContent), 'told once');
      else assert.doesNotMatch(await message(tab), /may clear/);

      await tab.reload();
      await idle(tab);
      assert.strictEqual((await state(tab)).hi_score[0].names[0], 'Ada', 'kept after a reload');

      // The game played again up to the menu after the solve, then shared.
      await open(tab, `${url}?time=${kWhen}`);
      await click(tab, 160, 132);
      await fastRun(tab, slide5Clicks(await state(tab)));
      await click(tab, 500, 335);
      await type(tab, 'Bo');
      await tab.press('Enter');
      await idle(tab);
      await until(tab, () => !document.getElementById('share').hidden, 'Share this game');
      await clickElement(tab, '#share');
      await until(tab, () => /link/.test(document.getElementById('message').textContent), 'the share\'s words');
      link = await tab.evaluate(() => document.getElementById('share-link').value);
      assert.doesNotMatch(await message(tab), /may clear/, 'told once only');
      assert.match(await message(tab), /on the clipboard|shared/, 'the link reached the clipboard');
      assert.deepStrictEqual(await errors(tab), []);
    } finally {
      await browser.close();
    }

    const recording = recordingOf(link);
    const dir = freshDir('qbx-replay-');
    fs.writeFileSync(path.join(dir, 'game.qbx'), recording);
    const verified = spawnSync(runner, ['--verify', 'game.qbx', '--shot', 'end.png'], { cwd: dir, timeout: 60000 });
    assert.strictEqual(verified.status, 0, String(verified.stderr));
    assert.match(String(verified.stdout), /^game\.qbx: Slide 5 deal [0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4} solved in \d\d:\d\d, place \d+, name "Bo"\n$/);

    const viewer = await launch();
    try {
      const tab = await viewer.newTab();
      await tab.goto(link);
      await until(tab, () => window.quibbex && window.quibbex.frames().count > 0, 'the replay\'s first frame');
      // The deal's button comes in beside the replay's once the link is read, and moves them:
      // a click before then may land on "Play it yourself".
      await until(tab, () => document.querySelector('button.race') !== null, 'the link read');
      await clickElement(tab, '#replay-skip');
      await until(tab, () => window.quibbex && window.quibbex.replayOver(), 'the replay\'s end', 120000);
      await idle(tab);
      assert.deepStrictEqual(await picture(tab), decodePng(path.join(dir, 'end.png')), 'the runner\'s last picture');

      // The same game in the link's coding (which a game by mouse takes) replays the same.
      await tab.goto('about:blank');
      await tab.goto(`${url}#r=~${zlib.deflateRawSync(linkCode.code(recording)).toString('base64url')}`);
      await until(tab, () => window.quibbex && window.quibbex.frames().count > 0, 'the coded replay\'s first frame');
      await until(tab, () => document.querySelector('button.race') !== null, 'the coded link read');
      await clickElement(tab, '#replay-skip');
      await until(tab, () => window.quibbex && window.quibbex.replayOver(), 'the coded replay\'s end', 120000);
      await idle(tab);
      assert.deepStrictEqual(await picture(tab), decodePng(path.join(dir, 'end.png')), 'the coded link\'s last picture');
    } finally {
      await viewer.close();
    }
  });

  test(`${engineName}: the keys alone start Slide 5, solve it, enter a name and come back to the menu`, async () => {
    const browser = await launch();
    try {
      const tab = await browser.newTab();
      await open(tab, `${url}?time=${kWhen}`);
      const keys = keyboard(tab);
      await pressTarget(tab, keys, 'menu slide5');
      const dealt = await state(tab);
      assert.strictEqual(dealt.Game, 1);
      for (const [x, y] of slide5Clicks(dealt)) await pressTarget(tab, keys, await targetAt(tab, x, y));
      await pressTarget(tab, keys, 'slide5 check');
      const solved = await state(tab);
      assert.deepStrictEqual(solved.N, solved.S, 'solved');
      await type(tab, 'Kay');
      await tab.press('Enter');
      await idle(tab);
      const menu = await state(tab);
      assert.strictEqual(menu.Game, 0);
      assert.strictEqual(menu.hi_score[0].names[0], 'Kay');
      assert.strictEqual(menu.hi_score[0].times[0], solved.Bonus_time_min * 100 + solved.Bonus_time_sec);
      assert.deepStrictEqual(await errors(tab), []);
    } finally {
      await browser.close();
    }
  });

  // Ada's Equals 6, then Slide 5; Kim's answer to the later deal, raced by
  // the runner. Its page, with Ada's game beside it and alone, shows Kim's
  // time on that deal only and offers that deal alone.
  test(`${engineName}: an answer to a later puzzle shows the racer's time on the deal answered`, async () => {
    const ada = equal6ThenSlide5('Ada');
    const original = runIn(['--time', kWhen, '--record', 'ada.qbx', 'ada.txt'], { 'ada.txt': ada.script });
    const answered = runIn(['--race', 'ada.qbx', '--puzzle', 'slide5', '--record', 'kim.qbx', 'kim.txt'],
      { 'ada.qbx': fs.readFileSync(path.join(original.dir, 'ada.qbx')), 'kim.txt': ada.solve + nameScript('Kim') });
    const lines = runIn(['--verify', 'ada.qbx', 'kim.qbx'], {
      'ada.qbx': fs.readFileSync(path.join(original.dir, 'ada.qbx')),
      'kim.qbx': fs.readFileSync(path.join(answered.dir, 'kim.qbx')),
    }).out;
    const [, deal, adaTime, kimTime] =
      lines.match(/; (Slide 5 deal \S+) solved in (\d\d:\d\d).*\nkim\.qbx: Slide 5 deal \S+ solved in (\d\d:\d\d)/);
    const link = (dir, name) => runIn(['--link', name], { [name]: fs.readFileSync(path.join(dir, name)) }).out.trim();
    const answer = `${url}${link(answered.dir, 'kim.qbx')}`;
    const pages = [
      [`${answer}&vs=${link(original.dir, 'ada.qbx').slice(3)}`, `Kim: ${kimTime} · Ada: ${adaTime} · ${deal}`],
      [answer, `Kim: ${kimTime} · They: not in this link · ${deal}`],
    ];
    for (const [opened, shown] of pages) {
      const browser = await launch();
      try {
        const tab = await browser.newTab();
        await tab.goto(opened);
        await until(tab, () => /·/.test(document.getElementById('race-result').textContent), 'the answer\'s line', 60000);
        assert.strictEqual(await tab.evaluate(() => document.getElementById('race-result').textContent), shown);
        const offered = await tab.evaluate(() => [...document.querySelectorAll('button.race')].map((b) => b.textContent));
        assert.deepStrictEqual(offered, ['Play this deal: Slide 5']);
      } finally {
        await browser.close();
      }
    }
  });

  // Ada's day's Slide 5, kept after a reload and shared; the link in a
  // fresh browser offers the deal first, and once Kim has played it shows
  // both times.
  test(`${engineName}: today's deal solved, kept after a reload, shared, and its link played first, then both times`,
    async () => {
    const today = '?time=2027-01-04T10:20:30';
    const rowText = (tab) => tab.evaluate(() => document.getElementById('days-rows').innerText);
    const playSlide5 = async (tab, selector, name) => {
      await clickElement(tab, selector);
      await idle(tab);
      const dealt = await state(tab);
      await fastRun(tab, slide5Clicks(dealt));
      await click(tab, 500, 335);
      const solved = await state(tab);
      await type(tab, name);
      await tab.press('Enter');
      await idle(tab);
      const clock = (value) => String(value).padStart(2, '0');
      return { code: dealt.deals[0][1], time: `${clock(solved.Bonus_time_min)}:${clock(solved.Bonus_time_sec)}` };
    };
    let ada, link;
    const browser = await launch();
    try {
      const tab = await browser.newTab();
      await open(tab, `${url}${today}`);
      await until(tab, () => !document.getElementById('days').hidden, 'Today\'s deals');
      ada = await playSlide5(tab, '#days button.day[data-puzzle="slide5"]', 'Ada');
      await tab.evaluate(() => window.quibbex.stored());
      await open(tab, `${url}${today}`);   // a later visit
      await until(tab, () => /deal/.test(document.getElementById('days-rows').innerText), 'the day\'s result');
      assert.match(await rowText(tab), new RegExp(`^Slide 5 deal ${ada.code}: You ${ada.time}`));
      assert.strictEqual(await tab.evaluate(() => document.querySelectorAll('#days button.day:not(.practice)').length), 2);
      await clickElement(tab, '#day-share');
      link = await until(tab, () => {
        const lines = document.getElementById('day-share-text').value.split('\n');
        return lines.at(-1).includes('#day=') && lines;
      }, 'the shared text');
      assert.strictEqual(link[1], `Slide 5: ${ada.time}`);
      link = link.at(-1);
      assert.deepStrictEqual(await errors(tab), []);
    } finally {
      await browser.close();
    }

    const viewer = await launch();
    try {
      const tab = await viewer.newTab();
      await open(tab, link.replace('/#', `/${today}#`));
      await until(tab, () => document.querySelector('#day-link button.day-first') !== null, 'Play this deal first', 60000);
      assert.doesNotMatch(await tab.evaluate(() => document.getElementById('bar').innerText), /Ada/);
      const kim = await playSlide5(tab, '#day-link button.day-first', 'Kim');
      assert.strictEqual(kim.code, ada.code, 'the date\'s deal');
      const line = await until(tab, () => {
        const shown = document.querySelector('#day-link .day-result');
        return shown && shown.textContent;
      }, 'both times');
      assert.strictEqual(line, `You ${kim.time} · Ada ${ada.time} · Slide 5 deal ${ada.code}`);
      assert.deepStrictEqual(await errors(tab), []);
    } finally {
      await viewer.close();
    }
  });

  test(`${engineName}: two tabs: one plays, the other waits, Play here moves the game`, async () => {
    const browser = await launch();
    try {
      const a = await browser.newTab();
      await open(a, `${url}?time=${kWhen}`);
      const b = await browser.newTab();
      await b.goto(`${url}?time=${kWhen}`);
      await until(b, () => /open in another tab/.test(document.getElementById('message').textContent), 'B waits');
      await clickElement(b, '#message button');   // Play here
      await idle(b);
      assert.strictEqual((await state(b)).Game, 0);
      await a.front();
      await until(a, () => /open in another tab/.test(document.getElementById('message').textContent), 'A waits');
      assert.strictEqual(await a.evaluate(() => window.quibbex.playing()), false);
    } finally {
      await browser.close();
    }
  });

  test(`${engineName}: with the server gone, a reload plays from the worker's copy`, async () => {
    const own = await startServer();
    const browser = await launch();
    try {
      const tab = await browser.newTab();
      await open(tab, `${own.url}?time=${kWhen}`);
      await until(tab, async () => Boolean(await navigator.serviceWorker.getRegistration()), 'the worker');
      await tab.evaluate(async () => { await navigator.serviceWorker.ready; });
      own.server.close();
      own.server.closeAllConnections();
      await tab.reload();
      await idle(tab);
      await click(tab, 160, 132);
      assert.strictEqual((await state(tab)).Game, 1);
    } finally {
      await browser.close();
      own.server.close();
    }
  });
};
