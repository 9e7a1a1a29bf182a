// race_puzzles.test.js: "Play this deal" for every puzzle. A recording that
// dealt Slide 5, Equals 6 and Tri 7 offers a button for each, named as the
// game names its puzzles, and each button races that puzzle's very board.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { kWhen, runner, startServer, launch, idle, state, runScript } = require('./support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

test('a recording of every puzzle offers each one\'s deal by the game\'s names, and each races its own board', async () => {
  const press = (x, y) => `move ${x} ${y}\nwait 20\ndown\nwait 50\nup\nwait 250\n`;
  // Each puzzle given up (Quit, then a click), back to the menu; the splash
  // picture lies in the folder, so the menu comes after it.
  const givenUp = (x) => `${press(x, 132)}wait 300\n${press(590, 335)}wait 1000\n${press(320, 200)}wait 1000\n`;
  const script = `wait 3500\n${givenUp(160)}${givenUp(320)}${givenUp(480)}`;
  const played = runScript(script, ['--time', kWhen, '--record', 'game.qbx', '--dump', 'dump.json']);
  assert.strictEqual(played.status, 0, played.stderr);
  const deals = JSON.parse(fs.readFileSync(path.join(played.dir, 'dump.json'))).deals;
  assert.deepStrictEqual(deals.map((deal) => deal[0]), [1, 2, 3]);
  const made = spawnSync(runner, ['--link', 'game.qbx', '--base', url], { cwd: played.dir, timeout: 60000 });
  assert.strictEqual(made.status, 0, String(made.stderr));
  const link = String(made.stdout).trim();

  const cases = [
    { game: 1, word: 'slide5', label: 'Play this deal: Slide 5' },
    { game: 2, word: 'equal6', label: 'Play this deal: Equals 6' },
    { game: 3, word: 'tri7', label: 'Play this deal: Tri 7' },
  ];
  const viewer = await launch();
  try {
    for (const c of cases) {
      const page = await viewer.newPage();
      await page.goto(link);
      const play = page.locator(`button.race[data-puzzle="${c.word}"]`);
      await play.waitFor({ state: 'visible', timeout: 60000 });
      assert.strictEqual(await page.locator('button.race').count(), 3, 'one button for each puzzle played');
      assert.strictEqual(await play.innerText(), c.label);
      await play.click();
      await idle(page);
      const raced = await state(page);
      assert.strictEqual(raced.Game, c.game, c.word);
      // The recording ran unseen up to this deal, dealing what came before it too.
      assert.deepStrictEqual(raced.deals.at(-1), deals[c.game - 1], `the very board of ${c.word}`);
      await page.close();
    }
  } finally {
    await viewer.close();
  }
});
