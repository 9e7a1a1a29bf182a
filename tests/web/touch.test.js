// touch.test.js: the game on a phone. A best time solved by taps and named
// through a soft keyboard, upright and sideways, kept after a reload; taps
// landing on their game pixel at phone, tablet and desktop sizes; the bar
// beside the picture where that shows it larger; "Sharp pixels", remembered
// for each orientation.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { kWhen, startServer, launch, openGame, idle, state, pagePoint, click, picture, slide5Clicks } =
  require('./support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

const phone = (width, height, deviceScaleFactor = 3) =>
  ({ viewport: { width, height }, deviceScaleFactor, isMobile: true, hasTouch: true });

async function tap(page, x, y) {
  const at = await pagePoint(page, x, y);
  await page.touchscreen.tap(at.x, at.y);
  await idle(page);
}

// Which of the twelve places of the name field show a typed character: light
// magenta in the 8x8 cell centred at (272 + 9 i, 105).
function typedPlaces(shot) {
  const places = [];
  for (let i = 0; i < 12; ++i) {
    let lit = false;
    for (let y = 101; y <= 108; ++y)
      for (let x = 268 + 9 * i; x <= 275 + 9 * i; ++x) {
        const at = (y * 640 + x) * 4;
        if (shot.rgba[at] === 0xFF && shot.rgba[at + 1] === 0x55 && shot.rgba[at + 2] === 0xFF) lit = true;
      }
    places.push(lit);
  }
  return places;
}

async function typedCount(page) {
  const places = typedPlaces(await picture(page));
  const count = places.indexOf(false) < 0 ? 12 : places.indexOf(false);
  assert.ok(places.slice(count).every((lit) => !lit), `a gap in the name: ${places}`);
  return count;
}

// Slide 5 solved by taps, up to "Please enter your name:"; returns the time.
async function solveByTaps(page) {
  await tap(page, 160, 132);
  const dealt = await state(page);
  assert.strictEqual(dealt.Game, 1);
  for (const [x, y] of slide5Clicks(dealt)) await tap(page, x, y);
  await tap(page, 500, 335);   // Check
  const solved = await state(page);
  return solved.Bonus_time_min * 100 + solved.Bonus_time_sec;
}

const focused = (page) => page.evaluate(() => {
  const element = document.activeElement;
  return { id: element.id, editable: element.isContentEditable || element.tagName === 'INPUT' };
});

// What an Android keyboard sends for a character: a keydown that names no
// key, then the text.
async function androidCharacter(cdp, text) {
  const key = { key: 'Unidentified', code: '', windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 };
  await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...key });
  await cdp.send('Input.insertText', { text });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
}

async function nameIsKept(page, name, time) {
  const played = await state(page);
  assert.strictEqual(played.Game, 0);
  assert.strictEqual(played.hi_score[0].names[0], name);
  assert.strictEqual(played.hi_score[0].times[0], time);
  assert.notStrictEqual((await focused(page)).id, 'key-field', 'the keyboard goes away');
  assert.ok(!(await page.isVisible('#done')));
  await page.reload();
  await idle(page);
  assert.deepStrictEqual((await state(page)).hi_score, played.hi_score, 'after a reload');
}

