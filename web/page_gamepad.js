// page_gamepad.js: gamepads through the Gamepad API, read at each animation
// frame while one is connected: the d-pad and the left stick move the
// keyboard pointer, south (button 0) presses, east (button 1) is Escape
// where the game reads it. A pad connected during play is read at once.
import { host } from './page_load.js';
import { focusOf, focusPressed } from './page_focus.js';

// The standard mapping's buttons, as the pointer's actions (web_pad).
const kButtonActions = [[12, 0], [13, 1], [14, 2], [15, 3], [0, 4], [1, 5]];
const held = new Map();   // pad index -> the buttons held at the last frame
let reading = false;

function pads() {
  const list = navigator.getGamepads ? navigator.getGamepads() : [];
  return Array.from(list || []).filter((pad) => pad && pad.connected !== false);
}

// -1..1 as -32768..32767: half way out is 16384 either way.
function axisValue(value) { return Math.max(-32768, Math.min(32767, Math.round((value || 0) * 32768))); }

function readPads() {
  const connected = pads();
  if (connected.length === 0) {
    reading = false;
    held.clear();
    return;
  }
  for (const pad of connected) {
    const before = held.get(pad.index) || [];
    const now = pad.buttons.map((button) => Boolean(button && button.pressed));
    if (host && host.live()) {
      for (const [button, action] of kButtonActions)
        if (now[button] && !before[button]) {
          if (action === 4 && focusOf(host.module) !== null) focusPressed(host.module);
          host.pad(action);
        }
      if (pad.axes.length >= 2) {
        host.padStick(pad.index, true, axisValue(pad.axes[0]));
        host.padStick(pad.index, false, axisValue(pad.axes[1]));
      }
    }
    held.set(pad.index, now);
  }
  requestAnimationFrame(readPads);
}

export function watchGamepads() {
  if (reading) return;
  reading = true;
  requestAnimationFrame(readPads);
}

window.addEventListener('gamepadconnected', watchGamepads);
if (pads().length > 0) watchGamepads();
