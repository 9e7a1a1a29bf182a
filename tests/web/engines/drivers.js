// drivers.js: the page in Firefox and WebKit, behind one small interface the
// engine tests share: Debian's firefox-esr through puppeteer-core (WebDriver
// BiDi), and WebKitGTK's MiniBrowser through webkit2gtk-driver's
// WebKitWebDriver (WebDriver classic, spoken here over fetch; one session at
// a time). A browser gives tabs; a tab goes to addresses, runs script,
// clicks at page points and presses keys as a player does.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');
const { freshDir } = require('../fresh_dir.js');

const kViewport = { width: 960, height: 800 };
const kMiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

function onPath(name) {
  for (const dir of (process.env.PATH || '').split(':')) {
    const file = path.join(dir, name);
    if (fs.existsSync(file)) return file;
  }
  return null;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Script text for the page: a function's source called with its arguments,
// awaited, so tests write page code as functions in every engine.
const callText = (fn, args) => `return (${fn})(...${JSON.stringify(args)})`;

// A run of clicks as one chain of WebDriver actions (classic and BiDi alike),
// so the driver's own round trips set none of its pace: each click held
// kHoldMs, one every everyMs.
const kHoldMs = 40;
const clickChain = (points, everyMs) => [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
  actions: points.flatMap(({ x, y }) => [
    { type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0, origin: 'viewport' },
    { type: 'pointerDown', button: 0 }, { type: 'pause', duration: kHoldMs }, { type: 'pointerUp', button: 0 },
    { type: 'pause', duration: Math.max(0, everyMs - kHoldMs) }]) }];

// --- Firefox: puppeteer-core over WebDriver BiDi
class PuppeteerTab {
  constructor(page) { this.page = page; this.errors = []; page.on('pageerror', (e) => this.errors.push(String(e))); }
  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
  // Over WebDriver BiDi one action chain: the move, the press and the release.
  click(x, y) { return this.page.mouse.click(x, y); }
  clickRun(points, everyMs) { return this.page.mainFrame().browsingContext.performActions(clickChain(points, everyMs)); }
  press(key) { return this.page.keyboard.press(key); }
  front() { return this.page.bringToFront(); }
  close() { return this.page.close(); }
}

async function firefox() {
  const puppeteer = require('puppeteer-core');
  const executablePath = onPath('firefox-esr') || onPath('firefox');
  if (!executablePath) throw new Error('firefox-esr is not on PATH (scripts/need firefox-esr)');
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath, headless: true, userDataDir: freshDir('qbx-firefox-'),
    defaultViewport: kViewport,
    extraPrefsFirefox: {
      // The page asks for lasting storage; the test browser answers, as a player may, at once.
      'permissions.default.persistent-storage': 1,
      'dom.events.asyncClipboard.clipboardItem': true,
    },
  });
  let first = (await browser.pages())[0] || null;
  return {
    name: 'firefox',
    version: await browser.version(),
    async newTab() {
      const page = first || await browser.newPage();
      first = null;
      await page.setViewport(kViewport);
      return new PuppeteerTab(page);
    },
    close: () => browser.close(),
  };
}

// --- WebKit: WebDriver classic to WebKitWebDriver, which starts MiniBrowser
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.listen(0, '127.0.0.1', () => { const { port } = probe.address(); probe.close(() => resolve(port)); });
    probe.on('error', reject);
  });
}

class WebDriverSession {
  constructor(base, id) { this.base = base; this.id = id; this.current = null; }
  async call(method, route, body) {
    const response = await fetch(`${this.base}/session/${this.id}${route}`, {
      method, headers: { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${route}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  }
  async use(handle) {
    if (this.current === handle) return;
    await this.call('POST', '/window', { handle });
    this.current = handle;
  }
}

class WebDriverTab {
  constructor(session, handle) { this.session = session; this.handle = handle; this.errors = []; }
  async run(method, route, body) { await this.session.use(this.handle); return this.session.call(method, route, body); }
  goto(url) { return this.run('POST', '/url', { url }); }
  reload() { return this.run('POST', '/refresh', {}); }
  // Page errors are gathered by the page's own listener (WebDriver classic has no events).
  async evaluate(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => { ${callText(fn, args)}; }).then((v) => done({ v }), (e) => done({ e: String(e) }));`;
    const answer = await this.run('POST', '/execute/async', { script, args: [] });
    if (answer && answer.e !== undefined) throw new Error(answer.e);
    return answer ? answer.v : undefined;
  }
  click(x, y) {
    return this.run('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
      actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0, origin: 'viewport' },
        { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }] });
  }
  clickRun(points, everyMs) { return this.run('POST', '/actions', { actions: clickChain(points, everyMs) }); }
  press(key) {
    const value = { Enter: '\uE007', Backspace: '\uE003', Space: ' ', Escape: '\uE00C', ArrowLeft: '\uE012',
      ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015' }[key] || key;
    return this.run('POST', '/actions', { actions: [{ type: 'key', id: 'keys',
      actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }] });
  }
  front() { return this.session.use(this.handle); }
  async close() { await this.run('DELETE', '/window'); this.session.current = null; }
}

async function webkit() {
  const driverPath = onPath('WebKitWebDriver');
  if (!driverPath) throw new Error('WebKitWebDriver is not on PATH (scripts/need webkit2gtk-driver)');
  if (!process.env.DISPLAY) throw new Error('WebKit needs a display (the suite starts Xvfb)');
  const port = await freePort();
  const driver = spawn(driverPath, [`--port=${port}`], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  let created = null;
  for (let tries = 0; tries < 100 && !created; ++tries) {
    try {
      const response = await fetch(`${base}/session`, { method: 'POST', headers: { 'content-type': 'application/json' },
        body: JSON.stringify({ capabilities: { alwaysMatch: {
          'webkitgtk:browserOptions': { binary: kMiniBrowser, args: ['--automation'] } } } }) });
      created = (await response.json()).value;
      if (!response.ok) throw new Error(`WebKitWebDriver: ${created.message}`);
    } catch (error) {
      if (error.message.startsWith('WebKitWebDriver')) { driver.kill(); throw error; }
      await sleep(100);
    }
  }
  if (!created) { driver.kill(); throw new Error('WebKitWebDriver did not answer'); }
  const session = new WebDriverSession(base, created.sessionId);
  await session.call('POST', '/window/rect', { width: kViewport.width, height: kViewport.height + 100 });
  let first = await session.call('GET', '/window');
  return {
    name: 'webkit',
    version: created.capabilities.browserVersion,
    async newTab() {
      let handle = first;
      first = null;
      if (!handle) handle = (await session.call('POST', '/window/new', { type: 'window' })).handle;
      return new WebDriverTab(session, handle);
    },
    async close() {
      try { await fetch(`${base}/session/${session.id}`, { method: 'DELETE' }); } catch (error) { /* gone already */ }
      driver.kill();
    },
  };
}

module.exports = { engines: { firefox, webkit }, sleep, freshDir };
