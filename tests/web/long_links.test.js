// long_links.test.js: the links of long games by mouse. Two two-minute
// Slide 5 solves with a pointer that never rests, an original and a race's
// answer to it, share in one link of under 4,000 characters; the page's
// coding (web/link_code.js) and the runner's make and read the same links;
// the page replays the answer link to the runner's last picture with both
// times; a link made before the coding still opens; a coded link is read up
// to its bound, and a damaged one is refused with its reason.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { spawnSync } = require('child_process');
const linkCode = require('../../web/link_code.js');
const { recordingOf } = require('./link_digits.js');
const { kWhen, runner, startServer, launch, openGame, idle, state, picture, decodePng, slide5Clicks, freshDir } =
  require('./support.js');

let server, url;
test.before(async () => { ({ server, url } = await startServer()); });
test.after(() => server.close());

const kChatLink = 4000;   // many chat programs cut or refuse a longer link
const kDeal = /Slide 5 deal [0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}/;

// The runner in a folder of its own; the files written there first.
function run(args, files = {}) {
  const dir = freshDir('qbx-long-');
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text);
  const result = spawnSync(runner, args, { cwd: dir, timeout: 120000 });
  assert.strictEqual(result.status, 0, String(result.stderr));
  return { out: String(result.stdout), dir };
}

// A player's hand as the recorder sees one: the pointer travels at 60 Hz,
// a little unsteadily, from press to press (each held 80 ms), for about
// `seconds` in all.
function hand(points, seconds, seed) {
  const script = [];
  let x = 320, y = 175;
  const perPress = Math.floor(seconds * 1000 / points.length);
  const jitter = () => {
    seed = (seed * 1103515245 + 12345) % 2 ** 32;
    return (Math.floor(seed / 65536) % 5) - 2;
  };
  for (const [toX, toY] of points) {
    const steps = Math.max(2, Math.floor((perPress - 80) / 17));
    for (let i = 1; i <= steps; ++i)
      script.push(`move ${x + Math.trunc((toX - x) * i / steps) + jitter()} ${y + Math.trunc((toY - y) * i / steps) + jitter()}\nwait 17\n`);
    [x, y] = [toX, toY];
    script.push(`move ${x} ${y}\ndown\nwait 40\nmove ${x + 1} ${y}\nwait 40\nup\n`);
  }
  return script.join('');
}
const nameIt = (name) => `wait 4500\ntype "${name}"\nkey Enter\nwait 1000\n`;
const start = 'wait 500\nmove 160 132\nwait 20\ndown\nwait 50\nup\nwait 500\n';   // the menu's "Slide 5"

// The runner's link digits of a recording (after "#r=").
const digitsOf = (recording) => run(['--link', 'game.qbx'], { 'game.qbx': recording }).out.trim().slice(3);

// The same link as long_links_test.cpp's, made before the coding: a race's
// answer ("Kim", 00:23) to a Slide 5 solve by clicks ("Ada", 00:28), with
// that game beside it.
const kOldAnswerLink =
  '#r=zVhBboMwELz7Fb7lhLS2FxfnnlOv_QA0botKIAWnaX_fNCRSbslYWomTAY2H9Xp21vB1aJsm_hRjfB3Gbdu_a6OmVI9JmxC4IFdQ-WJobWn' +
  'tSKW66aLuhz6qad_V08d8fazbpEsitRu-ozaetHF2fmpJbYdjr7v4lq44ddjf3Bvmm3lU3sPb63uYSNvqcfyZ38vh0Xi4wvl5WfTAblmG6a0F6' +
  'CtcDCg_Y6uFtUlg9t3jeOeh8EE4Gk1W5ToxKf-vFgkHxcPho6WFaRPVWo4vCxpJls2SrJPApRsAtVk8nXL059WC9FBt2YzsBzk1oPw5tSgsBi-' +
  'cfS8nTrQWYX4W9hJelDNniBM5I6H4jEaB0qObK3nkzGl0klbiZa3EL8tKUDXk9EXBj0vUmXOcf0GNpTztlrt_ZOan04TP-KtXz6t5bC_jbh43f' +
  'Yrj5T8DUVB_&vs=zVfLTsMwELz7K3zrKdL6SdxbD_wBP-AQAxEhKYlL4e8pTZHg1I6llXJyYk1G6_Xs7Ob90DVN-qym9DhObTc8SyXmHKcsVQi' +
  '2IlORe1C01bQ1JHJs-iSHcUhi3vdxflmej7HL0hGJt_EjSeVJKqOXXU2iHY-D7NNT_sWJw_7f-9_vyF3Da3fBWyKp69vxZ37Ph0fjsTXOb9dFD' +
  '9yWtjC91gB9jYsB5bfYaWFtEph9czveeCh8EI5GU1S5hk3KP6dFwkHxcPhoaWHaRLVW4suMRlJks8TrJHDpBkBtGk8nH_35tCA9VFu6IPuBTw0' +
  'of0ktMovBM2ff84kTrUWY3zJ7iV2VMxeIE5mRUHxBo0Dp0cvlHDlLGh2nlXheK_HrshJUDSV9kfHnEnXmEudfUWNxp9sy10dme3faeU1fcrPbL' +
  'Gt7WeOy3g85TQtWEQXxDQ';

