// touch_keys.js: keys without a keyboard. While only a key can end what the
// game waits for (a name for a best time), a tap on the picture focuses an
// invisible text field, which brings up a phone's keyboard; what is typed
// there reaches the game as keys, and "Done" gives Enter for keyboards
// without one. Keys with a name of their own (a physical keyboard, Enter,
// a Backspace in an empty field) come as keydowns and go to the game as
// they do from the canvas; soft keyboards that say only "Unidentified"
// (Android) give their text through input and composition events instead.

export class TouchKeys {
  // giveKey(event): hands a keydown, or { key, code }, to the game; true
  // when the game took it. waitsForKey(): only a key can end the game's wait.
  constructor({ canvas, field, done, giveKey, waitsForKey }) {
    this.canvas = canvas;
    this.field = field;
    this.done = done;
    this.giveKey = giveKey;
    this.waitsForKey = waitsForKey;
    this.waiting = false;
    this.sent = [];   // the field's text as the game has been given it
    this.touch = window.matchMedia('(any-pointer: coarse)');

    // The tap itself is what lets a phone show its keyboard, so the field
    // is focused inside it; a mouse click leaves the keys to the canvas.
    canvas.addEventListener('pointerup', (event) => {
      if (event.pointerType !== 'mouse' && this.waiting) field.focus({ preventScroll: true });
    });
    field.addEventListener('keydown', (event) => {
      if (!event.isComposing && this.giveKey(event)) event.preventDefault();
    });
    field.addEventListener('beforeinput', (event) => {
      if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
        event.preventDefault();
        this.key('Enter');
      }
    });
    // Composing text changes the field word by word; the game follows it
    // as it changes, not only once a word is done.
    field.addEventListener('input', () => this.follow());
    field.addEventListener('compositionend', () => this.follow());
    done.addEventListener('click', () => {
      this.key('Enter');
      canvas.focus({ preventScroll: true, focusVisible: false });
    });
    this.touch.addEventListener('change', () => this.showDone());
  }

  // Called whenever the game may have begun or stopped waiting.
  update() {
    const waiting = Boolean(this.waitsForKey());
    if (waiting === this.waiting) return;
    this.waiting = waiting;
    this.clear();
    this.showDone();
    // Screen readers hear of the field only while the game asks for keys.
    this.field.setAttribute('aria-hidden', String(!waiting));
    // The keyboard goes away once the game no longer wants keys.
    if (!waiting && document.activeElement === this.field) this.canvas.focus({ preventScroll: true, focusVisible: false });
  }

  showDone() { this.done.hidden = !(this.waiting && this.touch.matches); }

  clear() {
    this.field.value = '';
    this.sent = [];
  }

  key(name) { this.giveKey({ key: name, code: name }); }

  // What changed in the field since last time, as Backspaces for what went
  // and characters for what came; characters the game has no use for
  // reach it as the keys they are, and it decides.
  follow() {
    const now = Array.from(this.field.value);
    let same = 0;
    while (same < now.length && same < this.sent.length && now[same] === this.sent[same]) ++same;
    for (let i = this.sent.length; i > same; --i) this.key('Backspace');
    for (const character of now.slice(same)) this.giveKey({ key: character, code: '' });
    this.sent = now;
  }
}
