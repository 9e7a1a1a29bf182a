// page_input.js: input from mouse, pen, touch and keyboard, handed to the
// game as it comes; a phone's keyboard through touch_keys.js.
import { qbxNotice } from './notice.js';
import { TouchKeys } from './touch_keys.js';
import { host } from './page_load.js';
import { kScreenWidth, kScreenHeight, canvas } from './page_draw.js';
import { focusHandedBack, focusPressed, focusOf, targetsOf, sayTime } from './page_focus.js';
import './page_gamepad.js';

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
    if (document.activeElement !== touchKeys.field) canvas.focus({ preventScroll: true, focusVisible: false });
    canvas.setPointerCapture(event.pointerId);
  }
  const point = screenPoint(event);
  focusHandedBack();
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
export const touchKeys = new TouchKeys({
  canvas, field: document.getElementById('key-field'), done: document.getElementById('done'),
  giveKey: (event) => host !== null && host.key(event),
  waitsForKey: () => host !== null && host.live() && !host.hasEnded && host.module._web_waits_for_key() !== 0,
});

// Tab moves on to the buttons, except where only a key ends the game's wait
// (the name entry, which reads every key). The arrows, Enter and Space go to
// the game, whose keyboard pointer takes them where the screen waits for a
// click; T there says the clock.
function keyEvent(event) {
  if (!host || event.isComposing) return;
  if (document.activeElement !== canvas && document.activeElement !== document.body) return;
  const waitsForKey = touchKeys.waitsForKey();
  if (event.key === 'Tab' && !waitsForKey) return;
  if (!waitsForKey && host.live() && !host.hasEnded) {
    if ((event.key === 't' || event.key === 'T') && !event.ctrlKey && !event.metaKey && !event.altKey &&
        onPuzzleScreen()) {
      sayTime(JSON.parse(host.module.UTF8ToString(host.module._web_state_json())));
      event.preventDefault();
      return;
    }
    if ((event.key === 'Enter' || event.key === ' ') && focusOf(host.module) !== null) focusPressed(host.module);
  } else if (waitsForKey && event.key === 'Enter' && host.live()) {
    // A name entered: what follows (the menu and its table) is said.
    focusPressed(host.module);
  }
  if (host.key(event)) event.preventDefault();
}

// A puzzle waits for a click on its board or buttons (its clock runs): no
// key of the game's is T there.
function onPuzzleScreen() {
  return targetsOf(host.module).some((target) => / check$/.test(target.name));
}
window.addEventListener('keydown', keyEvent);
