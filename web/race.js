// race.js: "Play this deal". On a link's page, one button for each puzzle
// the recording played: the viewer plays that very board from its first
// move (the recording runs unseen up to it: web_main.cpp's --race), in a
// folder of its own, never on the viewer's best times. Once it is solved,
// both times side by side ("You: 01:12 · Ada: 01:47 · Slide 5 deal
// 3F9A-C21B-77E0") and "Share your answer", a link to the viewer's game that
// carries the original's too (#r=ANSWER&vs=ORIGINAL); a page opened at such
// a link shows both times. While the race's board is played the line says
// so ("Racing Ada's deal: Slide 5 deal ..."); given up, it shows "You: not
// solved" beside the original's and "Race again" plays the same deal once
// more, and a board the player deals after it is named as a new one, not
// the race's. What a recording dealt and solved is read by
// running it unseen to its end in a hidden run of the game (--verify), so
// the buttons come at once, before the replay has played. An answer's
// header names the deal it answers: its page shows the racer's time on that
// deal against the original's and offers that deal alone, and the
// original's earlier games, which replay in the answer, are never the
// answer's.
import { QuibbexHost } from './host.js';
import { qbxNotice } from './notice.js';
import { qbxShare } from './share.js';
import { compiled, compileGame, keepCompiled, startGame } from './page_load.js';
import { canvas } from './page_draw.js';

