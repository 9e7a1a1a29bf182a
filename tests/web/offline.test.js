// offline.test.js: the page is kept for play without a network as soon as
// the first frame is up, from what the page fetched, and Chromium's own
// parser takes its manifest as that of an installable app; offline, a wrong
// address gets the site's 404 page; a new build is announced with a reload.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { kWhen, notice, siteCopy, startServer, launch, openGame, idle, state, click } = require('./support.js');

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
    // The manifest's larger icons are the browser's to fetch when installing, not the first visit's.
    assert.deepStrictEqual(fetched.filter((name) => /^\/icon-(128|256|512|maskable-512)\.png$/.test(name)), [],
      fetched.join(' '));

    await page.reload();
    await idle(page);
    assert.strictEqual((await state(page)).Game, 0);
    await click(page, 160, 132);
    assert.strictEqual((await state(page)).Game, 1);
    // The page by its own name is the same page.
    await page.goto(`${url}index.html?time=${kWhen}`);
    await idle(page);
    assert.strictEqual((await state(page)).Game, 0);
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

test('offline, a wrong address gets the site\'s own page for it', async () => {
  const { server, url } = await startServer();
  const browser = await launch();
  try {
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await browser.setOffline(true);
    server.close();
    server.closeAllConnections();
    const answer = await page.goto(`${url}no/such/page`);
    assert.strictEqual(answer.status(), 404);
    assert.strictEqual(await page.locator('h1').textContent(), 'Nothing here');
  } finally {
    await browser.close();
    server.close();
  }
});

// A new build published while the player is away: at the next visit the page
// comes from the old build's copy, the new worker takes over, and the page
// says so with a reload that brings the new build.
test('a new build says "A new version is ready" at the first visit after it, and its button brings it', async () => {
  const dir = siteCopy();
  const { server, url } = await startServer(dir);
  const browser = await launch();
  try {
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    assert.doesNotMatch(await notice(page), /new version/, 'the first visit is not a new version');

    const worker = path.join(dir, 'sw.js');
    const version = (text) => text.match(/^const VERSION = '(\w+)';$/m)[1];
    const old = version(fs.readFileSync(worker, 'utf8'));
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(`'${old}'`, "'0123456789ab'"));
    for (const name of fs.readdirSync(dir).filter((n) => /^sw\.js\.(gz|br)$/.test(n))) fs.rmSync(path.join(dir, name));

    await page.reload();
    await idle(page);
    await page.waitForFunction(() => /A new version is ready/.test(document.getElementById('message').textContent));
    await Promise.all([page.waitForNavigation(), page.click('#message button:text("Reload")')]);
    await idle(page);
    assert.doesNotMatch(await notice(page), /new version/);
    assert.deepStrictEqual(await page.evaluate(() => caches.keys()), ['quibbex-0123456789ab'], 'the old copy dropped');
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});
