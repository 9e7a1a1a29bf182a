// share.js: games as links. "Share this game" turns the game's recording
// into a link whose fragment holds it (deflate-raw, then base64url), and a
// page opened at such a link replays it on the canvas with the real game:
// the pointer drawn where the player's was, pause, four times faster, skip
// to the end, then "Play it yourself". The fragment never reaches a server.
// A replay plays in a folder of its own: the viewer's best times are never
// read, mounted or stored. The page (page_load.js, page_draw.js) calls in at its few seams.
import { qbxNotice } from './notice.js';
import qbxLinkCode from './link_code.js';
import { qbxRace } from './race.js';

export const qbxShare = (() => {
  const kFragment = '#r=';
  const kAnswers = '&vs=';                  // then the link of the game a race's answer answers
  const kRecordingFile = '/tmp/game.qbx';   // where the game records itself (web_main.cpp)
  const kReplayFile = '/tmp/replay.qbx';
  const kMaxBytes = 1 << 20;                // a recording's bound, as the game's reader has it
  const kSkipRate = 1000;                   // "to the end": as fast as the game runs

  const bar = document.getElementById('bar');
  const canvas = document.getElementById('screen');

  function button(id, text) {
    const made = document.createElement('button');
    made.id = id;
    made.type = 'button';
    made.textContent = text;
    made.hidden = true;
    bar.insertBefore(made, document.getElementById('message'));
    return made;
  }

  const share = button('share', 'Share this game');
  const shareLink = document.createElement('input');
  shareLink.id = 'share-link';
  shareLink.readOnly = true;
  shareLink.hidden = true;
  shareLink.classList.add('empty');
  shareLink.setAttribute('aria-label', 'The link to this game');
  bar.insertBefore(shareLink, document.getElementById('message'));
  const pause = button('replay-pause', 'Pause');
  const fast = button('replay-fast', '4x');
  const skip = button('replay-skip', 'Skip to the end');
  const own = button('replay-own', 'Play it yourself');

  const pointer = document.createElement('div');
  pointer.id = 'replay-pointer';
  pointer.hidden = true;
  document.body.appendChild(pointer);

  let replaying = false;
  let replayOver = false;
  let rate = 1;
  let paused = false;
  let host = null;
  let rateGiven = false;    // the speed chosen before the game was ready is given at its first frame
  let answers = null;       // in a race: the link digits of the game raced, which go with the answer's

  // --- links
  function base64url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  // Comments and blank lines are left out, as quibbex-script --link does.
  function linkText(recording) {
    return recording.split('\n').map((line) => line.trim()).filter((line) => line && line[0] !== '#')
      .map((line) => line + '\n').join('');
  }

  const kCoded = '~';                       // after "r=": the text in link_code.js's coding

  async function deflated(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // A recording's link digits: its text coded (link_code.js) or as it is,
  // whichever packs shorter, as quibbex-script --link makes them.
  async function linkDigits(recording) {
    const text = linkText(recording);
    const plain = base64url(await deflated(new TextEncoder().encode(text)));
    const coded = kCoded + base64url(await deflated(qbxLinkCode.code(text)));
    return coded.length < plain.length ? coded : plain;
  }

  async function makeLink(recording) {
    const answered = answers ? kAnswers + answers : '';
    return location.origin + location.pathname + kFragment + (await linkDigits(recording)) + answered;
  }

  // The recording a link holds: { text } or { problem }, read only as far as
  // the recording's bound.
  async function readLink(fragment) {
    let digits = fragment.slice(kFragment.length);
    const marker = [kCoded, '%7E', '%7e'].find((made) => digits.startsWith(made));
    if (marker) digits = digits.slice(marker.length);
    if (digits.length > 2 * kMaxBytes || !/^[A-Za-z0-9_-]*$/.test(digits) || digits.length % 4 === 1)
      return { problem: 'the link is damaged (its recording is not base64url)' };
    const binary = atob(digits.replace(/-/g, '+').replace(/_/g, '/'));
    const packed = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) packed[i] = binary.charCodeAt(i);
    // A coding is at most a byte a line longer than its text.
    const most = marker ? 2 * kMaxBytes : kMaxBytes;
    const reader = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    const parts = [];
    let size = 0;
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        size += value.length;
        if (size > most) {
          reader.cancel().catch(() => {});
          return { problem: `the link's recording is longer than ${kMaxBytes} bytes` };
        }
        parts.push(value);
      }
    } catch (error) {
      return { problem: 'the link is damaged (its recording does not inflate)' };
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) { bytes.set(part, at); at += part.length; }
    return marker ? qbxLinkCode.text(bytes, kMaxBytes) : { text: new TextDecoder().decode(bytes) };
  }

  function refuse(problem) {
    qbxNotice.tell('share', `This link does not hold a game that can be replayed: ${problem}. ` +
      'Nothing was played, and your best times are unchanged.', true);
    for (const made of [pause, fast, skip]) made.hidden = true;
    own.hidden = false;
    pointer.hidden = true;
  }

  // --- the replay's controls
  function setRate() { if (host) host.setRate(paused ? 0 : rate); }
  pause.addEventListener('click', () => {
    paused = !paused;
    pause.textContent = paused ? 'Go on' : 'Pause';
    setRate();
  });
  fast.addEventListener('click', () => {
    rate = rate === 4 ? 1 : 4;
    fast.textContent = rate === 4 ? '1x' : '4x';
    setRate();
  });
  skip.addEventListener('click', () => {
    rate = kSkipRate;
    paused = false;
    pause.textContent = 'Pause';
    setRate();
  });
  own.addEventListener('click', () => location.assign(location.pathname + location.search));
  // A link pasted over this page changes only its fragment: the page starts again with it.
  window.addEventListener('hashchange', () => {
    if (location.hash.startsWith(kFragment) || replaying) location.reload();
  });

  function recording() {
    if (!host || !host.module) return null;
    try { return host.module.FS.readFile(kRecordingFile, { encoding: 'utf8' }); } catch (error) { return null; }
  }

  function showLink(link) {
    shareLink.value = link;
    shareLink.classList.remove('empty');
    shareLink.select();
  }

  // The box takes its room with the button, empty, so the picture stays
  // where it is when the link comes.
  function offer() {
    share.hidden = false;
    shareLink.hidden = false;
    prepare();
  }

  // A share sheet opens only within the player's gesture, so the link is
  // built beforehand: when the game can be shared, and again as a press on
  // the button starts (a mouse over the game adds to the recording).
  let early = null;   // { text, link } once built
  function prepare() {
    const text = recording();
    if (text === null || !navigator.share || (early && early.text === text)) return;
    makeLink(text).then((link) => { early = { text, link }; });
  }
  share.addEventListener('pointerdown', prepare);

  async function toClipboard(linkMade) {
    // Written within the gesture: Safari refuses a write after the wait for
    // the compression, but takes an item whose text is still a promise.
    if (typeof ClipboardItem === 'function' && navigator.clipboard && navigator.clipboard.write) {
      const blob = linkMade.then((link) => new Blob([link], { type: 'text/plain' }));
      await navigator.clipboard.write([new ClipboardItem({ 'text/plain': blob })]);
    } else {
      await navigator.clipboard.writeText(await linkMade);
    }
  }

  share.addEventListener('click', async () => {
    const text = recording();
    if (text === null) return;
    const ready = early && early.text === text ? early.link : null;
    if (ready && navigator.share) {
      showLink(ready);
      try {
        await navigator.share({ title: 'Quibbex II', url: ready });
        qbxNotice.tell('share', 'The link to this game was shared.');
        return;
      } catch (error) {
        if (error.name === 'AbortError') { qbxNotice.tell('share', 'Copy the link to this game from the box.'); return; }
      }
    }
    const linkMade = ready ? Promise.resolve(ready) : makeLink(text);
    const copied = toClipboard(linkMade).then(() => true, () => false);
    const link = await linkMade;
    showLink(link);
    qbxNotice.tell('share', await copied ? `The link to this game is on the clipboard (${link.length} characters).`
      : 'Copy the link to this game from the box.');
  });

  return {
    // The page's start: the recording the address holds, { text } or
    // { problem }; null when it holds none.
    // An answer's link also holds the game it answers: { text, digits,
    // answersText } (answersText null when none).
    async fromAddress() {
      if (!location.hash.startsWith(kFragment)) return null;
      replaying = true;
      for (const id of ['download', 'load']) document.getElementById(id).hidden = true;
      const [own, other] = location.hash.split(kAnswers);
      const read = await readLink(own);
      if (read.problem) { refuse(read.problem); return read; }
      // An older link's game goes into an answer in the shorter coding.
      read.digits = own.slice(kFragment.length).startsWith(kCoded) ? own.slice(kFragment.length)
        : await linkDigits(read.text);
      read.answersText = null;
      if (other !== undefined) {
        const answered = await readLink(kFragment + other);
        if (answered.problem) { refuse(`the game it answers: ${answered.problem}`); return answered; }
        read.answersText = answered.text;
      }
      return read;
    },
    // A race begins: the page plays for the viewer, and what it shares is
    // the answer to the game of these link digits.
    race(digits) {
      replaying = false;
      answers = digits;
      share.textContent = 'Share your answer';
      for (const made of [pause, fast, skip]) made.hidden = true;
      pointer.hidden = true;
    },
    replayArgs: () => ['--replay', kReplayFile],
    replayFiles: (text) => (module) => module.FS.writeFile(kReplayFile, text),

    // A new game (or replay) has its host.
    started(running) {
      host = running;
      share.hidden = true;
      shareLink.hidden = true;
      shareLink.value = '';
      shareLink.classList.add('empty');
      rateGiven = false;
      if (replaying) for (const made of [pause, fast, skip, own]) made.hidden = false;
      if (answers !== null) own.hidden = false;
    },
    // The game drew a frame: in a replay, the player's pointer over it.
    drawn(module) {
      if (!replaying) return;
      if (!rateGiven) {
        rateGiven = true;
        setRate();
      }
      const shown = module._web_pointer_shown(2) === 1;
      pointer.hidden = !shown;
      if (!shown) return;
      const rect = canvas.getBoundingClientRect();
      pointer.style.left = `${rect.left + window.scrollX + module._web_pointer_shown(0) * rect.width / 640}px`;
      pointer.style.top = `${rect.top + window.scrollY + module._web_pointer_shown(1) * rect.height / 350}px`;
    },
    // The game waits for the player: back at the menu after a solve, it can be shared.
    idle(running) {
      if (replaying || !running.live() || running.hasEnded) return;
      if (answers !== null && !qbxRace.answered()) return;
      if (running.module._web_share_ready() === 1 && share.hidden) offer();
    },
    ended() { if (!replaying && (answers === null || qbxRace.answered())) offer(); },
    replayEnded() {
      replayOver = true;
      for (const made of [pause, fast, skip]) made.hidden = true;
    },
    replayRefused(problem) { refuse(problem); },
    replaying: () => replaying,
    replayOver: () => replayOver,
    // A recording's link digits, and the recording of "#r=DIGITS" read back
    // ({ text } or { problem }), for links that carry more than one game.
    linkDigits,
    readLink,
  };
})();
