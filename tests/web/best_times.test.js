// best_times.test.js: a whole Slide 5 game solved by clicks and a name typed
// in Chromium; the best time in the menu after a reload and in a new browser
// process; the downloaded QBX.SAV as the desktop game has it; a damaged file
// refused with the table unchanged, a good one taken; lasting storage asked
// for at the first best time; a stored table the game cannot read kept
// aside, named at the farewell and offered for download.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { kWhen, notice, startServer, launch, openGame, idle, state, click, type, picture, runScript, slide5Clicks,
  solveSlide5, freshDir, tableBytes, tableWithOneTime } = require('./support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

// Light cyan pixels where place 1 of the Slide 5 column shows its name.
function nameInMenu(shot) {
  let count = 0;
  for (let y = 160; y <= 170; ++y)
    for (let x = 90; x <= 150; ++x) {
      const i = (y * 640 + x) * 4;
      if (shot.rgba[i] === 0x55 && shot.rgba[i + 1] === 0xFF && shot.rgba[i + 2] === 0xFF) ++count;
    }
  return count;
}

// The system pointer over the canvas is shown exactly when the driver shows it.
async function pointerAsDriver(page) {
  const shown = (await state(page)).mouse.visible;
  const cursor = await page.evaluate(() => document.getElementById('screen').style.cursor);
  assert.strictEqual(cursor, shown ? 'default' : 'none');
  return shown;
}

async function download(page, button = '#download', name = 'QBX.SAV') {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  const saved = path.join(freshDir('qbx-download-'), name);
  await file.saveAs(saved);
  assert.strictEqual(file.suggestedFilename(), name);
  return fs.readFileSync(saved);
}

async function offer(page, name, bytes) {
  const file = path.join(freshDir('qbx-offer-'), name);
  fs.writeFileSync(file, bytes);
  await page.setInputFiles('#load-file', file);
  await page.waitForFunction(() => document.getElementById('message').textContent !== '');
  await idle(page);
  return page.evaluate(() => {
    const message = document.getElementById('message');
    const text = message.textContent;
    message.textContent = '';
    return { text, error: message.classList.contains('error') };
  });
}

test('a solved Slide 5 game is kept in the browser and downloads as the desktop game writes it', async () => {
  let browser = await launch();
  const profile = browser.profile;
  let page = await openGame(browser, `${url}?time=${kWhen}`);
  await click(page, 160, 132);
  const dealt = await state(page);
  assert.strictEqual(dealt.Game, 1);
  for (const [x, y] of slide5Clicks(dealt)) await click(page, x, y);
  await click(page, 500, 335);   // Check; "CORRECT !!", then the name is asked for
  const solved = await state(page);
  const time = solved.Bonus_time_min * 100 + solved.Bonus_time_sec;
  const shownAtName = await pointerAsDriver(page);
  // The name entry reads every key: Tab stays in the game and erases, as any key outside the names' range.
  await type(page, 'Adaz');
  await page.keyboard.press('Tab');
  await idle(page);
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen', 'Tab stays in the game');
  await page.keyboard.press('Enter');
  await idle(page);

  const played = await state(page);
  assert.strictEqual(played.Game, 0);
  assert.deepStrictEqual(played.hi_score[0].names[0], 'Ada');
  assert.strictEqual(played.hi_score[0].times[0], time);
  assert.ok(nameInMenu(await picture(page)) > 0, 'the name in the menu');
  assert.notStrictEqual(await pointerAsDriver(page), shownAtName, 'hidden for the name, shown in the menu');
  // The first best time asks for lasting storage; where it is not granted the
  // player is told, once in this browser, that the times may go.
  const lasting = await page.evaluate(() => navigator.storage.persisted());
  console.log(`# Chromium: lasting storage ${lasting ? 'granted' : 'not granted'} at the first best time`);
  if (lasting) assert.doesNotMatch(await notice(page), /may clear/);
  else await page.waitForFunction(() => /may clear the best times/.test(document.getElementById('message').textContent));

  await page.reload();
  await idle(page);
  assert.deepStrictEqual((await state(page)).hi_score, played.hi_score, 'after a reload');
  assert.ok(nameInMenu(await picture(page)) > 0);
  await browser.close();

  browser = await launch(profile);
  try {
    page = await openGame(browser, url);
    assert.deepStrictEqual((await state(page)).hi_score, played.hi_score, 'in a new browser process');

    const saved = await download(page);
    assert.deepStrictEqual(saved, tableBytes(played.hi_score));
    // The desktop game takes it for the same table.
    const run = runScript('wait 1000\n', ['--dump', 'dump.json'], { 'QBX.SAV': saved });
    assert.strictEqual(run.status, 0, run.stderr);
    assert.deepStrictEqual(JSON.parse(fs.readFileSync(path.join(run.dir, 'dump.json'))).hi_score, played.hi_score);

    // Damaged files are refused, for the reason the game's own check gives,
    // and change nothing.
    const wrongSum = Buffer.from(saved);
    wrongSum.writeInt16LE(time + 1, 4 + 39);
    const cases = [
      ['short.sav', saved.subarray(0, 457), 'it is too short'],
      ['magic.sav', Buffer.concat([Buffer.from('QBY'), saved.subarray(3)]), 'it is not a best-times file'],
      ['version.sav', Buffer.concat([saved.subarray(0, 3), Buffer.from([1]), saved.subarray(4)]), 'it is of another version'],
      ['checksum.sav', wrongSum, 'its checksum is wrong'],
    ];
    for (const [name, bytes, reason] of cases) {
      const answer = await offer(page, name, bytes);
      assert.ok(answer.error && answer.text === `${name} was not loaded: ${reason}. Your best times are unchanged.`,
        `${name}: ${answer.text}`);
      assert.deepStrictEqual((await state(page)).hi_score, played.hi_score, name);
      assert.deepStrictEqual(await download(page), saved, name);
    }

    // A good table is taken: names lie outside the checksum.
    const renamed = Buffer.from(saved);
    renamed.write('Bob\0', 4, 'latin1');
    const answer = await offer(page, 'renamed.sav', renamed);
    assert.ok(!answer.error && /loaded/.test(answer.text), answer.text);
    assert.strictEqual((await state(page)).hi_score[0].names[0], 'Bob');
    assert.deepStrictEqual(await download(page), renamed);
    await page.evaluate(() => window.quibbex.stored());
    assert.doesNotMatch(await notice(page), /may clear/, 'told once only');
  } finally {
    await browser.close();
  }
});

test('a stored table the game cannot read is kept aside as QBXBAD01.SAV, named at the farewell and offered for download', async () => {
  const browser = await launch();
  try {
    const page = await openGame(browser, `${url}?time=${kWhen}`);
    // One flipped byte: the checksum no longer adds up.
    const damaged = Buffer.from(tableWithOneTime('Old', 1234));
    damaged[4 + 39] ^= 0x01;
    await page.evaluate(async (bytes) => {
      const host = window.quibbex.host();
      host.module.FS.writeFile('/save/QBX.SAV', new Uint8Array(bytes));
      host.storeSaves();
      await window.quibbex.stored();
    }, [...damaged]);
    await page.reload();
    await idle(page);
    assert.strictEqual((await state(page)).hi_score[0].times[0], 9999, 'the game starts an empty table');
    await solveSlide5(page, 'Ann');
    await click(page, 574, 333);   // Quit: the farewell
    assert.ok(await page.evaluate(() => window.quibbex.ended()));
    const line = 'QBX.SAV could not be read; its old bytes are kept as QBXBAD01.SAV.';
    assert.strictEqual(await page.evaluate(() => window.quibbex.textRow(7).slice(4, 79).trimEnd()), line);
    assert.match(await notice(page), new RegExp(line.replace(/[.;]/g, '\\$&')));
    const button = '#message [data-topic="damaged-QBXBAD01.SAV"] button';
    assert.deepStrictEqual(await download(page, button, 'QBXBAD01.SAV'), damaged, 'every byte of the old file');

    // Stored with the new table: offered again with the best times after a reload.
    await page.evaluate(() => window.quibbex.stored());
    await page.reload();
    await idle(page);
    const table = await download(page);
    assert.strictEqual(table.toString('latin1', 4, 7), 'Ann');
    assert.deepStrictEqual(await download(page, button, 'QBXBAD01.SAV'), damaged, 'kept in the storage');
  } finally {
    await browser.close();
  }
});
