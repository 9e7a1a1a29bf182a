// page_load.js: one run of the game at a time: its two files fetched and
// compiled (a failed load said, with a reload), a new instance with its own
// host for each game, the readiness signal tests and benchmarks wait on, a
// game ended for another tab, and the farewell's "Play again". The other
// modules import from here the game that runs (host), and set through it how
// this visit plays (a link's replay, another tab playing).
import { qbxNotice } from './notice.js';
import { qbxStorage } from './storage.js';
import { QuibbexHost } from './host.js';
import { qbxShare } from './share.js';
import { qbxRace } from './race.js';
import { qbxDaily } from './daily.js';
import { canvas, draw } from './page_draw.js';
import { touchKeys } from './page_input.js';
import { savedTable, offerDamagedCopies } from './page_best_times.js';
import { focusDrawn, focusIdle } from './page_focus.js';
performance.mark('quibbex-page');

export const kSaveFile = '/save/QBX.SAV';
const playAgain = document.getElementById('play-again');
const params = new URLSearchParams(location.search);
export let host = null;
export let compiled = null;      // the game's compiled module, kept for "Play again"
let idleWaiters = [];
export let playedElsewhere = false;   // another tab plays; this one waits
let replayText = null;         // a link's recording: every game of this visit replays it

// --- the readiness signal: the game waits for the player, with nothing
// queued, nothing left to draw and nothing left to store.
function idleChanged() {
  touchKeys.update();
  if (host && host.idle() && !host.hasEnded) focusIdle(host.module, touchKeys.waitsForKey());
  if (host) qbxRace.idle(host);
  if (host) qbxShare.idle(host);
  if (host) qbxDaily.idle(host);
  if (!host || !host.idle() || idleWaiters.length === 0) return;
  const waiting = idleWaiters;
  idleWaiters = [];
  waiting.forEach((resolve) => resolve());
}

export function whenIdle() {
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

// Others may set how this visit plays, and keep the compiled game.
export function playReplay(text) { replayText = text; }
export function setPlayedElsewhere(elsewhere) { playedElsewhere = elsewhere; }
export function keepCompiled(made) { compiled = made; return made; }

export async function compileGame() {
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

export async function startGame() {
  const visitTable = qbxStorage.usable() ? null : savedTable();
  if (host) {
    host.stop();
    if (host.storing) await host.storing;
  }
  playAgain.hidden = true;
  qbxNotice.clear('file');
  qbxNotice.clear('save');
  if (typeof createQuibbex !== 'function') { notLoaded('quibbex.js', await scriptProblem()); return; }
  const drawAndFocus = (drawing) => { draw(drawing); focusDrawn(drawing.module); };
  const running = new QuibbexHost({ draw: drawAndFocus, idleChanged, ended, showPointer,
    replayEnded: () => { qbxShare.replayEnded(); qbxRace.replayEnded(); }, replayRefused: qbxShare.replayRefused,
    answerFull: () => qbxRace.answerFull() });
  host = running;
  qbxShare.started(running);
  qbxDaily.started(running);
  // A replay plays in a folder of its own: the player's storage stays shut.
  // A race plays the link's recording up to its deal, in a folder of its own too.
  // A day's deal plays as a race too, with the player's storage for its history.
  const args = qbxDaily.playing() ? qbxDaily.args() : qbxRace.racing() ? qbxRace.args()
    : replayText !== null ? qbxShare.replayArgs()
    : params.has('time') ? ['--time', params.get('time')] : [];
  const module = await createQuibbex({
    qbxHost: running,
    arguments: args,
    // A replay plays in a folder of its own: the player's storage stays shut.
    preRun: [qbxDaily.playing() ? (module) => qbxStorage.mount(module, visitTable)
      : qbxRace.racing() ? qbxRace.files() : replayText !== null ? qbxShare.replayFiles(replayText)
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

// Another tab plays now: this game ends as a closed window ends it (a name
// being typed is kept as far as it was typed), and lets go once its best
// times are stored.
const kCloseWithinMs = 3000;
export async function leaveGame() {
  if (!host) return;
  const leaving = host;
  host = null;
  await leaving.close(kCloseWithinMs);
  const problem = leaving.module ? leaving.module.UTF8ToString(leaving.module._web_save_problem()) : '';
  leaving.stop();
  if (leaving.storing) await leaving.storing;
  if (problem) qbxNotice.tell('save', `Your new best times could not be kept: ${problem}`, true);
  playAgain.hidden = true;
}

// The system pointer over the canvas is the driver's.
function showPointer(shown) { canvas.style.cursor = shown ? 'default' : 'none'; }

function ended() {
  playAgain.hidden = false;
  const problem = host.module.UTF8ToString(host.module._web_save_problem());
  if (problem) qbxNotice.tell('save', `Your new best times could not be kept: ${problem}`, true);
  if (!replayText && !qbxRace.racing() && !qbxDaily.playing()) offerDamagedCopies();
  qbxShare.ended();
  qbxRace.ended(host);
  qbxDaily.ended(host);
  idleChanged();
}

playAgain.addEventListener('click', () => { startGame(); canvas.focus({ preventScroll: true, focusVisible: false }); });