test('two long games by mouse share in one link under 4,000 characters that the page replays to the runner\'s end', async () => {
  const dealt = run(['--time', kWhen, '--dir', '.', '--dump', 'dealt.json', 'start.txt'], { 'start.txt': start });
  const points = [...slide5Clicks(JSON.parse(fs.readFileSync(path.join(dealt.dir, 'dealt.json')))), [500, 335]];
  const played = run(['--time', kWhen, '--dir', '.', '--record', 'rec.qbx', 'play.txt'],
    { 'play.txt': start + hand(points, 122, 1) + nameIt('Ada') });
  const original = fs.readFileSync(path.join(played.dir, 'rec.qbx'), 'utf8');
  const raced = run(['--race', 'original.qbx', '--record', 'answer.qbx', 'play.txt'],
    { 'original.qbx': original, 'play.txt': hand(points, 122, 2) + nameIt('Kim') });
  const answer = fs.readFileSync(path.join(raced.dir, 'answer.qbx'), 'utf8');
  const verified = run(['--verify', 'original.qbx', 'answer.qbx'], { 'original.qbx': original, 'answer.qbx': answer });
  const [adaLine, kimLine] = verified.out.trim().split('\n');
  const adaTime = adaLine.match(/solved in (02:\d\d), place 1, name "Ada"$/)[1];
  // An answer's line then says which deal it answers.
  const kimTime = kimLine.match(/solved in (02:\d\d), place 1, name "Kim" \(answers [^)]*\)$/)[1];
  const deal = kimLine.match(kDeal)[0];

  const link = `${url}#r=${digitsOf(answer)}&vs=${digitsOf(original)}`;
  console.log(`# an answer by mouse to a game by mouse, two minutes each: a link of ${link.length} characters`);
  assert.ok(link.length < kChatLink, `${link.length} characters`);
  assert.ok(link.includes('#r=~') && link.includes('&vs=~'), 'both in the coding');

  // The page's coding reads what the runner wrote, and the runner what the page's coding writes.
  const linkText = (recording) => recording.split('\n').map((line) => line.trim())
    .filter((line) => line && line[0] !== '#').map((line) => `${line}\n`).join('');
  assert.strictEqual(recordingOf(link, '#r='), linkText(answer));
  assert.strictEqual(recordingOf(link, '&vs='), linkText(original));
  const coded = `#r=~${zlib.deflateRawSync(linkCode.code(linkText(answer))).toString('base64url')}`;
  assert.strictEqual(run(['--verify', 'link.txt'], { 'link.txt': coded }).out, kimLine.replace('answer.qbx', 'link.txt') + '\n');

  const end = run(['--verify', 'answer.qbx', '--shot', 'end.png'], { 'answer.qbx': answer });
  const viewer = await launch();
  try {
    const page = await openGame(viewer, url);
    await page.goto(link);
    await page.waitForFunction(() => window.quibbex.frames && window.quibbex.frames().count > 0);
    await page.click('#replay-skip');
    await page.waitForFunction(() => window.quibbex.replayOver && window.quibbex.replayOver(), null,
      { timeout: 120000 });
    await idle(page);
    assert.strictEqual((await state(page)).hi_score[0].names[0], 'Kim');
    assert.deepStrictEqual(await picture(page), decodePng(path.join(end.dir, 'end.png')), 'the runner\'s last picture');
    await page.waitForFunction(() => /·/.test(document.getElementById('race-result').textContent));
    assert.strictEqual(await page.locator('#race-result').innerText(), `Kim: ${kimTime} · Ada: ${adaTime} · ${deal}`);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await viewer.close();
  }
});

test('an answer\'s link made before the coding still opens with both times', async () => {
  const viewer = await launch();
  try {
    const page = await openGame(viewer, url);
    await page.goto(`${url}${kOldAnswerLink}`);
    await page.waitForFunction(() => window.quibbex.replayOver && window.quibbex.replayOver(), null,
      { timeout: 120000 });
    await idle(page);
    assert.strictEqual((await state(page)).hi_score[0].names[0], 'Kim');
    await page.waitForFunction(() => /·/.test(document.getElementById('race-result').textContent));
    assert.strictEqual(await page.locator('#race-result').innerText(), 'Kim: 00:23 · Ada: 00:28 · Slide 5 deal 6656-3243-A8F4');
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await viewer.close();
  }
});

test('a coded link is read up to its recording\'s bound, and a damaged one plays nothing and says why', async () => {
  const header = 'quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable none\nsplash none\n';
  let size = `${header}# `;
  size += `${'x'.repeat((1 << 20) - Buffer.byteLength(size) - 1)}\n`;
  const coded = (bytes) => `${url}#r=~${zlib.deflateRawSync(Buffer.from(bytes)).toString('base64url')}`;
  const viewer = await launch();
  try {
    const page = await openGame(viewer, url);
    const said = async () => {
      await page.waitForFunction(() => /replayed/.test(document.getElementById('message').textContent));
      return page.evaluate(() => document.getElementById('message').textContent);
    };
    for (const [link, why] of [
      [coded(linkCode.code(`${size}\n`)), /longer than 1048576 bytes/],
      [coded([1, 9]), /the link is damaged \(its recording's coding is broken\)/],
      [coded([...linkCode.code(header), 0x78]), /coding is broken/],
      [`${url}#r=~AAAA@`, /not base64url/]]) {
      await page.goto('about:blank');
      await page.goto(link);
      assert.match(await said(), why);
      assert.strictEqual(await page.evaluate(() => window.quibbex.frames().count), 0, 'nothing played');
    }
    // At the bound, the game is read and replayed.
    await page.goto('about:blank');
    await page.goto(coded(linkCode.code(size)));
    await page.waitForFunction(() => window.quibbex.replayOver && window.quibbex.replayOver(), null, { timeout: 120000 });
    assert.doesNotMatch(await page.evaluate(() => document.getElementById('message').textContent), /replayed/);
  } finally {
    await viewer.close();
  }
});
