// day_support.js: what the tests of the day's deals share: the fixed date,
// the runner's deal of a date, the page's history and rows, a day's deal
// played, solved or given up, and Ada's day shared.
'use strict';
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { launch, openGame, idle, state, click, slide5Clicks, notice, runIn, freshDir } = require('./support.js');

const kDate = '2027-01-04';
const kToday = `?time=${kDate}T10:20:30`;
const kPuzzles = [
  { game: 1, word: 'slide5', name: 'Slide 5' },
  { game: 2, word: 'equal6', name: 'Equals 6' },
  { game: 3, word: 'tri7', name: 'Tri 7' },
];
const kCode = /[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}/;

// The runner's deal of the date for a puzzle.
function runnerDeal(date, word) {
  const { dir } = runIn(['--daily', date, '--puzzle', word, '--dump', 'dealt.json', 'wait.txt'], { 'wait.txt': 'wait 500\n' });
  return JSON.parse(fs.readFileSync(path.join(dir, 'dealt.json'))).deals[0];
}

const file = (page, name) => page.evaluate((at) => {
  try { return Array.from(window.quibbex.host().module.FS.readFile(at)); } catch (error) { return null; }
}, name);
const history = async (page) => {
  const bytes = await file(page, '/save/QBXDAYS.TXT');
  return bytes === null ? null : Buffer.from(bytes).toString('latin1');
};
const rows = (page) => page.evaluate(() => [...document.querySelectorAll('#days-rows .day-row')].map((row) => row.innerText.replace(/\n+/g, ' | ')));
const text = (page, selector) => page.locator(selector).innerText();

// The best times loaded as a player loads them, so that what a day's deal
// must leave alone is there to compare.
async function loadTable(page, bytes) {
  const dir = freshDir('qbx-table-');
  fs.writeFileSync(path.join(dir, 'QBX.SAV'), bytes);
  await page.locator('#load-file').setInputFiles(path.join(dir, 'QBX.SAV'));
  await page.waitForFunction(() => /Best times loaded/.test(document.getElementById('message').textContent));
  await idle(page);
  await page.evaluate(() => window.quibbex.stored());
}

// The day's Slide 5 on the canvas solved by clicks, the name typed after it.
async function solveDaySlide5(page, name) {
  for (const [x, y] of slide5Clicks(await state(page))) await click(page, x, y);
  await click(page, 500, 335);
  const solved = await state(page);
  for (const c of name) await page.keyboard.press(c);
  await page.keyboard.press('Enter');
  await idle(page);
  return solved.Bonus_time_min * 100 + solved.Bonus_time_sec;
}
// Given up: Quit, and back at the menu.
async function giveUp(page) {
  await click(page, 590, 335);
  await page.waitForTimeout(1200);
  await click(page, 320, 200);
  await page.waitForTimeout(1200);
  await idle(page);
}
const clock = (reading) => `${String(Math.floor(reading / 100)).padStart(2, '0')}:${String(reading % 100).padStart(2, '0')}`;

async function playDay(page, word) {
  await page.locator(`#days button.day:not(.practice)[data-puzzle="${word}"]`).click();
  await idle(page);
  return state(page);
}

// Ada plays the day's Slide 5 and shares; the text and its link.
async function adaShares(url) {
  const browser = await launch();
  try {
    const page = await openGame(browser, `${url}${kToday}`);
    await playDay(page, 'slide5');
    const code = (await state(page)).deals[0][1];
    const reading = await solveDaySlide5(page, 'Ada');
    await page.evaluate(() => window.quibbex.stored());
    await page.locator('#day-share').click();
    await page.waitForFunction(() => document.getElementById('day-share-text').value.includes('#day='));
    const shared = await page.locator('#day-share-text').inputValue();
    assert.match(await notice(page), /Today's result is on the clipboard|Copy today's result from the box/);
    return { shared, code, reading };
  } finally {
    await browser.close();
  }
}

module.exports = { kDate, kToday, kPuzzles, kCode, runnerDeal, file, history, rows, text, loadTable, solveDaySlide5,
  giveUp, clock, playDay, adaShares };
