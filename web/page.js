// page.js: the page around the game: the canvas and its scaling, input from
// mouse, pen, touch and keyboard, the best-times buttons, the farewell's
// "Play again", offline play, and window.quibbex, which tests and benchmarks
// read (the game's state, the picture, whether it waits for the player).
'use strict';
performance.mark('quibbex-page');

const kScreenWidth = 640, kScreenHeight = 350;
const kSaveFile = '/save/QBX.SAV';
const kSaveBytes = 458;

const canvas = document.getElementById('screen');
const stage = document.getElementById('stage');
const message = document.getElementById('message');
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

function say(text, isError) {
  message.textContent = text;
  message.classList.toggle('error', Boolean(isError));
}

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
  framesDrawn++;
  lastFrameMs = performance.now();
  if (firstFrameMs === null) {
    firstFrameMs = performance.now();
    performance.mark('quibbex-first-frame');
    setTimeout(keepForOffline, 0);
  }
}

// --- the readiness signal: the game waits for the player, with nothing
// queued, nothing left to draw and nothing left to store.
function idleChanged() {
  touchKeys.update();
  if (!host || !host.idle() || idleWaiters.length === 0) return;
  const waiting = idleWaiters;
  idleWaiters = [];
  waiting.forEach((resolve) => resolve());
}

function whenIdle() {
  return new Promise((resolve) => { idleWaiters.push(resolve); idleChanged(); });
}

// --- one run of the game: a new instance each time, with its own host

// Opening IndexedDB the first time in a profile is slow; it is opened (and
// made, as emscripten's IDBFS makes it: version 21, store FILE_DATA indexed
// by timestamp) while the game compiles, so the read before start-up is quick.
function warmSaves() {
  try {
    const request = indexedDB.open('/save', 21);
    request.onupgradeneeded = () => {
      const db = request.result;
      const store = db.objectStoreNames.contains('FILE_DATA') ? request.transaction.objectStore('FILE_DATA')
        : db.createObjectStore('FILE_DATA');
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = () => request.result.close();
  } catch (error) { /* no storage: the game keeps its table for the visit */ }
}

function mountSaves(module) {
  module.FS.mkdir('/save');
  module.FS.mount(module.IDBFS, {}, '/save');
  module.addRunDependency('saves');
  let done = false;
  const finish = (error) => {
    if (done) return;
    done = true;
    // Refused storage (a private window, say): the table lives for the visit.
    if (error) console.warn('Best times kept for this visit only:', error);
    module.removeRunDependency('saves');
  };
  setTimeout(() => finish('storage did not answer'), 3000);
  try { module.FS.syncfs(true, finish); } catch (error) { finish(error); }
}

async function startGame() {
  if (host) {
    host.stop();
    if (host.storing) await host.storing;
  }
  playAgain.hidden = true;
  const running = new QuibbexHost({ draw, idleChanged, ended, showPointer });
  host = running;
  const args = params.has('time') ? ['--time', params.get('time')] : [];
  const module = await createQuibbex({
    qbxHost: running,
    arguments: args,
    preRun: [mountSaves],
    instantiateWasm: (imports, receive) => {
      const ready = compiled ? Promise.resolve(compiled)
        : WebAssembly.compileStreaming(fetch('quibbex.wasm')).then((m) => (compiled = m));
      ready.then((m) => WebAssembly.instantiate(m, imports)).then((instance) => receive(instance, compiled));
      return {};
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  });
  running.module = module;
  performance.mark('quibbex-ready');
  idleChanged();
}

// The system pointer over the canvas is the driver's.
function showPointer(shown) { canvas.style.cursor = shown ? 'default' : 'none'; }

function ended() {
  playAgain.hidden = false;
  const problem = host.module.UTF8ToString(host.module._web_save_problem());
  if (problem) say(`Your new best times could not be kept: ${problem}`, true);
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

function keyEvent(event) {
  if (!host || event.isComposing) return;
  if (document.activeElement !== canvas && document.activeElement !== document.body) return;
  if (host.key(event)) event.preventDefault();
}
window.addEventListener('keydown', keyEvent);

// --- the bar
document.getElementById('fullscreen').addEventListener('click', () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen().catch(() => say('Fullscreen is not allowed here.', true));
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
  if (!bytes) { say('No best times have been saved yet.'); return; }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = 'QBX.SAV';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});

// What the game itself reads: "Q&X", version 2, the 450-byte table and the
// checksum of the 24 ranked times. Returns the reason for a refusal, or null.
function tableProblem(bytes) {
  if (bytes.length < kSaveBytes) return 'it is too short';
  if (bytes[0] !== 0x51 || bytes[1] !== 0x26 || bytes[2] !== 0x58) return 'it is not a best-times file';
  if (bytes[3] !== 2) return 'it is of another version';
  const view = new DataView(bytes.buffer, bytes.byteOffset, kSaveBytes);
  let sum = 0;
  for (let place = 0; place < 8; ++place)
    for (let column = 0; column < 3; ++column) sum += view.getInt16(4 + place * 45 + 39 + column * 2, true);
  if ((sum | 0) !== view.getInt32(454, true)) return 'its checksum is wrong';
  return null;
}

document.getElementById('load').addEventListener('click', () => loadFile.click());
loadFile.addEventListener('change', async () => {
  const file = loadFile.files[0];
  loadFile.value = '';
  if (!file || !host || !host.module) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const problem = tableProblem(bytes);
  if (problem) {
    say(`${file.name} was not loaded: ${problem}. Your best times are unchanged.`, true);
    return;
  }
  // The game reads the table when it starts, so a new game starts with it.
  const module = host.module;
  module.FS.writeFile(kSaveFile + '.new', bytes.subarray(0, kSaveBytes));
  module.FS.rename(kSaveFile + '.new', kSaveFile);
  host.storeSaves();
  await startGame();
  say(`Best times loaded from ${file.name}.`);
});

window.addEventListener('resize', layout);
if (window.ResizeObserver) new ResizeObserver(layout).observe(stage);

// --- offline play and installing, once the game shows: the worker fetches
// the page's files again to keep them, which should not slow the start.
function keepForOffline() {
  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('No offline play:', error));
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
  firstFrameMs: () => firstFrameMs,
  frames: () => ({ count: framesDrawn, lastMs: lastFrameMs }),
  resumes: () => (host ? host.resumes : 0),
  stored: () => (host && host.storing) || Promise.resolve(),
};

layout();
canvas.focus({ preventScroll: true });
warmSaves();
startGame();
