// web_figures.js: the browser version's figures (see bench/web).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { reach, keyboard } = require('../tests/web/keys_support.js');
const { kWhen, site, startServer, launch, openGame, idle, state, click, pagePoint, slide5Clicks } =
  require('../tests/web/support.js');

const runs = Number(process.env.RUNS || 5);
const idleSeconds = Number(process.env.SECONDS_IDLE || 10);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const settle = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Main-thread busy time (DevTools' TaskDuration) over `seconds`, as a share.
async function busyShare(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await task(), resumesBefore = await page.evaluate(() => window.quibbex ? window.quibbex.resumes() : 0);
  const start = Date.now();
  await settle(seconds * 1000);
  const busy = await task() - before, elapsed = (Date.now() - start) / 1000;
  const resumes = await page.evaluate(() => window.quibbex ? window.quibbex.resumes() : 0) - resumesBefore;
  await cdp.detach();
  return { busy: busy / elapsed, wakeups: resumes / elapsed };
}

// What a first visit (a new profile) and a return visit (the same profile,
// a new browser process) cost over the wire, counted at the server: requests
// and bytes sent, headers included. The first visit waits until the page is
// kept for offline play; each waits a second more for anything late.
async function wireVisits(serveModule, root) {
  const server = await require(serveModule).serve(root);
  const url = `http://localhost:${server.address().port}/`;
  const sockets = new Set();
  let requests = 0;
  let log = [];   // each answer: what was asked, its status and bytes, headers included
  server.on('connection', (socket) => sockets.add(socket));
  server.on('request', (request, response) => {
    ++requests;
    const start = request.socket.bytesWritten;
    response.on('finish', () => log.push({ name: request.url, status: response.statusCode,
      bytes: request.socket.bytesWritten - start }));
  });
  const sent = () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
  const visit = async (profile) => {
    const before = { bytes: sent(), requests };
    log = [];
    const browser = await launch(profile);
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    // The page and what it asked for before its first frame.
    const beforeFrame = 1 + await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((entry) => entry.startTime < window.quibbex.firstFrameMs()).length);
    const offlineAfterMs = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const ready = performance.getEntriesByName('quibbex-offline-ready')[0];
      return ready ? ready.startTime - window.quibbex.firstFrameMs() : null;
    });
    await browser.close();
    return { bytes: sent() - before.bytes, requests: requests - before.requests, offlineAfterMs, profile: browser.profile,
      log, beforeFrame };
  };
  const first = await visit(undefined);
  const again = await visit(first.profile);
  server.close();
  return { first, again };
}

// A first visit, answer by answer, headers included.
function breakdown(visit, title) {
  console.log(`${title}: ${(visit.bytes / 1000).toFixed(1)} kB in ${visit.requests} requests, ` +
    `${visit.beforeFrame} before the first frame`);
  for (const entry of visit.log)
    console.log(`  ${(entry.bytes / 1000).toFixed(1).padStart(6)} kB ${entry.status} ${entry.name}`);
}

const stillCanvas = `<!DOCTYPE html><body style="margin:0;background:#000">
<canvas id="c" width="640" height="350" style="width:960px;height:720px;image-rendering:pixelated"></canvas>
<script>const g = document.getElementById('c').getContext('2d'); g.fillStyle = '#0000aa'; g.fillRect(0, 0, 640, 350);</script>`;

