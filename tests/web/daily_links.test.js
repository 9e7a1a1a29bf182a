// daily_links.test.js: a day link whose answer is not its date's deal
// (another date, deal or start, no game, damaged digits) shows nothing and
// keeps nothing; the answer as a shared game's link offers no day's deal.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const zlib = require('zlib');
const { recordingOf } = require('./link_digits.js');
const { startServer, launch, openGame, idle, state, notice } = require('./support.js');
const { kDate, kToday, adaShares } = require('./day_support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

test('a day link whose answer is not its date\'s deal shows nothing and keeps nothing', async () => {
  const { shared } = await adaShares(url);
  const link = shared.split('\n').at(-1);
  const digits = link.split('&r=')[1];
  // Ada's answer with its header changed: another deal, another start.
  const recording = recordingOf(`${url}#r=${digits}`);
  const forged = (from, to) => zlib.deflateRawSync(Buffer.from(recording.replace(from, to))).toString('base64url');
  const start = /^start (\S+)$/m.exec(recording)[1];
  const cases = [
    { name: 'another deal', fragment: `#day=${kDate}&r=${forged(/^answers slide5 \S+$/m, 'answers slide5 0123-4567-89AB')}`,
      why: /its deal is not the day's deal of 2027-01-04/ },
    { name: 'another start', fragment: `#day=${kDate}&r=${forged(`start ${start}`, `start ${start.slice(0, -1)}9`)}`,
      why: /it starts on no day's deal/ },
    { name: 'another date', fragment: `#day=2027-01-05&r=${digits}`, why: /the day's deal of 2027-01-04, not of 2027-01-05/ },
    { name: 'no game', fragment: `#day=${kDate}`, why: /it holds no game/ },
    { name: 'damaged digits', fragment: `#day=${kDate}&r=${digits.slice(0, -5)}!!!!!`, why: /the link is damaged/ },
  ];
  const viewer = await launch();
  try {
    for (const c of cases) {
      const page = await openGame(viewer, `${url}${kToday}${c.fragment}`);
      await page.waitForFunction(() => /cannot be shown/.test(document.getElementById('message').textContent),
        null, { timeout: 60000 });
      assert.match(await notice(page), c.why, c.name);
      assert.strictEqual(await page.locator('#day-link button.day-first').count(), 0, c.name);
      assert.strictEqual(await page.evaluate(() => localStorage.getItem('quibbex-day-friends')), null, c.name);
      await page.goto('about:blank');
    }
    // The answer as a shared game's link: a replay and a race, with the
    // player's storage shut, so no day's deal to play there.
    const page = await openGame(viewer, `${url}${kToday}#r=${digits}`);
    await page.locator('button.race').click({ timeout: 60000 });
    await idle(page);
    assert.strictEqual((await state(page)).Game, 1, 'racing');
    assert.ok(await page.locator('#days').isHidden(), 'no Today\'s deals on a game\'s link');
  } finally {
    await viewer.close();
  }
});
