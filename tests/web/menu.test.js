// menu.test.js: the game in Chromium as the runner has it: the menu's
// picture pixel for pixel, a puzzle started and given up by clicks, keys
// reaching the game without moving the page, Tab leaving the canvas, and a
// touch tap.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { kWhen, startServer, launch, openGame, idle, state, click, picture, runScript, decodePng, pagePoint } =
  require('./support.js');

let server, url, browser;
test.before(async () => {
  ({ server, url } = await startServer());
  browser = await launch();
});
test.after(async () => {
  await browser.close();
  server.close();
});

// Colour 15 pixels where "CORRECT !!" and "Click to continue..." are centred.
function messagePixels(shot) {
  let count = 0;
  for (let y = 304; y <= 314; ++y)
    for (let x = 240; x <= 400; ++x) {
      const i = (y * 640 + x) * 4;
      if (shot.rgba[i] === 255 && shot.rgba[i + 1] === 255 && shot.rgba[i + 2] === 255) ++count;
    }
  return count;
}

test('the menu on the canvas is the runner\'s menu, pixel for pixel', async () => {
  const page = await openGame(browser, `${url}?time=${kWhen}`);
  const shown = await picture(page);
  const { time_ms: at, Game } = await state(page);
  assert.strictEqual(Game, 0);
  const run = runScript(`wait ${at}\n`, ['--time', kWhen, '--shot', 'menu.png']);
  assert.strictEqual(run.status, 0, run.stderr);
  const expected = decodePng(path.join(run.dir, 'menu.png'));
  assert.deepStrictEqual([shown.width, shown.height], [expected.width, expected.height]);
  let differing = 0;
  for (let i = 0; i < shown.rgba.length; i += 4)
    if (shown.rgba.readUInt32BE(i) !== expected.rgba.readUInt32BE(i)) ++differing;
  assert.strictEqual(differing, 0, `${differing} pixels differ`);
  assert.deepStrictEqual(page.errors, []);
});

test('a click starts Slide 5, Quit gives it up, a click goes back to the menu', async () => {
  const page = await openGame(browser, `${url}?time=${kWhen}`);
  await click(page, 160, 132);
  assert.strictEqual((await state(page)).Game, 1);
  await click(page, 590, 335);
  assert.ok(messagePixels(await picture(page)) > 20, 'Click to continue...');
  assert.strictEqual((await state(page)).Game, 1);
  await click(page, 320, 200);
  assert.strictEqual((await state(page)).Game, 0);
});

test('Space opens the Equal 6 calculator, digits type into it, the page stays put', async () => {
  const page = await openGame(browser, `${url}?time=${kWhen}`);
  // Room to scroll, so a key left to the page would move it.
  await page.evaluate(() => {
    document.body.style.cssText = 'height: auto; overflow: visible';
    document.getElementById('stage').style.height = '700px';
    document.body.append(Object.assign(document.createElement('div'), { style: 'height: 5000px' }));
  });
  assert.ok(await page.evaluate(() => document.documentElement.scrollHeight > 2 * innerHeight));
  await click(page, 320, 132);
  assert.strictEqual((await state(page)).Game, 2);
  for (const key of ['Space', '4', '2']) {
    await page.keyboard.press(key);
    await idle(page);
  }
  assert.strictEqual((await state(page)).entry, 420, 'the calculator shows 42.0');
  for (const key of ['Space', 'ArrowDown', 'PageDown', 'End']) await page.keyboard.press(key);
  await idle(page);
  assert.strictEqual(await page.evaluate(() => window.scrollY), 0);
  await page.keyboard.press('Escape');
  await idle(page);
  assert.strictEqual((await state(page)).Game, 2);
});

