// host.js: the page's half of the browser host, one for each run of the
// game: the promises the game waits on, input handed to the game as it
// comes, the animation frames, and storing the best times. The game's half
// is web_host.cpp.
import { qbxStorage } from './storage.js';

// A yield without a timer's clamping: the page handles what is queued
// (input, a frame) and the game goes on.
const qbxYield = (() => {
  const channel = new MessageChannel();
  const waiting = [];
  channel.port1.onmessage = () => { const resolve = waiting.shift(); if (resolve) resolve(); };
  return () => new Promise((resolve) => { waiting.push(resolve); channel.port2.postMessage(0); });
})();

export class QuibbexHost {
  constructor(page) {
    this.page = page;       // draw(host), ended(status), idleChanged(), showPointer(shown)
    this.module = null;
    this.waiter = null;     // the game's current wait: { resolve, timer, forPlayer }
    this.framePending = false;
    this.storing = null;    // a promise while the best times are being stored
    this.storeAgain = false;
    this.hasEnded = false;
    this.dead = false;      // replaced by a new game: nothing resumes it again
    this.resumes = 0;       // how often the game was woken, for the benchmarks
    this.onEnded = null;    // while closing: told when the game has ended
  }

  // --- called by the page: input, stamped by the game's clock as it comes
  pointer(x, y) { if (this.live()) { this.module._web_pointer(x, y); this.wake(); } }
  button(down, button) { if (this.live()) { this.module._web_button(down ? 1 : 0, button); this.wake(); } }
  // A keydown; false when the game has no use for the key.
  key(event) {
    if (!this.live()) return false;
    const module = this.module;
    module.stringToUTF8(event.key, module._web_key_text(0), 32);
    module.stringToUTF8(event.code, module._web_key_text(1), 32);
    if (module._web_key(event.ctrlKey || event.metaKey ? 1 : 0) === 0) return false;
    this.wake();
    return true;
  }

  // A gamepad's action for the keyboard pointer (web_pad), and its stick.
  pad(action) { if (this.live()) { this.module._web_pad(action); this.wake(); } }
  padStick(pad, horizontal, value) {
    if (this.live() && this.module._web_pad_stick(pad, horizontal ? 1 : 0, value) === 1) this.wake();
  }

  idle() {
    return this.live() && this.module._web_pending() === 0 && !this.framePending && this.storing === null &&
      (this.hasEnded || (this.waiter !== null && this.waiter.forPlayer));
  }

  // Ends the game as a closed window ends it (a name being typed is kept as
  // typed, the table saved); resolves once it has ended, or after withinMs.
  close(withinMs) {
    if (!this.live() || this.hasEnded) return Promise.resolve();
    const ended = new Promise((resolve) => { this.onEnded = resolve; });
    this.module._web_close();
    this.finishWait();
    return Promise.race([ended, new Promise((resolve) => setTimeout(resolve, withinMs))]);
  }

  stop() {
    this.dead = true;
    if (this.waiter) clearTimeout(this.waiter.timer);
    this.waiter = null;
  }

  // --- called by the game (web_host.cpp)
  wait(timeoutMs, forPlayer) {
    if (this.dead) return new Promise(() => {});
    return new Promise((resolve) => {
      this.waiter = { resolve, timer: 0, forPlayer };
      if (timeoutMs >= 1) this.waiter.timer = setTimeout(() => this.finishWait(), timeoutMs);
      else if (timeoutMs >= 0) qbxYield().then(() => this.finishWait());
      if (forPlayer) this.page.idleChanged();
    });
  }

  sleep(ms) {
    if (this.dead) return new Promise(() => {});
    this.resumes++;
    return ms >= 1 ? new Promise((resolve) => setTimeout(resolve, ms)).then(() => this.guard())
      : qbxYield().then(() => this.guard());
  }

  requestFrame() {
    if (this.framePending || this.dead) return;
    this.framePending = true;
    requestAnimationFrame(() => {
      this.framePending = false;
      if (this.dead) return;
      this.page.draw(this);
      this.page.idleChanged();
    });
  }

  storeSaves() {
    if (this.storing) { this.storeAgain = true; return; }
    // Bounded, and never throwing into the game: see storage.js.
    this.storing = qbxStorage.store(this.module).then(() => {
      this.storing = null;
      if (this.storeAgain) { this.storeAgain = false; this.storeSaves(); }
      this.page.idleChanged();
    });
  }

  showPointer(shown) { if (!this.dead) this.page.showPointer(shown); }

  ended(status) {
    this.hasEnded = true;
    if (this.onEnded) { this.onEnded(); return; }   // closed for another tab: nothing to offer here
    this.page.ended(status);
  }

  // A replay has handed over the last of its recording.
  replayEnded() { if (!this.dead && this.page.replayEnded) this.page.replayEnded(); }
  replayRefused(problem) { if (!this.dead && this.page.replayRefused) this.page.replayRefused(problem); }
  // A race's answer is as long as a recording may be, and has ended (race.js).
  answerFull() { if (!this.dead && this.page.answerFull) this.page.answerFull(); }
  // A recording run only to be read is over (race.js).
  verified() { if (!this.dead && this.page.verified) this.page.verified(); }

  // A replay's speed (0: paused); whatever the game waits for is looked at again.
  setRate(rate) {
    if (!this.live()) return;
    this.module._web_replay_rate(rate);
    this.finishWait();
  }

  // --- inside
  live() { return !this.dead && this.module !== null; }

  // Input ends a wait for the player at once.
  wake() { if (this.waiter && this.waiter.forPlayer) this.finishWait(); }

  finishWait() {
    const waiter = this.waiter;
    if (!waiter || this.dead) return;
    this.waiter = null;
    clearTimeout(waiter.timer);
    this.resumes++;
    waiter.resolve();
  }

  // A replaced game never runs again, whatever timer was left.
  guard() { return this.dead ? new Promise(() => {}) : undefined; }
}
