// page.js: the page around the game: the canvas and its scaling, input from
// mouse, pen, touch and keyboard, the best-times buttons, the farewell's
// "Play again", offline play, and window.quibbex, which tests and benchmarks
// read (the game's state, the picture, whether it waits for the player).
// The storage is storage.js's, the other tabs tabs.js's, the words below the
// game notice.js's.
'use strict';
performance.mark('quibbex-page');

const kScreenWidth = 640, kScreenHeight = 350;
const kSaveFile = '/save/QBX.SAV';
const kSaveBytes = 458;

const canvas = document.getElementById('screen');
const stage = document.getElementById('stage');
const playAgain = document.getElementById('play-again');
const loadFile = document.getElementById('load-file');
const context = canvas.getContext('2d', { alpha: false });
const picture = document.createElement('canvas');   // what is on show, 1:1
const pictureContext = picture.getContext('2d', { alpha: false, willReadFrequently: true });
picture.width = kScreenWidth;
picture.height = kScreenHeight;

const params = new URLSearchParams(location.search);
let host = null;
let compiled = null;      // the game's compiled module, kept for "Play again"
let firstFrameMs = null;
let framesDrawn = 0, lastFrameMs = 0;
let idleWaiters = [];
let playedElsewhere = false;   // another tab plays; this one waits
let replayText = null;         // a link's recording: every game of this visit replays it

// --- the picture: its place and size (picture_fit.js)
const sharpPixels = sharpPixelsButton(document.getElementById('sharp'), () => layout());

function layout() {
  const fit = fitStage(document.body, stage, window.devicePixelRatio || 1, picture.width, picture.height,
    sharpPixels());
  if (canvas.width !== fit.width || canvas.height !== fit.height) {
    canvas.width = fit.width;
    canvas.height = fit.height;
  }
  canvas.style.width = fit.cssWidth + 'px';
  canvas.style.height = fit.cssHeight + 'px';
  canvas.classList.toggle('crisp', fit.crisp);
  present();
}

// The whole picture, scaled to the canvas: whole multiples, no smoothing.
function present() {
  context.imageSmoothingEnabled = false;
  context.drawImage(picture, 0, 0, canvas.width, canvas.height);
}

let pictureData = null;

// At an animation frame: the game's picture, of which only what changed is
// copied and drawn again.
function draw(drawing) {
  const module = drawing.module;
  const pointer = module._web_render();
  const width = module._web_render_width(), height = module._web_render_height();
  const x0 = module._web_render_changed(0), y0 = module._web_render_changed(1);
  const x1 = module._web_render_changed(2), y1 = module._web_render_changed(3);
  const resized = picture.width !== width || picture.height !== height || pictureData === null;
  if (resized) {
    picture.width = width;
    picture.height = height;
    pictureData = new ImageData(width, height);
  }
  if (resized || y1 >= y0) {
    const from = resized ? 0 : y0 * width * 4, to = resized ? width * height * 4 : (y1 + 1) * width * 4;
    pictureData.data.set(module.HEAPU8.subarray(pointer + from, pointer + to), from);
  }
  if (resized) {
    pictureContext.putImageData(pictureData, 0, 0);
    layout();
  } else if (y1 >= y0) {
    const w = x1 - x0 + 1, h = y1 - y0 + 1;
    pictureContext.putImageData(pictureData, 0, 0, x0, y0, w, h);
    const sx = canvas.width / width, sy = canvas.height / height;
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, x0, y0, w, h, x0 * sx, y0 * sy, w * sx, h * sy);
  }
  qbxShare.drawn(module);
  framesDrawn++;
  lastFrameMs = performance.now();
  if (firstFrameMs === null) {
    firstFrameMs = performance.now();
    performance.mark('quibbex-first-frame');
    keepForOffline();
  }
}

// --- the readiness signal: the game waits for the player, with nothing
// queued, nothing left to draw and nothing left to store.
function idleChanged() {
  touchKeys.update();
  if (host) qbxRace.idle(host);
  if (host) qbxShare.idle(host);
  if (!host || !host.idle() || idleWaiters.length === 0) return;
  const waiting = idleWaiters;
  idleWaiters = [];
  waiting.forEach((resolve) => resolve());
}

function whenIdle() {
  return new Promise((resolve) => { idleWaiters.push(resolve); idleChanged(); });
}

// --- one run of the game: a new instance each time, with its own host

// The game's two files; index.html names them (with their hashes).
const gameScript = document.getElementById('game-script');
const gameWasm = document.getElementById('game-wasm');

// A file of the game that did not load: said on the page, with a reload.
function notLoaded(name, reason) {
  qbxNotice.tell('load', `The game could not be loaded: ${name} ${reason}.`, true,
    { label: 'Reload', run: () => location.reload() });
}