test('Tab leaves the canvas for the buttons and Shift+Tab comes back, with a ring for keys only, and a label', async () => {
  const page = await openGame(browser, `${url}?time=${kWhen}`);
  const focused = () => page.evaluate(() => document.activeElement.id);
  assert.strictEqual(await focused(), 'screen');
  const ringAtLoad = () => page.evaluate(() => document.getElementById('screen').matches(':focus-visible'));
  assert.strictEqual(await ringAtLoad(), false, 'no ring before a key');
  await click(page, 10, 10);
  assert.strictEqual(await ringAtLoad(), false, 'no ring after a click');
  assert.match(await page.getAttribute('#screen', 'aria-label'), /Quibbex II.*mouse.*Tab/);
  await click(page, 320, 132);   // Equal 6, which reads keys
  assert.strictEqual((await state(page)).Game, 2);
  await page.keyboard.press('Tab');
  assert.strictEqual(await focused(), 'download');
  await page.keyboard.press('Tab');
  assert.strictEqual(await focused(), 'load');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  assert.strictEqual(await focused(), 'screen');
  const ring = await page.evaluate(() => {
    const canvas = document.getElementById('screen'), style = getComputedStyle(canvas);
    return { visible: canvas.matches(':focus-visible'), style: style.outlineStyle, width: parseFloat(style.outlineWidth),
      offset: parseFloat(style.outlineOffset) };
  });
  assert.deepStrictEqual([ring.visible, ring.style], [true, 'solid']);
  // Drawn inside the canvas, so a picture that fills its room shows the ring whole.
  assert.ok(ring.width >= 2 && ring.offset <= -ring.width, JSON.stringify(ring));
  await idle(page);
  const after = await state(page);
  assert.strictEqual(after.Game, 2, 'Tab did not reach the game');
  assert.strictEqual(after.entry, 0);
  for (const key of ['Space', '4']) {
    await page.keyboard.press(key);
    await idle(page);
  }
  assert.strictEqual((await state(page)).entry, 40, 'keys reach the game again');
});

test('a touch tap on a menu button presses it', async () => {
  const context = await launch(undefined, { hasTouch: true, isMobile: true, viewport: { width: 412, height: 700 } });
  try {
    const page = await openGame(context, `${url}?time=${kWhen}`);
    const at = await pagePoint(page, 160, 132);
    await page.touchscreen.tap(at.x, at.y);
    await idle(page);
    assert.strictEqual((await state(page)).Game, 1);
  } finally {
    await context.close();
  }
});

test('the menu\'s Quit leaves the farewell on the canvas, and Play again starts anew', async () => {
  const page = await openGame(browser, `${url}?time=${kWhen}`);
  await click(page, 574, 333);
  assert.ok(await page.evaluate(() => window.quibbex.ended()));
  const farewell = await picture(page);
  assert.deepStrictEqual([farewell.width, farewell.height], [640, 400], 'the text console');
  // Where the best times are, as a browser has them: rows 11 and 12 from column 34.
  const place = await page.evaluate(() => [10, 11].map((row) => window.quibbex.textRow(row).slice(33, 79).trimEnd()));
  assert.deepStrictEqual(place, ['in this browser\'s storage', 'for this site']);
  assert.ok(await page.isVisible('#play-again'));
  assert.match(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).cursor), /default|auto/);

  await page.click('#play-again');
  await idle(page);
  assert.strictEqual((await state(page)).Game, 0);
  assert.strictEqual((await picture(page)).height, 350);
  assert.ok(!(await page.isVisible('#play-again')));
  await click(page, 160, 132);
  assert.strictEqual((await state(page)).Game, 1, 'the new game takes clicks');
});

// WCAG's contrast of two CSS colours "rgb(r, g, b)".
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, b] = css.match(/\d+/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

test('the buttons\' words read at WCAG AA contrast, pressed too; the phone\'s key field is silent until wanted', async () => {
  const page = await openGame(browser, `${url}?time=${kWhen}`);
  const colours = await page.evaluate(() => {
    document.getElementById('sharp').setAttribute('aria-pressed', 'true');
    document.getElementById('done').hidden = false;
    const of = (id) => { const style = getComputedStyle(document.getElementById(id)); return [id, style.color, style.backgroundColor]; };
    const shown = ['download', 'sharp', 'done'].map(of);
    document.getElementById('sharp').setAttribute('aria-pressed', 'false');
    document.getElementById('done').hidden = true;
    return shown;
  });
  for (const [id, fore, back] of colours) assert.ok(contrast(fore, back) >= 4.5, `${id}: ${fore} on ${back}`);
  assert.strictEqual(await page.getAttribute('#key-field', 'aria-hidden'), 'true', 'hidden from screen readers');
});