// The Slide 5 arrows on a phone (Chromium's phone emulation, 3 device pixels
// a CSS pixel), upright and sideways: the box in which a press takes an arrow,
// found by moving the pointer out from its centre until the game no longer
// sees the arrow under it (the state's buttons_at_pointer), in CSS pixels and
// in millimetres at a phone's 0.166 mm a CSS pixel; and the share of taps
// aimed at its centre that land outside it, with a finger's scatter of 1.7 mm
// (a normal spread on each axis).
const kMmPerCssPixel = 0.166, kScatterMm = 1.7;
function erf(x) {   // Abramowitz and Stegun 7.1.26, within 1.5e-7
  const t = 1 / (1 + 0.3275911 * Math.abs(x));
  const y = 1 - (((((1.061405429 * t - 1.453152027) * t) + 1.421413741) * t - 0.284496736) * t + 0.254829592) * t *
    Math.exp(-x * x);
  return x < 0 ? -y : y;
}
async function arrowSizes() {
  const { server, url } = await startServer();
  const found = [];
  for (const [how, width, height] of [['upright', 390, 844], ['sideways', 844, 390]]) {
    const browser = await launch(undefined, { viewport: { width, height }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    try {
      const page = await openGame(browser, `${url}?time=${kWhen}`);
      await click(page, 160, 132);
      const box = await page.locator('#screen').boundingBox();
      // A row's left arrow and a column's up arrow.
      for (const [x0, y0] of [[160, 105], [240, 45]]) {
        const under = async (x, y) => {
          await page.mouse.move(box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 350);
          await idle(page);
          return JSON.stringify((await state(page)).buttons_at_pointer);
        };
        const arrow = await under(x0, y0);
        const reach = async (dx, dy) => {
          let n = 0;
          while (n < 80 && await under(x0 + (n + 1) * dx, y0 + (n + 1) * dy) === arrow) ++n;
          return n;
        };
        const w = (await reach(-1, 0)) + (await reach(1, 0)) + 1, h = (await reach(0, -1)) + (await reach(0, 1)) + 1;
        const cssW = w * box.width / 640, cssH = h * box.height / 350;
        const sigma = kScatterMm * Math.SQRT2;
        const inside = erf(cssW * kMmPerCssPixel / 2 / sigma) * erf(cssH * kMmPerCssPixel / 2 / sigma);
        found.push([`Slide 5 arrow at (${x0}, ${y0}), ${how} ${width}x${height}`,
          `${w}x${h} game px, ${cssW.toFixed(0)}x${cssH.toFixed(0)} CSS px, ` +
          `${(cssW * kMmPerCssPixel).toFixed(1)}x${(cssH * kMmPerCssPixel).toFixed(1)} mm, ` +
          `${(100 * (1 - inside)).toFixed(0)} % of taps outside`]);
      }
    } finally {
      await browser.close();
    }
  }
  server.close();
  return found;
}

async function main() {
  if (process.env.ARROWS_ONLY) {
    for (const [name, value] of await arrowSizes()) console.log(`  ${name.padEnd(52)} ${value}`);
    return;
  }
  if (process.env.WIRE_ONLY) {
    const visits = await wireVisits('../web/serve.js', site);
    breakdown(visits.first, 'first visit');
    console.log(`return visit: ${(visits.again.bytes / 1000).toFixed(1)} kB in ${visits.again.requests} requests`);
    if (process.env.BEFORE) {
      const before = await wireVisits(path.resolve(process.env.BEFORE, 'web/serve.js'),
        path.resolve(process.env.BEFORE, 'build-web/site'));
      breakdown(before.first, 'before: first visit');
      console.log(`before: return visit: ${(before.again.bytes / 1000).toFixed(1)} kB in ${before.again.requests} requests`);
    }
    return;
  }
  const { server, url } = await startServer();
  const results = { idle: [], still: [], wakeups: [], puzzle: [], puzzleWakeups: [], firstFrame: [], clickToFrame: [],
    keyToFrame: [] };

  for (let run = 0; run < runs; ++run) {
    const browser = await launch();
    try {
      const page = await openGame(browser, `${url}?time=${kWhen}`);
      results.firstFrame.push(await page.evaluate(() => window.quibbex.firstFrameMs()));
      await settle(500);
      const menu = await busyShare(page, idleSeconds);
      results.idle.push(menu.busy);
      results.wakeups.push(menu.wakeups);

      await click(page, 160, 132);
      const puzzle = await busyShare(page, idleSeconds);
      results.puzzle.push(puzzle.busy);
      results.puzzleWakeups.push(puzzle.wakeups);

      // A press on an arrow to the frame that shows the row moved.
      const [[x, y]] = slide5Clicks(await state(page));
      const at = await pagePoint(page, x, y);
      await page.mouse.move(at.x, at.y);
      await idle(page);
      const delays = await page.evaluate(async ({ px, py }) => {
        const canvas = document.getElementById('screen');
        const found = [];
        for (let i = 0; i < 5; ++i) {
          const frames = window.quibbex.frames().count;
          const down = new PointerEvent('pointerdown', { clientX: px, clientY: py, buttons: 1, bubbles: true, pointerId: 1 });
          const pressed = performance.now();
          canvas.dispatchEvent(down);
          while (window.quibbex.frames().count === frames) await new Promise((r) => requestAnimationFrame(r));
          found.push(window.quibbex.frames().lastMs - pressed);
          canvas.dispatchEvent(new PointerEvent('pointerup', { clientX: px, clientY: py, buttons: 0, bubbles: true, pointerId: 1 }));
          await window.quibbex.idle();
        }
        return found;
      }, { px: at.x, py: at.y });
      results.clickToFrame.push(median(delays));

      // Enter on an arrow the keyboard pointer has in focus, to the frame
      // that shows the row moved: the keydown as the browser hands it over.
      await reach(page, 'slide5 row 1 left', keyboard(page).step);
      results.keyToFrame.push(median(await page.evaluate(async () => {
        const found = [];
        for (let i = 0; i < 5; ++i) {
          const frames = window.quibbex.frames().count;
          const pressed = performance.now();
          window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', code: 'Enter', bubbles: true, cancelable: true }));
          while (window.quibbex.frames().count === frames) await new Promise((r) => requestAnimationFrame(r));
          found.push(window.quibbex.frames().lastMs - pressed);
          await window.quibbex.idle();
        }
        return found;
      })));

      const still = await browser.newPage();
      await still.setContent(stillCanvas);
      await settle(500);
      results.still.push((await busyShare(still, idleSeconds)).busy);
    } finally {
      await browser.close();
    }
  }
  server.close();

  // What the page's files compress to, the figure given before the wire was counted.
  const files = fs.readdirSync(site).filter((name) => !/\.(gz|br)$/.test(name) && name !== '404.html');
  let raw = 0, gzipped = 0;
  for (const file of files) {
    const body = fs.readFileSync(path.join(site, file));
    raw += body.length;
    gzipped += zlib.gzipSync(body, { level: 9 }).length;
  }

  const wire = [];
  for (let run = 0; run < runs; ++run) wire.push(await wireVisits('../web/serve.js', site));
  // BEFORE=DIR: the same visits to another checkout's built page, served by its own server.
  const before = process.env.BEFORE ? await wireVisits(path.resolve(process.env.BEFORE, 'web/serve.js'),
    path.resolve(process.env.BEFORE, 'build-web/site')) : null;
  breakdown(wire[wire.length - 1].first, 'first visit');
  if (before) breakdown(before.first, 'before: first visit');
  const visitText = (visits, which) => {
    const pick = (key) => median(visits.map((v) => v[which][key]));
    return `${(pick('bytes') / 1000).toFixed(1)} kB in ${pick('requests')} requests`;
  };

  const pct = (v) => `${(100 * v).toFixed(2)} %`;
  const rows = [
    ['idle menu, main thread busy', pct(median(results.idle))],
    ['still canvas page, main thread busy', pct(median(results.still))],
    ['idle menu, wake-ups of the game a second', median(results.wakeups).toFixed(1)],
    ['Slide 5 with the clock running, main thread busy', pct(median(results.puzzle))],
    ['Slide 5 with the clock running, wake-ups a second', median(results.puzzleWakeups).toFixed(1)],
    ['first visit over the wire, until kept offline', visitText(wire, 'first')],
    ['return visit over the wire', visitText(wire, 'again')],
    ...(before ? [['  before: first visit over the wire', visitText([before], 'first')],
      ['  before: return visit over the wire', visitText([before], 'again')]] : []),
    ['the page\'s files, gzip -9 each', `${(gzipped / 1024).toFixed(1)} KiB (${(raw / 1024).toFixed(0)} KiB raw)`],
    ['first frame to kept for offline play',
      `${median(wire.map((v) => v.first.offlineAfterMs ?? NaN)).toFixed(0)} ms`],
    ['navigation to the first frame (the splash)', `${median(results.firstFrame).toFixed(0)} ms`],
    ['press to the frame that shows it', `${median(results.clickToFrame).toFixed(1)} ms`],
    ['Enter on the keyboard pointer\'s arrow to the frame', `${median(results.keyToFrame).toFixed(1)} ms`],
  ];
  rows.push(...await arrowSizes());
  console.log(`Quibbex II in Chromium, ${runs} runs of ${idleSeconds} s each, medians`);
  for (const [name, value] of rows) console.log(`  ${name.padEnd(52)} ${value}`);
}

main().catch((error) => { console.error(error); process.exit(1); });