// Why a script that should have defined the game did not: asked of the server.
async function scriptProblem() {
  try {
    const response = await fetch(gameScript.src, { method: 'HEAD', cache: 'no-store' });
    return response.ok ? 'is damaged' : `was not found (${response.status})`;
  } catch (error) {
    return 'could not be fetched (no network)';
  }
}

async function compileGame() {
  let response;
  try {
    response = await fetch(gameWasm.href);
  } catch (error) {
    throw new Error('could not be fetched (no network)');
  }
  if (!response.ok) throw new Error(`was not found (${response.status})`);
  try {
    return await WebAssembly.compileStreaming(response);
  } catch (error) {
    throw new Error(error instanceof WebAssembly.CompileError ? 'is damaged' : `could not be read (${error.message})`);
  }
}

async function startGame() {
  const visitTable = qbxStorage.usable() ? null : savedTable();
  if (host) {
    host.stop();
    if (host.storing) await host.storing;
  }
  playAgain.hidden = true;
  qbxNotice.clear('file');
  qbxNotice.clear('save');
  if (typeof createQuibbex !== 'function') { notLoaded('quibbex.js', await scriptProblem()); return; }
  const running = new QuibbexHost({ draw, idleChanged, ended, showPointer,
    replayEnded: () => { qbxShare.replayEnded(); qbxRace.replayEnded(); }, replayRefused: qbxShare.replayRefused });
  host = running;
  qbxShare.started(running);
  // A replay plays in a folder of its own: the player's storage stays shut.
  // A race plays the link's recording up to its deal, in a folder of its own too.
  const args = qbxRace.racing() ? qbxRace.args() : replayText !== null ? qbxShare.replayArgs()
    : params.has('time') ? ['--time', params.get('time')] : [];
  const module = await createQuibbex({
    qbxHost: running,
    arguments: args,
    // A replay plays in a folder of its own: the player's storage stays shut.
    preRun: [qbxRace.racing() ? qbxRace.files() : replayText !== null ? qbxShare.replayFiles(replayText)
      : (module) => qbxStorage.mount(module, visitTable)],
    instantiateWasm: (imports, receive) => {
      const ready = compiled ? Promise.resolve(compiled) : compileGame().then((m) => (compiled = m));
      ready.then((m) => WebAssembly.instantiate(m, imports)).then((instance) => receive(instance, compiled))
        .catch((error) => notLoaded('quibbex.wasm', error.message));
      return {};
    },
    onAbort: (what) => qbxNotice.tell('load', `The game stopped: ${what}.`, true,
      { label: 'Reload', run: () => location.reload() }),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  });
  running.module = module;
  performance.mark('quibbex-ready');
  idleChanged();
}

// Another tab plays now: this game stops once its best times are stored.
async function leaveGame() {
  if (!host) return;
  const leaving = host;
  host = null;
  leaving.stop();
  if (leaving.storing) await leaving.storing;
  playAgain.hidden = true;
}

// The system pointer over the canvas is the driver's.
function showPointer(shown) { canvas.style.cursor = shown ? 'default' : 'none'; }

function ended() {
  playAgain.hidden = false;
  const problem = host.module.UTF8ToString(host.module._web_save_problem());
  if (problem) qbxNotice.tell('save', `Your new best times could not be kept: ${problem}`, true);
  qbxShare.ended();
  qbxRace.ended(host);
  idleChanged();
}

// --- mouse, pen and touch: the buttons as a mask, so chords are seen too
const kButtonBits = [[1, 0], [2, 1], [4, 2]];   // pointer bit -> host button: left, right, middle
let buttonsDown = 0;

function screenPoint(event) {
  const rect = canvas.getBoundingClientRect();
  return {
    x: Math.floor((event.clientX - rect.left) * kScreenWidth / rect.width),
    y: Math.floor((event.clientY - rect.top) * kScreenHeight / rect.height),
  };
}

function pointerEvent(event) {
  if (!host) return;
  event.preventDefault();
  if (event.type === 'pointerdown') {
    qbxNotice.clear('file');   // back to the game: what was said of a file is past
    if (document.activeElement !== touchKeys.field) canvas.focus({ preventScroll: true });
    canvas.setPointerCapture(event.pointerId);
  }
  const point = screenPoint(event);
  host.pointer(point.x, point.y);
  const now = event.type === 'pointercancel' ? 0 : event.buttons;
  for (const [bit, button] of kButtonBits)
    if ((now & bit) !== (buttonsDown & bit)) host.button((now & bit) !== 0, button);
  buttonsDown = now;
}

for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'])
  canvas.addEventListener(type, pointerEvent);
canvas.addEventListener('contextmenu', (event) => event.preventDefault());

// --- keys: those the game takes never scroll or navigate the page
const touchKeys = new TouchKeys({
  canvas, field: document.getElementById('key-field'), done: document.getElementById('done'),
  giveKey: (event) => host !== null && host.key(event),
  waitsForKey: () => host !== null && host.live() && !host.hasEnded && host.module._web_waits_for_key() !== 0,
});

