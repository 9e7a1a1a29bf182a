// keys.test.js: the page played with no mouse. Slide 5 from the menu to a
// best time and back, by the keyboard and by a gamepad; the mouse taking
// back at once; Tab leaving the canvas for the page's buttons; the focus
// mark over the picture and never in it; the live region's words.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { kWhen, startServer, launch, openGame, idle, state, picture, pagePoint, slide5Clicks, type } =
  require('./support.js');
const { targets, focus, targetAt, reach, keyboard, installGamepad, gamepad, frames, pressTarget } =
  require('./keys_support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

const spoken = (page) => page.locator('#spoken').innerText();
const markShown = (page) => page.evaluate(() => !document.getElementById('focus-mark').hidden);

// From the menu: Slide 5 started, its dealt board solved and checked, a name
// typed, back at the menu; every press made by `hand` alone.
async function solveSlide5(page, hand, name) {
  await pressTarget(page, hand, 'menu slide5');
  const dealt = await state(page);
  assert.strictEqual(dealt.Game, 1);
  for (const [x, y] of slide5Clicks(dealt)) await pressTarget(page, hand, await targetAt(page, x, y));
  await pressTarget(page, hand, 'slide5 check');
  const solved = await state(page);
  await type(page, name);
  await page.keyboard.press('Enter');
  await idle(page);
  return solved;
}

const hands = [
  { name: 'the keyboard', setup: async () => {}, hand: keyboard },
  { name: 'a gamepad', setup: installGamepad, hand: gamepad,
    plug: (page) => page.evaluate(() => window.testPad.plug()) },
];

for (const { name, setup, hand, plug } of hands) {
  test(`Slide 5 solved by ${name} alone, a name entered, back to the menu`, async () => {
    const browser = await launch();
    try {
      await setup(browser);
      const page = await openGame(browser, `${url}?time=${kWhen}`);
      // Plugged in during play: read at once.
      if (plug) await plug(page);
      const solved = await solveSlide5(page, hand(page), 'Ada');
      assert.deepStrictEqual(solved.N, solved.S, 'the board is solved');
      const menu = await state(page);
      assert.strictEqual(menu.Game, 0);
      assert.strictEqual(menu.hi_score[0].names[0], 'Ada');
      assert.strictEqual(menu.hi_score[0].times[0], solved.Bonus_time_min * 100 + solved.Bonus_time_sec);
      assert.deepStrictEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });
}

test('the focus is named in the state, marked over the picture and never in it, and the mouse takes back at once',
  async () => {
    const browser = await launch();
    try {
      const page = await openGame(browser, `${url}?time=${kWhen}`);
      assert.strictEqual((await state(page)).focus, null, 'no focus before the first arrow');
      assert.strictEqual(await markShown(page), false);
      await reach(page, 'menu slide5', keyboard(page).step);
      const at = await focus(page);
      const listed = (await targets(page)).find((target) => target.name === 'menu slide5');
      assert.deepStrictEqual(at, listed);
      assert.strictEqual(await markShown(page), true);
      // The mark stands over the target's box on the canvas.
      const mark = await page.locator('#focus-mark').boundingBox();
      const corner = await pagePoint(page, at.box[0], at.box[1]);
      const screen = await page.locator('#screen').boundingBox();
      assert.ok(Math.abs(mark.x - (corner.x - 0.5 * screen.width / 640)) < 1.5, `mark at x ${mark.x}`);
      assert.ok(Math.abs(mark.y - (corner.y - 0.5 * screen.height / 350)) < 1.5, `mark at y ${mark.y}`);
      const byKeys = await picture(page);

      // The mouse moves to the same place: the focus goes, the picture is the one the keys made.
      const over = await pagePoint(page, at.x, at.y);
      await page.mouse.move(over.x, over.y);
      await idle(page);
      assert.strictEqual((await state(page)).focus, null);
      assert.strictEqual(await markShown(page), false);
      assert.ok(byKeys.rgba.equals((await picture(page)).rgba), 'the focus mark is no pixel of the picture');

      // A mouse move elsewhere while the keys hold the focus: handed back before the next key.
      await page.keyboard.press('ArrowDown');
      await idle(page);
      assert.notStrictEqual((await state(page)).focus, null);
      await page.mouse.move(over.x + 40, over.y + 40);
      assert.strictEqual(await markShown(page), false, 'the mark goes with the move itself');
      await idle(page);
      assert.strictEqual((await state(page)).focus, null);
      // And a click is a click where the mouse is, as always.
      const menuSlide5 = await pagePoint(page, at.x, at.y);
      await page.mouse.move(menuSlide5.x, menuSlide5.y);
      await page.mouse.down();
      await page.mouse.up();
      await idle(page);
      assert.strictEqual((await state(page)).Game, 1);
    } finally {
      await browser.close();
    }
  });

test('Tab leaves the canvas for the page\'s buttons, and the game never sees it', async () => {
  const browser = await launch();
  try {
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    await page.keyboard.press('ArrowRight');
    await idle(page);
    const before = await focus(page);
    assert.notStrictEqual(before, null);
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.keyboard.press('Tab');
    await idle(page);
    assert.notStrictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
    assert.strictEqual(await page.evaluate(() => document.activeElement.tagName), 'BUTTON');
    assert.deepStrictEqual(await focus(page), before, 'the game\'s focus did not move');
    // Shift+Tab comes back to the canvas, whose arrows drive the pointer again.
    await page.keyboard.press('Shift+Tab');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.keyboard.press('ArrowDown');
    await idle(page);
    assert.notDeepStrictEqual(await focus(page), before);
  } finally {
    await browser.close();
  }
});

test('a gamepad\'s left stick moves once a push, and east is Escape where the game reads it', async () => {
  const browser = await launch();
  try {
    await installGamepad(browser);
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    await page.evaluate(() => window.testPad.plug());
    const stick = async (x, y) => {
      await page.evaluate(([ax, ay]) => { window.testPad.axis(0, ax); window.testPad.axis(1, ay); }, [x, y]);
      await frames(page);
      await idle(page);
    };
    // From the menu's Tri 7 leftwards: pushed half way out (-0.5, -16384) it
    // moves once and no more while held; back inside a quarter (-0.25,
    // -8192, still held) it is let go only past it.
    await reach(page, 'menu tri7', gamepad(page).step);
    const cases = [
      { push: -0.4999, to: 'menu tri7' }, { push: -0.5, to: 'menu equal6' }, { push: -1, to: 'menu equal6' },
      { push: -0.25, to: 'menu equal6' }, { push: -0.5, to: 'menu equal6' }, { push: -0.2499, to: 'menu equal6' },
      { push: -0.5, to: 'menu slide5' }, { push: 0, to: 'menu slide5' },
    ];
    for (const { push, to } of cases) {
      await stick(push, 0);
      assert.strictEqual((await focus(page)).name, to, `stick at ${push}`);
    }
    // Up and down on the other axis go where the d-pad goes.
    const pad = gamepad(page);
    for (const [way, push] of [['up', -0.5], ['down', 0.5]]) {
      await reach(page, 'menu slide5', pad.step);
      await pad.step(way);
      const expected = (await focus(page)).name;
      await reach(page, 'menu slide5', pad.step);
      await stick(0, push);
      await stick(0, 0);
      assert.strictEqual((await focus(page)).name, expected, `the stick ${way}`);
    }
    // Equal 6 reads Escape: the east button gives up there, and its
    // message, which waits for any key, ends with the south button.
    await pressTarget(page, pad, 'menu equal6');
    const dealt = await state(page);
    assert.strictEqual(dealt.Game, 2);
    await pad.escape();
    const given = await state(page);
    assert.strictEqual(given.Game, 2);
    assert.deepStrictEqual(given.EQUIDATA, dealt.EQUISTORE, 'the solution is shown');
    await pad.press();
    assert.strictEqual((await state(page)).Game, 0);
  } finally {
    await browser.close();
  }
});

test('the live region says the focus, what a press brings in words, and the time when asked', async () => {
  const browser = await launch();
  try {
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    const keys = keyboard(page);
    assert.strictEqual(await spoken(page), '');
    await reach(page, 'menu slide5', keys.step);
    assert.strictEqual((await spoken(page)).trim(), 'menu slide5');
    await keys.press();
    const dealt = await state(page);
    // A slide redraws numbers only: the arrow's name is all that is said.
    const [x, y] = slide5Clicks(dealt)[0];
    const arrow = await targetAt(page, x, y);
    await pressTarget(page, keys, arrow);
    assert.strictEqual((await spoken(page)).trim(), arrow);
    // T on the puzzle's screen: the clock, from the state, as the panel shows it.
    await page.keyboard.press('t');
    const clock = await state(page);
    const two = (n) => String(n).padStart(2, '0');
    assert.strictEqual((await spoken(page)).trim(), `Time ${two(clock.Bonus_time_min)}:${two(clock.Bonus_time_sec)}`);
    assert.deepStrictEqual((await state(page)).focus, clock.focus, 'T is no key of the game\'s there');
    for (const [cx, cy] of slide5Clicks(await state(page))) await pressTarget(page, keys, await targetAt(page, cx, cy));
    await pressTarget(page, keys, 'slide5 check');
    assert.match(await spoken(page), /CORRECT !!/);
    // While the name is asked for, every key is the game's: T too.
    await type(page, 'Tt');
    await page.keyboard.press('Enter');
    await idle(page);
    assert.strictEqual((await state(page)).hi_score[0].names[0], 'Tt');
    // Back at the menu: its table in words, the new time among them.
    const words = await spoken(page);
    assert.match(words, /Tt/);
    assert.strictEqual(await page.locator('#key-field').getAttribute('aria-hidden'), 'true');
  } finally {
    await browser.close();
  }
});
