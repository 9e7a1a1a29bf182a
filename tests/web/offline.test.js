// offline.test.js: the page is kept for play without a network as soon as
// the first frame is up, from what the page fetched, and Chromium's own
// parser takes its manifest as that of an installable app.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { kWhen, startServer, launch, openGame, idle, state, click } = require('./support.js');

test('kept for offline play right after the first frame, without fetching the game again', async () => {
  const { server, url } = await startServer();
  const fetched = [];
  server.on('request', (request) => fetched.push(request.url));
  const browser = await launch();
  try {
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    // Once the worker's script has come, no network at all, not even an open connection.
    await page.waitForFunction(async () => Boolean(await navigator.serviceWorker.getRegistration()));
    await browser.setOffline(true);
    server.close();
    server.closeAllConnections();
    await page.evaluate(() => navigator.serviceWorker.ready);
    const game = fetched.filter((name) => /^\/quibbex\./.test(name));
    assert.strictEqual(game.length, 2, `the game's files fetched once: ${fetched.join(' ')}`);

    await page.reload();
    await idle(page);
    assert.strictEqual((await state(page)).Game, 0);
    await click(page, 160, 132);
    assert.strictEqual((await state(page)).Game, 1);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});

test('Chromium parses the manifest without errors and finds the app installable', async () => {
  const { server, url } = await startServer();
  const browser = await launch();
  try {
    const page = await openGame(browser, url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await browser.newCDPSession(page);
    const { url: manifestUrl, errors, data } = await cdp.send('Page.getAppManifest');
    assert.match(manifestUrl, /manifest\.webmanifest$/);
    assert.deepStrictEqual(errors, []);
    const icons = JSON.parse(data).icons;
    for (const [sizes, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
      const icon = icons.find((i) => i.sizes === sizes && (i.purpose || 'any') === purpose);
      assert.ok(icon, `${sizes} ${purpose}`);
      const answer = await page.evaluate(async (src) => {
        const response = await fetch(src);
        const image = await createImageBitmap(await response.blob());
        return { ok: response.ok, type: response.headers.get('content-type'), width: image.width, height: image.height };
      }, icon.src);
      assert.deepStrictEqual(answer, { ok: true, type: 'image/png', width: Number(sizes.split('x')[0]),
        height: Number(sizes.split('x')[0]) }, icon.src);
    }
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors, []);
    await cdp.detach();
  } finally {
    await browser.close();
    server.close();
  }
});
