// offline.test.js: after one visit the page loads and plays with no network.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { kWhen, startServer, launch, openGame, idle, state, click } = require('./support.js');

test('after one visit the game loads and plays offline', async () => {
  const { server, url } = await startServer();
  const browser = await launch();
  try {
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.ok(manifest.icons.some((icon) => icon.sizes === '256x256'));

    // No network, and no server either, not even an open connection.
    await browser.setOffline(true);
    server.close();
    server.closeAllConnections();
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