test('upright: a best time solved by taps is named through the soft keyboard and kept', async () => {
  const browser = await launch(undefined, phone(390, 844));
  try {
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    const time = await solveByTaps(page);
    assert.ok(await page.isVisible('#done'), '"Done" beside the picture');
    assert.strictEqual((await focused(page)).editable, false);

    await tap(page, 320, 105);
    assert.deepStrictEqual(await focused(page), { id: 'key-field', editable: true });
    assert.strictEqual(await page.getAttribute('#key-field', 'aria-hidden'), 'false', 'heard while a name is asked for');
    const field = await page.evaluate(() => {
      const input = document.getElementById('key-field');
      return { attributes: ['autocomplete', 'autocorrect', 'autocapitalize', 'spellcheck'].map((a) => input.getAttribute(a)),
        fontSize: parseFloat(getComputedStyle(input).fontSize) };
    });
    assert.deepStrictEqual(field.attributes, ['off', 'off', 'off', 'false']);
    assert.ok(field.fontSize >= 16, `${field.fontSize} px`);

    await page.keyboard.insertText('Ada');   // as a soft keyboard gives text: CDP Input.insertText
    await idle(page);
    assert.strictEqual(await typedCount(page), 3);
    await page.keyboard.press('Enter');      // the keyboard's own Enter
    await idle(page);
    await nameIsKept(page, 'Ada', time);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('sideways: an Android keyboard, its composing and deleting, a physical key and "Done" each act once', async () => {
  const browser = await launch(undefined, phone(844, 390));
  try {
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    const time = await solveByTaps(page);
    await tap(page, 320, 105);
    assert.strictEqual((await focused(page)).id, 'key-field');
    const cdp = await page.context().newCDPSession(page);
    const typing = [
      ['an Android character', () => androidCharacter(cdp, 'B'), 1],
      ['a physical key', () => page.keyboard.press('o'), 2],
      ['a word being composed', () => cdp.send('Input.imeSetComposition', { text: 'b', selectionStart: 1, selectionEnd: 1 }), 3],
      ['... and committed', () => cdp.send('Input.insertText', { text: 'b' }), 3],
      ['"{", which the game takes as erase', () => androidCharacter(cdp, '{'), 2],
      ['an Android character again', () => androidCharacter(cdp, 'b'), 3],
      ['the field\'s own delete', () => page.evaluate(() => document.execCommand('delete')), 2],
      ['and a character once more', () => androidCharacter(cdp, 'b'), 3],
    ];
    for (const [what, give, count] of typing) {
      await give();
      await idle(page);
      assert.strictEqual(await typedCount(page), count, what);
    }
    await page.tap('#done');
    await idle(page);
    await nameIsKept(page, 'Bob', time);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('taps and clicks land on their game pixel at every size, the last row included; the bar never covers the picture', async () => {
  const sizes = [
    ['phone upright', phone(390, 844), { beside: false, turn: true }],
    ['phone sideways', phone(844, 390), { beside: true, turn: false }],
    ['tablet upright', phone(820, 1180, 2), { beside: false, turn: true }],
    ['desktop', { viewport: { width: 1366, height: 768 } }, { beside: true, turn: false }],
    // The bar below, the picture as tall as the room, whose height is fractional.
    ['desktop at 150 %', { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1.5 }, { beside: false, turn: false }],
  ];
  const points = [[0, 0], [639, 0], [0, 349], [639, 349], [320, 349], [320, 175]];
  for (const [what, options, expected] of sizes) {
    const browser = await launch(undefined, options);
    try {
      const page = await openGame(browser, `${url}?time=${kWhen}`);
      const boxes = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
        return { canvas: box('screen'), bar: box('bar'), stage: box('stage'),
          turn: getComputedStyle(document.getElementById('turn')).display !== 'none' };
      });
      const { canvas, bar, stage } = boxes;
      assert.ok(canvas.left >= stage.left && canvas.right <= stage.right && canvas.top >= stage.top &&
        canvas.bottom <= stage.bottom, `${what}: the canvas inside its room`);
      assert.strictEqual(bar.left >= canvas.right, expected.beside, `${what}: the bar beside`);
      if (!expected.beside) assert.ok(bar.top >= canvas.bottom, `${what}: the bar below`);
      assert.strictEqual(boxes.turn, expected.turn, `${what}: the hint to turn`);

      const press = options.hasTouch ? tap : click;
      await press(page, 160, 132);   // Slide 5, where a press off the buttons only moves the pointer
      assert.strictEqual((await state(page)).Game, 1);
      await page.evaluate(() => document.addEventListener('pointerdown', (event) => { window.tapped = event.target.id; },
        true));
      for (const [x, y] of points) {
        await press(page, x, y);
        assert.strictEqual(await page.evaluate(() => window.tapped), 'screen', `${what}: (${x}, ${y}) is on the canvas`);
        const { mse_xin, mse_yin } = await state(page);
        assert.deepStrictEqual([mse_xin, mse_yin], [x, y], `${what}: a press on (${x}, ${y})`);
      }
      assert.deepStrictEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }
});

test('"Sharp pixels" shows whole multiples only, and is remembered', async () => {
  const sizes = [
    ['desktop', { viewport: { width: 1366, height: 768 } }, [1280, 700]],
    ['phone sideways', phone(844, 390), [1280, 1050]],
  ];
  for (const [what, options, sharpSize] of sizes) {
    const browser = await launch(undefined, options);
    try {
      const page = await openGame(browser, `${url}?time=${kWhen}`);
      const shown = () => page.evaluate(() => {
        const canvas = document.getElementById('screen'), box = canvas.getBoundingClientRect();
        return { backing: [canvas.width, canvas.height], device: [box.width, box.height].map((v) => v * devicePixelRatio),
          crisp: canvas.classList.contains('crisp'), pressed: document.getElementById('sharp').getAttribute('aria-pressed') };
      });
      const smooth = await shown();
      assert.deepStrictEqual([smooth.crisp, smooth.pressed], [false, 'false'], what);

      await page.click('#sharp');
      for (const when of ['pressed', 'after a reload']) {
        const sharp = await shown();
        assert.deepStrictEqual(sharp.backing, sharpSize, `${what}, ${when}`);
        assert.deepStrictEqual(sharp.device.map(Math.round), sharpSize, `${what}, ${when}: one device pixel each`);
        assert.deepStrictEqual([sharp.crisp, sharp.pressed], [true, 'true']);
        await page.reload();
        await idle(page);
      }
      await page.click('#sharp');
      await page.reload();
      await idle(page);
      assert.deepStrictEqual(await shown(), smooth, `${what}: smooth again, and remembered`);
    } finally {
      await browser.close();
    }
  }
});

test('"Sharp pixels" chosen sideways stays sideways: upright the phone shows the smooth picture', async () => {
  const browser = await launch(undefined, phone(844, 390));
  try {
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    const shown = () => page.evaluate(() => ({ width: Math.round(document.getElementById('screen').getBoundingClientRect().width),
      pressed: document.getElementById('sharp').getAttribute('aria-pressed') }));
    await page.tap('#sharp');
    assert.deepStrictEqual(await shown(), { width: 427, pressed: 'true' }, 'sideways, sharp');
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForFunction(() => document.getElementById('sharp').getAttribute('aria-pressed') === 'false',
      null, { timeout: 5000 });
    assert.deepStrictEqual(await shown(), { width: 390, pressed: 'false' }, 'upright, the smooth picture across the width');
    await page.reload();
    await idle(page);
    assert.deepStrictEqual(await shown(), { width: 390, pressed: 'false' }, 'upright after a reload');
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => document.getElementById('sharp').getAttribute('aria-pressed') === 'true',
      null, { timeout: 5000 });
    assert.deepStrictEqual(await shown(), { width: 427, pressed: 'true' }, 'sideways again, sharp');
  } finally {
    await browser.close();
  }
});
