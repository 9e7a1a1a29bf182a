// page.js: the page's start: the picture laid out, the canvas focused, then
// a link's replay, or the player's own game once no other tab plays; and
// window.quibbex, which tests and benchmarks read (the game's state, the
// picture, whether it waits for the player). The page's parts: the run of
// the game (page_load.js), the picture (page_draw.js), input
// (page_input.js; the keyboard pointer's mark and words page_focus.js's,
// gamepads page_gamepad.js's), the bar (page_best_times.js), offline play
// (page_offline.js); the storage is storage.js's, the other tabs tabs.js's,
// sharing share.js's, racing a shared deal race.js's, the day's deals
// daily.js's and daily_link.js's, the words below the game notice.js's.
import { qbxNotice } from './notice.js';
import { qbxStorage } from './storage.js';
import { qbxTabs } from './tabs.js';
// race.js first: it imports share.js, which so puts its buttons in the bar
// before the race's line.
import { qbxRace } from './race.js';
import { qbxShare } from './share.js';
import { qbxDayLink } from './daily_link.js';
import { host, whenIdle, startGame, leaveGame, playReplay, setPlayedElsewhere } from './page_load.js';
import { canvas, picture, pictureContext, firstFrameMs, framesDrawn, lastFrameMs, layout } from './page_draw.js';

// --- what tests and benchmarks read
window.quibbex = {
  idle: whenIdle,
  state: () => JSON.parse(host.module.UTF8ToString(host.module._web_state_json())),
  // What the screen takes clicks on now: the keyboard pointer's targets.
  targets: () => JSON.parse(host.module.UTF8ToString(host.module._web_targets_json())),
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
  host: () => host,
};

layout();
canvas.focus({ preventScroll: true, focusVisible: false });
(async () => {
  // A friend's day link plays the viewer's own game, with its offer beside it.
  const dayLink = qbxDayLink.fromAddress();
  if (dayLink) qbxDayLink.opened(dayLink);
  const replay = await qbxShare.fromAddress();
  if (replay && replay.problem) return;
  // A replay needs neither the player's storage nor the game of another tab.
  if (replay) {
    playReplay(replay.text);
    startGame();
    qbxRace.opened(replay.text, replay.digits, replay.answersText);
    return;
  }
  qbxStorage.open();
  qbxTabs.play({
    start: () => { setPlayedElsewhere(false); qbxNotice.clear('tabs'); startGame(); },
    waiting: () => {
      setPlayedElsewhere(true);
      qbxNotice.tell('tabs', 'Quibbex II is open in another tab or window of this browser. ' +
        'One game at a time keeps every best time: Play here ends the game there and keeps its best times, ' +
        'a name being typed as far as it was typed.', false, { label: 'Play here', run: () => qbxTabs.playHere() });
    },
    leave: leaveGame,
  });
})();