// Tab moves on to the buttons, except where only a key ends the game's wait
// (the name entry, which reads every key).
function keyEvent(event) {
  if (!host || event.isComposing) return;
  if (document.activeElement !== canvas && document.activeElement !== document.body) return;
  if (event.key === 'Tab' && !touchKeys.waitsForKey()) return;
  if (host.key(event)) event.preventDefault();
}
window.addEventListener('keydown', keyEvent);

// --- the bar
document.getElementById('fullscreen').addEventListener('click', () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen().catch(() => qbxNotice.tell('fullscreen', 'Fullscreen is not allowed here.', true));
  canvas.focus({ preventScroll: true });
});

playAgain.addEventListener('click', () => { startGame(); canvas.focus({ preventScroll: true }); });

function savedTable() {
  const fs = host && host.module && host.module.FS;
  if (!fs) return null;
  try { return fs.readFile(kSaveFile); } catch (error) { return null; }
}

document.getElementById('download').addEventListener('click', () => {
  const bytes = savedTable();
  if (playedElsewhere) { qbxNotice.tell('file', 'The best times are in the tab that plays.'); return; }
  if (!bytes) { qbxNotice.tell('file', 'No best times have been saved yet.'); return; }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = 'QBX.SAV';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});

// The game's own check of a save file, by the rule its start-up applies.
// Returns the reason for a refusal, or null.
const kLoadProblems = [null, 'it is too short', 'it is not a best-times file', 'it is of another version',
  'its checksum is wrong'];
function tableProblem(module, bytes) {
  const held = bytes.subarray(0, module._web_load_capacity());
  module.HEAPU8.set(held, module._web_load_bytes());
  return kLoadProblems[module._web_load_problem(held.length)];
}

document.getElementById('load').addEventListener('click', () => loadFile.click());
loadFile.addEventListener('change', async () => {
  const file = loadFile.files[0];
  loadFile.value = '';
  if (file && playedElsewhere) qbxNotice.tell('file', `${file.name} was not loaded: the game plays in another tab.`, true);
  if (!file || !host || !host.module) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const problem = tableProblem(host.module, bytes);
  if (problem) {
    qbxNotice.tell('file', `${file.name} was not loaded: ${problem}. Your best times are unchanged.`, true);
    return;
  }
  // The game reads the table when it starts, so a new game starts with it.
  const module = host.module;
  module.FS.writeFile(kSaveFile + '.new', bytes.subarray(0, kSaveBytes));
  module.FS.rename(kSaveFile + '.new', kSaveFile);
  host.storeSaves();
  await startGame();
  qbxNotice.tell('file', `Best times loaded from ${file.name}.`);
});

window.addEventListener('resize', layout);
if (window.ResizeObserver) new ResizeObserver(layout).observe(stage);

// --- offline play and installing, once the game shows: the worker takes
// the files the page has just fetched from the browser's cache.
function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((error) => console.warn('No offline play:', error));
  navigator.serviceWorker.ready.then(() => performance.mark('quibbex-offline-ready'));
}

// --- what tests and benchmarks read
window.quibbex = {
  idle: whenIdle,
  state: () => JSON.parse(host.module.UTF8ToString(host.module._web_state_json())),
  picture: () => {
    const data = pictureContext.getImageData(0, 0, picture.width, picture.height);
    let text = '';
    for (let i = 0; i < data.data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.data.subarray(i, i + 0x8000));
    return { width: picture.width, height: picture.height, rgba: btoa(text) };
  },
  ended: () => Boolean(host && host.hasEnded),
  textRow: (row) => host.module.UTF8ToString(host.module._web_text_row(row)),
  playing: () => host !== null,
  firstFrameMs: () => firstFrameMs,
  frames: () => ({ count: framesDrawn, lastMs: lastFrameMs }),
  resumes: () => (host ? host.resumes : 0),
  stored: () => (host && host.storing) || Promise.resolve(),
  replayOver: () => qbxShare.replayOver(),
};

document.addEventListener('fullscreenchange', () => qbxNotice.clear('fullscreen'));

layout();
canvas.focus({ preventScroll: true });
(async () => {
  const replay = await qbxShare.fromAddress();
  if (replay && replay.problem) return;
  // A replay needs neither the player's storage nor the game of another tab.
  if (replay) {
    replayText = replay.text;
    startGame();
    qbxRace.opened(replay.text, replay.digits, replay.answersText);
    return;
  }
  qbxStorage.open();
  qbxTabs.play({
    start: () => { playedElsewhere = false; qbxNotice.clear('tabs'); startGame(); },
    waiting: () => {
      playedElsewhere = true;
      qbxNotice.tell('tabs', 'Quibbex II is open in another tab or window of this browser. ' +
        'One game at a time keeps every best time.', false, { label: 'Play here', run: () => qbxTabs.playHere() });
    },
    leave: leaveGame,
  });
})();
