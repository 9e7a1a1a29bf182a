// failures.test.js: every failure told on the page while the game goes on:
// storage refused in each way a browser refuses it, storage that never
// answers (at the start, or when a save is stored), and the game's own files
// missing or damaged, told with a reload that then plays.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { kWhen, siteCopy, siteFile, notice, startServer, launch, openGame, idle, state, solveSlide5, freshDir,
  tableWithOneTime } = require('./support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

async function loadTable(page, name) {
  const file = path.join(freshDir('qbx-offer-'), 'QBX.SAV');
  fs.writeFileSync(file, tableWithOneTime(name, 125));
  await page.setInputFiles('#load-file', file);
  await page.waitForFunction(() => /loaded from/.test(document.getElementById('message').textContent));
  await idle(page);
}

// Storage that never answers: requests that never fire.
const silentOpen = `IDBFactory.prototype.open = function () { return {}; };`;

test('refused storage is told, and the table lasts for the visit (across Play again too)', async () => {
  const cases = [
    ['open throws', `IDBFactory.prototype.open = function () { throw new DOMException('no', 'SecurityError'); };`,
      /refused its storage \(SecurityError\)/],
    ['open gives nothing', `IDBFactory.prototype.open = function () { return null; };`, /refused its storage/],
    // A real failure of a real database: stored by a newer version of the page.
    ['open fails', null, /storage failed \(VersionError\)/],
    ['never answers', silentOpen, /did not answer/],
  ];
  for (const [name, script, reason] of cases) {
    const browser = await launch();
    try {
      if (script) await browser.addInitScript(script);
      else {
        const first = await browser.newPage();
        await first.goto(`${url}not-the-game`);
        await first.evaluate(() => new Promise((resolve, reject) => {
          const request = indexedDB.open('/save', 22);
          request.onsuccess = () => { request.result.close(); resolve(); };
          request.onerror = () => reject(request.error);
        }));
        await first.close();
      }
      const page = await openGame(browser, `${url}?time=${kWhen}`);
      const said = await notice(page);
      assert.match(said, /Best times last for this visit only/, name);
      assert.match(said, reason, name);
      assert.strictEqual((await state(page)).Game, 0, name);

      await loadTable(page, 'Visit');
      assert.strictEqual((await state(page)).hi_score[0].names[0], 'Visit', name);
      assert.match(await notice(page), /for this visit only/, `${name}: still said`);
      await page.click('#screen', { position: { x: 5, y: 5 } });   // back to the game
      await idle(page);
      assert.doesNotMatch(await notice(page), /loaded from/, `${name}: the load's word goes`);
      await page.evaluate(() => window.quibbex.stored());
      assert.deepStrictEqual(page.errors, [], name);
      if (name !== cases[0][0]) continue;
      // The farewell, then Play again: the same table.
      const { x, y } = await page.evaluate(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return { x: box.left + 574.5 * box.width / 640, y: box.top + 333.5 * box.height / 350 };
      });
      await page.mouse.click(x, y);
      await idle(page);
      await page.click('#play-again');
      await idle(page);
      assert.strictEqual((await state(page)).hi_score[0].names[0], 'Visit', `${name}: after Play again`);
    } finally {
      await browser.close();
    }
  }
});

test('storage that stops answering when a time is stored: the game goes on and says so', async () => {
  const browser = await launch();
  try {
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    assert.strictEqual(await notice(page), '');
    // From now on every transaction hangs: nothing it asks for is ever answered.
    await page.evaluate(() => {
      const never = () => new Proxy(function () {}, { get: (target, key) => (key === 'then' ? undefined : never()), apply: () => never() });
      IDBDatabase.prototype.transaction = () => never();
    });
    const time = await solveSlide5(page, 'Ada');
    const played = await state(page);
    assert.strictEqual(played.Game, 0, 'back in the menu');
    assert.strictEqual(played.hi_score[0].names[0], 'Ada');
    assert.strictEqual(played.hi_score[0].times[0], time);
    assert.match(await notice(page), /could not be stored: this browser's storage did not answer/);
    // The game still plays.
    await page.mouse.click(...Object.values(await page.evaluate(() => {
      const box = document.getElementById('screen').getBoundingClientRect();
      return { x: box.left + 160.5 * box.width / 640, y: box.top + 132.5 * box.height / 350 };
    })));
    await idle(page);
    assert.strictEqual((await state(page)).Game, 1);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('a missing or damaged game file is told, with a reload that plays once it is there', async () => {
  const dir = siteCopy();
  const local = await startServer(dir);
  const wasm = siteFile(dir, /^quibbex\.[0-9a-f]+\.wasm$/), script = siteFile(dir, /^quibbex\.[0-9a-f]+\.js$/);
  const good = { [wasm]: fs.readFileSync(wasm), [script]: fs.readFileSync(script) };
  const spoil = {
    missing: (file) => fs.rmSync(file),
    'cut short': (file) => fs.writeFileSync(file, good[file].subarray(0, good[file].length >> 1)),
    damaged: (file) => { const bytes = Buffer.from(good[file]); bytes.fill(0x7b, 8, 4096); fs.writeFileSync(file, bytes); },
  };
  const cases = [
    [wasm, 'missing', /quibbex\.wasm was not found \(404\)/],
    [wasm, 'cut short', /quibbex\.wasm is damaged/],
    [wasm, 'damaged', /quibbex\.wasm is damaged/],
    [script, 'missing', /quibbex\.js was not found \(404\)/],
    [script, 'cut short', /quibbex\.js is damaged/],
  ];
  try {
    for (const [file, how, told] of cases) {
      for (const [name, bytes] of Object.entries(good)) fs.writeFileSync(name, bytes);
      for (const name of fs.readdirSync(dir).filter((n) => /\.(gz|br)$/.test(n))) fs.rmSync(path.join(dir, name));
      spoil[how](file);
      const browser = await launch();
      try {
        const page = await browser.newPage();
        await page.goto(local.url);
        await page.waitForFunction(() => /could not be loaded/.test(document.getElementById('message').textContent));
        const said = await notice(page);
        assert.match(said, /The game could not be loaded/, `${how} ${file}`);
        assert.match(said, told, `${how} ${file}`);
        assert.ok(await page.isVisible('#message button:text("Reload")'), `${how} ${file}: a reload`);
        if (how === 'missing' && file === wasm) {
          fs.writeFileSync(file, good[file]);
          await page.click('#message button:text("Reload")');
          await idle(page);
          assert.strictEqual((await state(page)).Game, 0, 'plays after the reload');
          assert.strictEqual(await notice(page), '');
        }
      } finally {
        await browser.close();
      }
    }
  } finally {
    local.server.close();
  }
});
