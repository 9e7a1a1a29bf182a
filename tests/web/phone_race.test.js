// phone_race.test.js: the page on a phone (Chromium's phone emulation,
// sideways 844x390 and upright 390x844). A shared deal raced there on a
// first visit: at each step (the deal offered, the play, the name asked for,
// both times, the answer on the clipboard) all the bar shows is on the
// screen with nothing scrolled, the deal code stands on one line, "Done" is
// above where the keyboard opens (the lower half), and nothing is said
// about the browser's storage, as nothing of the player's is kept. The
// player's own first best time is: then the note on the storage comes, and
// each note stands on a line of its own.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { kWhen, startServer, launch, openGame, idle, state, pagePoint, slide5Clicks, solveSlide5 } =
  require('./support.js');

let server, url, link;
test.before(async () => {
  ({ server, url } = await startServer());
  // Ada's Slide 5, solved and shared on a desktop.
  const player = await launch();
  try {
    const page = await openGame(player, `${url}?time=${kWhen}`);
    await solveSlide5(page, 'Ada');
    await page.click('#share');
    await page.waitForFunction(() => document.getElementById('share-link').value !== '');
    link = await page.locator('#share-link').inputValue();
  } finally {
    await player.close();
  }
});
test.after(() => server.close());

const phone = (width, height) =>
  ({ viewport: { width, height }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
const kSizes = [[844, 390, 'sideways'], [390, 844, 'upright']];

// A phone whose browser keeps nothing for good unless asked, and then will
// not; the asks are counted. The clipboard may be written.
async function phoneBrowser(width, height) {
  const browser = await launch(undefined, phone(width, height));
  await browser.addInitScript(() => {
    window.lastingAsked = 0;
    const no = () => { window.lastingAsked++; return Promise.resolve(false); };
    Object.defineProperty(navigator.storage, 'persisted', { value: no });
    Object.defineProperty(navigator.storage, 'persist', { value: no });
  });
  await browser.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
  return browser;
}

async function tap(page, x, y) {
  const at = await pagePoint(page, x, y);
  await page.touchscreen.tap(at.x, at.y);
  await idle(page);
}

// What the bar shows (its buttons, the link's box, the result line, each
// note) that is not on the screen as it stands, and any scrolling there is.
const offScreen = (page) => page.evaluate(() => {
  const bar = document.getElementById('bar');
  const shown = [...bar.children, ...document.querySelectorAll('#message > *')]
    .filter((element) => element.getClientRects().length > 0);
  const out = shown.filter((element) => {
    const box = element.getBoundingClientRect();
    return box.left < -0.5 || box.top < -0.5 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5;
  }).map((element) => `${element.id || element.className}: ${JSON.stringify(element.getBoundingClientRect())}`);
  if (bar.scrollTop !== 0 || bar.scrollHeight > bar.clientHeight + 1) out.push(`the bar scrolls (${bar.scrollHeight})`);
  const page = document.documentElement;
  if (scrollX !== 0 || scrollY !== 0 || page.scrollHeight > innerHeight || page.scrollWidth > innerWidth)
    out.push('the page scrolls');
  return out;
});

async function allInView(page, when) {
  assert.deepStrictEqual(await offScreen(page), [], `${when}: all of the bar on the screen`);
}

// The result line, and how many lines its deal code takes.
const resultLine = (page) => page.evaluate(() => {
  const line = document.getElementById('race-result');
  const text = line.textContent;
  const code = text.match(/[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}/);
  if (!code) return { text, codeLines: 0 };
  const start = code.index, end = start + code[0].length;
  const range = document.createRange();
  const walker = document.createTreeWalker(line, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(), at = 0; node; at += node.data.length, node = walker.nextNode()) {
    if (start >= at && start < at + node.data.length) range.setStart(node, start - at);
    if (end > at && end <= at + node.data.length) range.setEnd(node, end - at);
  }
  return { text, codeLines: new Set([...range.getClientRects()].map((box) => Math.round(box.top))).size };
});

// The notes below the game: their texts as the player reads them, one to a
// line, and whether each stands below the one before it.
const notes = (page) => page.evaluate(() => {
  const shown = [...document.querySelectorAll('#message > *')];
  const stacked = shown.every((note, i) => i === 0 ||
    note.getBoundingClientRect().top >= shown[i - 1].getBoundingClientRect().bottom - 0.5);
  const lines = document.getElementById('message').innerText.split('\n').filter(Boolean);
  return { lines, count: shown.length, stacked };
});

for (const [width, height, how] of kSizes) {
  test(`${how} (${width}x${height}): a race on a first visit keeps all of its words in view, and its deal code whole`,
    async () => {
      const browser = await phoneBrowser(width, height);
      try {
        const page = browser.pages()[0];
        page.errors = [];
        page.on('pageerror', (error) => page.errors.push(String(error)));
        await page.goto(link);
        const play = page.locator('button.race[data-puzzle="slide5"]');
        await play.waitFor({ state: 'visible', timeout: 60000 });
        await allInView(page, 'the deal offered');

        await play.tap();
        await idle(page);
        const dealt = await state(page);
        assert.strictEqual(dealt.Game, 1);
        await allInView(page, 'the race under way');
        for (const [x, y] of slide5Clicks(dealt)) await tap(page, x, y);
        await tap(page, 500, 335);   // Check
        await tap(page, 320, 105);   // the name's box: the keyboard comes up
        assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'key-field');
        const done = await page.locator('#done').boundingBox();
        assert.ok(done, '"Done" is shown');
        assert.ok(done.y + done.height <= height / 2, `"Done" above the keyboard: ${JSON.stringify(done)}`);
        await allInView(page, 'the name asked for');

        await page.keyboard.insertText('Kim');
        await idle(page);
        await page.tap('#done');
        await idle(page);
        await page.evaluate(() => window.quibbex.stored());
        await page.waitForFunction(() => !document.getElementById('race-result').hidden);
        const both = await resultLine(page);
        assert.match(both.text, /^You: \d\d:\d\d · Ada: \d\d:\d\d · Slide 5 deal [0-9A-F]{4}(-[0-9A-F]{4}){2}$/);
        assert.strictEqual(both.codeLines, 1, `the deal code on one line: ${both.text}`);
        await allInView(page, 'both times');
        assert.strictEqual(await page.evaluate(() => window.lastingAsked), 0, 'a race asks for no lasting storage');
        assert.deepStrictEqual((await notes(page)).lines, [], 'nothing said about the storage');

        await page.tap('#share');
        await page.waitForFunction(() => /on the clipboard/.test(document.getElementById('message').textContent));
        await idle(page);
        assert.deepStrictEqual(await resultLine(page), both);
        await allInView(page, 'the answer shared');
        const said = await notes(page);
        assert.strictEqual(said.lines.length, 1, said.lines.join(' | '));
        assert.match(said.lines[0], /^The link to this game is on the clipboard \(\d+ characters\)\.$/);
        assert.deepStrictEqual(page.errors, []);
      } finally {
        await browser.close();
      }
    });
}

// Slide 5 solved by taps, named "Ada" through the keyboard and "Done".
async function ownBestTime(page) {
  await tap(page, 160, 132);
  for (const [x, y] of slide5Clicks(await state(page))) await tap(page, x, y);
  await tap(page, 500, 335);   // Check
  await tap(page, 320, 105);
  await page.keyboard.insertText('Ada');
  await idle(page);
  await page.tap('#done');
  await idle(page);
  await page.evaluate(() => window.quibbex.stored());
}

for (const [width, height, how] of kSizes) {
  test(`${how} (${width}x${height}): the note on the storage comes with the first best time kept, each note on a line`,
    async () => {
      const browser = await phoneBrowser(width, height);
      try {
        const page = await openGame(browser, `${url}?time=${kWhen}`);
        assert.deepStrictEqual((await notes(page)).lines, [], 'nothing kept, nothing said');
        await ownBestTime(page);
        await page.waitForFunction(() => /may clear the best times/
          .test(document.getElementById('message').textContent));
        assert.ok(await page.evaluate(() => window.lastingAsked) > 0, 'lasting storage asked for');

        await tap(page, 574, 333);   // Quit: the farewell, which can be shared
        assert.ok(await page.evaluate(() => window.quibbex.ended()));
        await page.tap('#share');
        await page.waitForFunction(() => /on the clipboard/.test(document.getElementById('message').textContent));
        await idle(page);
        const said = await notes(page);
        assert.deepStrictEqual(said.lines.map((line) => line.replace(/\(\d+ characters\)/, '(N characters)')), [
          'This browser may clear the best times it keeps for this site (after some weeks without a visit, or when ' +
            'space runs short); Download best times keeps a copy.',
          'The link to this game is on the clipboard (N characters).',
        ]);
        assert.deepStrictEqual([said.count, said.stacked], [2, true], 'two notes, one below the other');
        await allInView(page, 'the farewell with both notes');
        assert.deepStrictEqual(page.errors, []);
      } finally {
        await browser.close();
      }
    });
}
