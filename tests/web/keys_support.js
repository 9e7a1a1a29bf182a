// keys_support.js: playing the page by its keyboard pointer: the arrows (or
// a gamepad's d-pad) to a target, then a press, as a player with no mouse.
'use strict';
const assert = require('node:assert');

const targets = (page) => page.evaluate(() => window.quibbex.targets());
const focus = async (page) => (await page.evaluate(() => window.quibbex.state())).focus;

// The target whose box holds screen pixel (x, y).
async function targetAt(page, x, y) {
  const found = (await targets(page)).find(({ box: [x1, y1, x2, y2] }) => x >= x1 && x <= x2 && y >= y1 && y <= y2);
  assert.ok(found, `no target at ${x},${y}`);
  return found.name;
}

// Where each arrow goes from each target of a screen, learnt by pressing
// them (the page's own pointer decides), kept for the screen's list of names.
const kWays = ['up', 'down', 'left', 'right'];
const maps = new Map();

// The shortest run of ways from `from` to a target that `wanted` accepts,
// over what is known of the map; null when none is known.
function route(map, from, wanted) {
  const seen = new Map([[from, []]]);
  const queue = [from];
  while (queue.length > 0) {
    const at = queue.shift();
    if (wanted(at)) return seen.get(at);
    for (const [way, to] of Object.entries(map.get(at) || {}))
      if (!seen.has(to)) { seen.set(to, [...seen.get(at), way]); queue.push(to); }
  }
  return null;
}

async function go(page, step, ways) {
  for (const way of ways) await step(way);
}

async function learn(page, step) {
  const names = (await targets(page)).map((target) => target.name);
  const key = names.join('|');
  if (maps.has(key)) return maps.get(key);
  const map = new Map(names.map((name) => [name, {}]));
  if (!(await focus(page))) await step('right');
  for (;;) {
    const at = (await focus(page)).name;
    const left = kWays.filter((way) => !(way in map.get(at)));
    if (left.length > 0) {
      await step(left[0]);
      map.get(at)[left[0]] = (await focus(page)).name;
      continue;
    }
    const ways = route(map, at, (name) => kWays.some((way) => !(way in map.get(name))));
    if (ways === null) break;
    await go(page, step, ways);
  }
  maps.set(key, map);
  return map;
}

// Moves the focus to the target `name` by `step` ('up', 'down', 'left',
// 'right'), the shortest way the screen's arrows allow.
async function reach(page, name, step) {
  const map = await learn(page, step);
  assert.ok(map.has(name), `no target ${name} on this screen`);
  const at = (await focus(page)) || (await step('right'), await focus(page));
  const ways = route(map, at.name, (to) => to === name);
  assert.ok(ways, `${name} cannot be reached from ${at.name}`);
  await go(page, step, ways);
  assert.strictEqual((await focus(page)).name, name);
}

// The keyboard as the player's only hand.
function keyboard(page) {
  // A Playwright page, or an engine's tab (engines/drivers.js).
  const press = async (key) => {
    await (page.keyboard ? page.keyboard.press(key) : page.press(key));
    await page.evaluate(() => window.quibbex.idle());
  };
  const arrows = { up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight' };
  return { step: (way) => press(arrows[way]), press: () => press('Enter'), escape: () => press('Escape') };
}

// A test double of navigator.getGamepads: one standard pad whose buttons
// the test holds and lets go. Installed before the page's scripts run.
async function installGamepad(context) {
  await context.addInitScript(() => {
    const pad = { index: 0, id: 'test pad', connected: true, mapping: 'standard', timestamp: 0,
      axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
    let plugged = false;
    navigator.getGamepads = () => [plugged ? pad : null, null, null, null];
    window.testPad = {
      plug() { plugged = true; window.dispatchEvent(new Event('gamepadconnected')); },
      set(button, down) { pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 }; pad.timestamp++; },
      axis(which, value) { pad.axes[which] = value; pad.timestamp++; },
    };
  });
}

// Two animation frames: the page reads its pads once a frame.
const frames = (page) => page.evaluate(() => new Promise((resolve) =>
  requestAnimationFrame(() => requestAnimationFrame(resolve))));

// The pad as the player's only hand: a button held for a frame, let go.
function gamepad(page) {
  const tap = async (button) => {
    await page.evaluate((b) => window.testPad.set(b, true), button);
    await frames(page);
    await page.evaluate((b) => window.testPad.set(b, false), button);
    await frames(page);
    await page.evaluate(() => window.quibbex.idle());
  };
  const dpad = { up: 12, down: 13, left: 14, right: 15 };
  return { step: (way) => tap(dpad[way]), press: () => tap(0), escape: () => tap(1) };
}

// Presses the target `name` by `hand` (keyboard() or gamepad()).
async function pressTarget(page, hand, name) {
  await reach(page, name, hand.step);
  await hand.press();
}

module.exports = { targets, focus, targetAt, reach, keyboard, installGamepad, gamepad, frames, pressTarget };
