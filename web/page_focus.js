// page_focus.js: the keyboard pointer as the page shows and says it. The
// mark is an element over the canvas, never a pixel of the game's picture;
// the words go to a live region, filled from the game's state: the name of
// the target in focus, what the game wrote after a press, the clock's time
// when the player asks (T).
import { canvas, kScreenWidth, kScreenHeight } from './page_draw.js';

const mark = document.createElement('div');
mark.id = 'focus-mark';
mark.hidden = true;
mark.setAttribute('aria-hidden', 'true');
document.body.appendChild(mark);

const spoken = document.getElementById('spoken');
let focusName = null;
let wordsNext = null;   // the number of the next text the game draws
let pressed = false;    // a press is on its way: what it brings is said
let marked = null;      // the focus the mark stands on

// The target in focus, or null.
export function focusOf(module) { return JSON.parse(module.UTF8ToString(module._web_focus_json())); }

// What the screen takes clicks on now.
export function targetsOf(module) { return JSON.parse(module.UTF8ToString(module._web_targets_json())); }

function say(text) {
  // The same words again are heard again only as a new text.
  spoken.textContent = spoken.textContent === text ? `${text}\u00a0` : text;
}

// The texts drawn since the last call; numbers alone (a board redrawn) are
// left to the picture, so a slide says its arrow's name and no more.
function newWords(module) {
  const words = JSON.parse(module.UTF8ToString(module._web_words_json(wordsNext === null ? 0xffffffff : wordsNext)));
  const fresh = wordsNext !== null;
  wordsNext = words.next;
  if (!fresh || !words.words.some((text) => /[A-Za-z]{2}/.test(text))) return '';
  // A button's press draws its word again: said once.
  const said = [];
  for (const text of words.words.map((word) => word.trim()))
    if (text !== '' && text !== said[said.length - 1]) said.push(text);
  return said.join(', ');
}

// At each frame: the mark where the focus is, and its name said when it moved.
export function focusDrawn(module) {
  const focus = focusOf(module);
  placeMark(focus);
  const name = focus ? focus.name : null;
  if (wordsNext === null) newWords(module);
  if (name !== focusName && name !== null && !pressed) say(name);
  focusName = name;
}

function placeMark(focus) {
  marked = focus;
  mark.hidden = focus === null;
  if (focus === null) return;
  const rect = canvas.getBoundingClientRect();
  const sx = rect.width / kScreenWidth, sy = rect.height / kScreenHeight;
  const [x1, y1, x2, y2] = focus.box;
  mark.style.left = `${rect.left + window.scrollX + x1 * sx}px`;
  mark.style.top = `${rect.top + window.scrollY + y1 * sy}px`;
  mark.style.width = `${(x2 - x1 + 1) * sx}px`;
  mark.style.height = `${(y2 - y1 + 1) * sy}px`;
}

// The player's mouse or finger moved: the mark goes at once, as the game
// hands the pointer back.
export function focusHandedBack() {
  marked = null;
  mark.hidden = true;
  focusName = null;
}

// Enter, Space or a gamepad's press: once the game waits again, what it
// wrote meanwhile is said.
export function focusPressed(module) {
  if (wordsNext === null) newWords(module);
  pressed = true;
}

// The game waits for the player again.
export function focusIdle(module, waitsForKey) {
  if (!pressed) return;
  pressed = false;
  const words = newWords(module);
  const focus = focusOf(module);
  if (words !== '') say(words);
  else if (focus && !waitsForKey) say(focus.name);
  focusName = focus ? focus.name : null;
}

// T on a puzzle's screen: the clock, as the panel shows it.
export function sayTime(state) {
  const two = (n) => String(n).padStart(2, '0');
  say(`Time ${two(state.Bonus_time_min)}:${two(state.Bonus_time_sec)}`);
}

// The picture moved or changed size: the mark goes with it.
window.addEventListener('resize', () => placeMark(marked));