export const qbxRace = (() => {
  const kVerifyFile = '/tmp/verify.qbx';
  const kRaceFile = '/tmp/race.qbx';

  const bar = document.getElementById('bar');
  const line = document.createElement('p');
  line.id = 'race-result';
  line.hidden = true;
  bar.insertBefore(line, document.getElementById('message'));
  const buttons = [];
  const again = document.createElement('button');
  again.type = 'button';
  again.id = 'race-again';
  again.textContent = 'Race again';
  again.hidden = true;
  bar.insertBefore(again, document.getElementById('message'));

  let recording = null;   // { text, digits, state }: the link's own recording
  let racing = null;      // { puzzle, code, theirs }: the deal being played
  let answered = false;
  let gaveUp = false;     // back at the menu with the race's deal unsolved
  let racedHost = null;   // "Play again" races the deal once more, in a new run

  // The puzzles as the game names them, from its state's [puzzle, name, word]
  // rows; every state the page reads has them.
  let puzzles = [];
  const named = (state) => {
    if (state.puzzles) puzzles = state.puzzles;
    return state;
  };
  const puzzleOf = (puzzle) => puzzles.find((row) => row[0] === puzzle) || [puzzle, '?', ''];
  const stateOf = (module) => named(JSON.parse(module.UTF8ToString(module._web_state_json())));

  // A solve of the game's state: [puzzle, minutes x 100 + seconds, place kept, name, deal, place shown].
  const two = (value) => String(value).padStart(2, '0');
  const clock = (reading) => `${two(Math.floor(reading / 100))}:${two(reading % 100)}`;
  const dealTitle = (puzzle, code) => `${puzzleOf(puzzle)[1]} deal ${code}`;
  const solveOf = (state, code) => state.solved.find((solve) => solve[4] === code) || null;
  const nameOf = (solve, otherwise) => (solve && solve[2] >= 1 && solve[2] <= 8 && solve[3] ? solve[3] : otherwise);
  const timeOf = (solve) => (solve ? clock(solve[1]) : 'not solved');
  const result = (label, solve) => `${label}: ${timeOf(solve)}`;
  const sideBySide = (first, second, puzzle, code) => `${first} · ${second} · ${dealTitle(puzzle, code)}`;
  // The line, each deal code in it kept whole (a narrow bar would break it
  // at a hyphen).
  function show(text) {
    line.replaceChildren();
    text.split(/(\b[0-9A-F]{4}(?:-[0-9A-F]{4})+\b)/).forEach((part, i) => {
      if (i % 2 === 0) { line.append(part); return; }
      const code = document.createElement('span');
      code.className = 'deal-code';
      code.textContent = part;
      line.append(code);
    });
    line.hidden = !text;
  }
  // Each solve with its deal.
  const summary = (state) => state.solved
    .map((solve) => `${result(nameOf(solve, 'Solved'), solve)} · ${dealTitle(solve[0], solve[4])}`).join('; ');
  let answering = false;   // the link is an answer: its line has both times

  // What a recording deals and solves: its state at its end, read from a run
  // of the game that shows nothing; null when it cannot be read.
  function verify(text) {
    return new Promise((resolve) => {
      const host = new QuibbexHost({
        draw() {}, idleChanged() {}, ended() {}, showPointer() {}, replayEnded() {},
        replayRefused: () => { host.stop(); resolve(null); },
        verified: () => {
          const read = () => {
            if (!host.module) { setTimeout(read, 10); return; }
            const state = stateOf(host.module);
            host.stop();
            resolve(state);
          };
          read();
        },
      });
      const ready = compiled ? Promise.resolve(compiled) : compileGame().then(keepCompiled);
      createQuibbex({
        qbxHost: host,
        arguments: ['--verify', kVerifyFile],
        preRun: [(module) => module.FS.writeFile(kVerifyFile, text)],
        instantiateWasm: (imports, receive) => {
          ready.then((made) => WebAssembly.instantiate(made, imports)).then((instance) => receive(instance, compiled))
            .catch(() => resolve(null));
          return {};
        },
        print: () => {}, printErr: () => {},
      }).then((module) => { host.module = module; }).catch(() => resolve(null));
    });
  }

  // A race's answer names the deal it answers in its header ("answers equal6
  // 7A9B-C21B-77E0"); the recording was read without fault, so such a line
  // is its header's. null for any other recording, and for an older answer.
  function answerMark(text) {
    const found = /^[ \t]*answers[ \t]+([a-z0-9]+)[ \t]+([0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4})[ \t]*(#.*)?$/m
      .exec(text.replace(/\r/g, ''));
    const row = found && puzzles.find((puzzle) => puzzle[2] === found[1]);
    return row ? { puzzle: row[0], code: found[2] } : null;
  }
  // An answer's own solves: the deals dealt before the one it answers are
  // the original's (all of them, if it never came), and so are their solves.
  function answersOwn(state, mark) {
    const at = state.deals.findIndex((deal) => deal[1] === mark.code);
    const originals = new Set(state.deals.slice(0, at < 0 ? state.deals.length : at).map((deal) => deal[1]));
    return state.solved.filter((solve) => !originals.has(solve[4]));
  }

  // The first button's room is taken, unseen, as the replay's buttons come,
  // so they stay where they are when the recording has been read: a press
  // meant for Skip to the end never lands on Play it yourself.
  let room = null;
  function holdRoom() {
    room = document.createElement('button');
    room.type = 'button';
    room.className = 'race-room';
    // As wide as the widest name of a puzzle: the game's names are read
    // with the recording, after the room is taken.
    room.textContent = 'Play this deal: MMMMMMMM';
    bar.insertBefore(room, line);
  }

  // One button for each puzzle the recording dealt, for its first deal; the
  // first in the room held for it, as wide.
  function offer(state, deals = state.deals) {
    const firsts = new Map();
    for (const [puzzle, code] of deals) if (!firsts.has(puzzle)) firsts.set(puzzle, code);
    for (const [puzzle, code] of [...firsts].sort((a, b) => a[0] - b[0])) {
      const made = document.createElement('button');
      made.type = 'button';
      made.className = 'race';
      made.dataset.puzzle = puzzleOf(puzzle)[2];
      made.textContent = `Play this deal: ${puzzleOf(puzzle)[1]}`;
      made.addEventListener('click', () => start(puzzle, code, state));
      if (room) {
        made.style.minWidth = `${room.getBoundingClientRect().width}px`;
        room.replaceWith(made);
        room = null;
      } else {
        bar.insertBefore(made, line);
      }
      buttons.push(made);
    }
  }

  // Whose deal is raced, as the line names it.
  const whose = (theirs) => {
    const name = nameOf(theirs, '');
    return name ? `${name}'s` : 'this recording\'s';
  };

  function start(puzzle, code, state) {
    racing = { puzzle, code, theirs: solveOf(state, code) };
    answered = false;
    gaveUp = false;
    again.hidden = true;
    qbxNotice.clear('answer');
    for (const made of buttons) made.hidden = true;
    show(`Racing ${whose(racing.theirs)} deal: ${dealTitle(puzzle, code)}`);
    qbxShare.race(recording.digits);
    startGame();
    canvas.focus({ preventScroll: true });
  }

  again.addEventListener('click', () => start(racing.puzzle, racing.code, recording.state));

  return {
    // A link's page: its recording, the digits of its link, and the
    // recording it answers (null when none).
    async opened(text, digits, answersText) {
      recording = { text, digits, state: null };
      holdRoom();
      const state = await verify(text);
      if (!state) return;
      const mark = answerMark(text);
      if (mark) {
        // An answer: the racer's solve on the deal answered, the original's
        // from the link beside it, and that deal to race in turn.
        state.solved = answersOwn(state, mark);
        recording.state = state;
        answering = true;
        offer(state, [[mark.puzzle, mark.code]]);
        const theirs = answersText === null ? null : await verify(answersText);
        if (answersText !== null && !theirs) return;
        const mine = solveOf(state, mark.code);
        const original = theirs ? solveOf(theirs, mark.code) : null;
        show(sideBySide(result(nameOf(mine, 'Answer'), mine),
          theirs ? result(nameOf(original, 'They'), original) : 'They: not in this link', mark.puzzle, mark.code));
        return;
      }
      recording.state = state;
      offer(state);
      if (answersText === null) {
        if (qbxShare.replayOver()) show(summary(state));
        return;
      }
      answering = true;
      // An older answer, without its header's mark: its solve on a deal of
      // the original's, and the original's own.
      const theirs = await verify(answersText);
      if (!theirs) return;
      const dealt = new Set(theirs.deals.map((deal) => deal[1]));
      const answer = state.solved.find((solve) => dealt.has(solve[4]));
      if (!answer) return;
      const original = solveOf(theirs, answer[4]);
      show(sideBySide(result(nameOf(answer, 'Answer'), answer), result(nameOf(original, 'They'), original), answer[0],
        answer[4]));
    },
    // What a recording deals and solves, read unseen to its end (null when
    // it cannot be read): the day's links check their friends' solves so.
    verify,
    racing: () => racing !== null,
    // The answer has ended at a recording's bound; the game plays on, unrecorded.
    answerFull() {
      qbxNotice.tell('answer', 'Your answer is as long as a shared game may be, and ends here: ' +
        'what you play from now on is not in it.');
    },
    answered: () => answered,
    // The original's solve goes with the race, for the game's farewell.
    args: () => ['--race', kRaceFile, '--puzzle', puzzleOf(racing.puzzle)[2],
      '--theirs', `${racing.theirs ? racing.theirs[1] : -1},${nameOf(racing.theirs, '')}`],
    files: () => (module) => module.FS.writeFile(kRaceFile, recording.text),

    // The game waits for the player: in a race, once the deal is solved,
    // both times.
    idle(host) {
      if (!racing || !host.live()) return;
      if (host !== racedHost) {
        racedHost = host;
        answered = false;
      }
      if (answered) return;
      const now = stateOf(host.module);
      const mine = solveOf(now, racing.code);
      if (!mine) {
        // Quit on the race's board: back at the menu, the race is over.
        if (!gaveUp && now.Game === 0 && now.deals.some((deal) => deal[1] === racing.code)) {
          gaveUp = true;
          again.hidden = false;
          show(sideBySide(result('You', null), result(nameOf(racing.theirs, 'They'), racing.theirs), racing.puzzle,
            racing.code));
        } else if (gaveUp && now.Game !== 0 && now.deal[1] !== racing.code) {
          show(`A new board, not the race's: ${dealTitle(now.deal[0], now.deal[1])}`);
        }
        return;
      }
      answered = true;
      show(sideBySide(result('You', mine), result(nameOf(racing.theirs, 'They'), racing.theirs), racing.puzzle,
        racing.code));
    },
    // The end of a replay: its solves with their deals, as the recording
    // read to its end has them (the replay's own game may not have taken
    // its last key yet).
    replayEnded() {
      if (!racing && !answering && recording && recording.state) show(summary(recording.state));
    },
    // A game's farewell: its solves with their deals.
    ended(host) {
      if (racing || !host.live()) return;
      show(summary(stateOf(host.module)));
    },
  };
})();
