// phone_share.test.js: "Share this game" on a phone (Chromium's phone
// emulation, upright and sideways): the link's box stays within its room
// (the side bar, the page's width) and clear of the picture, the picture
// does not move when the link comes, and where the browser has a share sheet
// the link is handed to it within the tap.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { kWhen, startServer, launch, openGame, idle, pagePoint } = require('./support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

const phone = (width, height) => ({ viewport: { width, height }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });

async function tap(page, x, y) {
  const at = await pagePoint(page, x, y);
  await page.touchscreen.tap(at.x, at.y);
  await idle(page);
}

// Slide 5 given up, back to the menu, Quit: the farewell, which can be shared.
async function toFarewell(page) {
  for (const [x, y] of [[160, 132], [590, 335], [320, 200], [574, 333]]) await tap(page, x, y);
  assert.ok(await page.evaluate(() => window.quibbex.ended()));
}

const rect = (page, selector) => page.evaluate((name) => {
  const r = document.querySelector(name).getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
}, selector);
const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;

for (const [width, height, how] of [[844, 390, 'sideways'], [390, 844, 'upright']]) {
  test(`${how} (${width}x${height}): the link's box fits its room and the picture stays still`, async () => {
    const browser = await launch(undefined, phone(width, height));
    try {
      const page = await openGame(browser, `${url}?time=${kWhen}`);
      await toFarewell(page);
      const before = await rect(page, '#screen');
      await page.tap('#share');
      await page.waitForFunction(() => document.getElementById('share-link').value !== '');
      await idle(page);
      const box = await rect(page, '#share-link');
      const bar = await rect(page, '#bar');
      assert.deepStrictEqual(await rect(page, '#screen'), before, 'the picture stays where it was');
      assert.ok(apart(box, before), `the box clear of the picture: ${JSON.stringify(box)}`);
      assert.ok(box.left >= bar.left - 0.5 && box.right <= bar.right + 0.5, `the box within the bar: ${JSON.stringify(box)}`);
      assert.ok(box.right <= width && box.bottom <= height, 'the box on the screen');
      assert.deepStrictEqual(await page.evaluate(() => [document.documentElement.scrollWidth,
        document.documentElement.scrollHeight]), [width, height], 'the page no wider or taller');
      assert.deepStrictEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });
}

// Chromium on Linux has no share sheet; the page is given one that records
// what it is handed and whether the player's tap still counted.
test('where there is a share sheet, the tap hands it the link; closed unsent, the box keeps the link', async () => {
  const browser = await launch(undefined, phone(390, 844));
  try {
    await browser.addInitScript(() => {
      window.sheet = [];
      navigator.share = (data) => {
        window.sheet.push({ url: data.url, inGesture: navigator.userActivation.isActive });
        return window.sheet.length === 1 ? Promise.resolve() : Promise.reject(new DOMException('closed', 'AbortError'));
      };
    });
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    await toFarewell(page);
    await page.tap('#share');
    await page.waitForFunction(() => /shared/.test(document.getElementById('message').textContent));
    await page.tap('#share');
    await page.waitForFunction(() => window.sheet.length === 2 && /from the box/.test(document.getElementById('message').textContent));
    const sheet = await page.evaluate(() => window.sheet);
    const link = await page.locator('#share-link').inputValue();
    assert.ok(link.startsWith(`${url}#r=`), link);
    assert.deepStrictEqual(sheet, [{ url: link, inGesture: true }, { url: link, inGesture: true }]);
  } finally {
    await browser.close();
  }
});
