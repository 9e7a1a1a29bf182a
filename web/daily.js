// daily.js: "Today's deals". On the start, one button for each puzzle the
// game names ("Slide 5 · today"): it plays the deal of the player's own date
// as the window's --daily does (web_main.cpp), as a race of the date's start,
// in a folder of its own, so the best times are never touched. The result
// goes into the history of the days (QBXDAYS.TXT beside QBX.SAV in the
// page's storage, the window's very format) the moment it is known, and a
// later visit that day shows it in place of the button ("Slide 5 deal
// 2A7F-3494-EDEE: You 01:12 · Ada 01:47"), with a button to play it again as
// practice, which the game keeps nowhere. The figures come from the game too.
// "Share today's result" gives a short text (the date, each puzzle's time,
// a link holding the answers, no board and no move); daily_link.js opens it.
// A URL's ?time= fixes today as it fixes the game's clock (its date part).
import { qbxNotice } from './notice.js';
import { qbxShare } from './share.js';
import { host, playedElsewhere, startGame } from './page_load.js';
import { canvas } from './page_draw.js';

export const qbxDaily = (() => {
  const kHistoryFile = '/save/QBXDAYS.TXT';
  const kAnswerFile = '/tmp/game.qbx';          // the answer as the game records it (web_main.cpp)
  const kAnswersKey = 'quibbex-day-answers';    // today's own answers, for the share's link
  const kFriendsKey = 'quibbex-day-friends';    // friends' results received as links, by date
  const params = new URLSearchParams(location.search);
  // A shared game's page replays and races in folders of its own, with the
  // player's storage shut: no day's deal there.
  const onGameLink = location.hash.startsWith('#r=');

  // --- the game's answers to the page's questions (web_days.cpp, web_day_page.cpp)
  function call(module, name, ...texts) {
    const held = texts.map((text) => {
      if (typeof text === 'number') return text;
      const size = module.lengthBytesUTF8(text) + 1;
      const at = module._malloc(size);
      module.stringToUTF8(text, at, size);
      return at;
    });
    try {
      return module.UTF8ToString(module[name](...held));
    } finally {
      held.forEach((at, i) => { if (typeof texts[i] !== 'number') module._free(at); });
    }
  }
  const stateOf = (module) => JSON.parse(module.UTF8ToString(module._web_state_json()));

  // The player's own calendar date, or the date of ?time=.
  const two = (value) => String(value).padStart(2, '0');
  function today() {
    const fixed = /^(\d{4}-\d{2}-\d{2})T/.exec(params.get('time') || '');
    if (fixed) return fixed[1];
    const now = new Date();
    return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
  }
  const clock = (reading) => (reading < 0 ? 'not solved' : `${two(Math.floor(reading / 100))}:${two(reading % 100)}`);

  // --- the bar's part
  const bar = document.getElementById('bar');
  const section = document.createElement('section');
  section.id = 'days';
  section.hidden = true;
  section.setAttribute('aria-label', 'Today\'s deals');
  const title = document.createElement('p');
  title.id = 'days-title';
  const rows = document.createElement('div');
  rows.id = 'days-rows';
  const figures = document.createElement('p');
  figures.id = 'days-figures';
  const share = document.createElement('button');
  share.type = 'button';
  share.id = 'day-share';
  share.textContent = 'Share today\'s result';
  share.hidden = true;
  const shareText = document.createElement('textarea');
  shareText.id = 'day-share-text';
  shareText.readOnly = true;
  shareText.rows = 5;
  shareText.hidden = true;
  shareText.setAttribute('aria-label', 'Today\'s result, to paste into a chat');
  section.append(title, rows, figures, share, shareText);
  bar.insertBefore(section, bar.firstChild);

  let puzzles = [];           // [puzzle, name, word], as the game's state names them
  let history = '';           // QBXDAYS.TXT as last read
  let playing = null;         // { date, puzzle, practice, code, over, recording }
  let listeners = [];         // told when the history has changed (daily_link.js)

  const nameOf = (puzzle) => (puzzles.find((row) => row[0] === puzzle) || [puzzle, '?'])[1];
  const wordOf = (puzzle) => (puzzles.find((row) => row[0] === puzzle) || [puzzle, '?', '?'])[2];

  function readHistory(module) {
    try { history = module.FS.readFile(kHistoryFile, { encoding: 'utf8' }); } catch (error) { history = ''; }
  }
  // The date's results of the history: { history: false } for a damaged one.
  function dayOf(module, date) {
    const read = JSON.parse(call(module, '_web_history_day', history, date));
    read.byPuzzle = new Map(read.results.map(([puzzle, reading, deal]) => [puzzle, { reading, deal }]));
    return read;
  }

  // --- what this browser keeps beside the history
  function load(key) {
    try { return JSON.parse(localStorage.getItem(key)) || {}; } catch (error) { return {}; }
  }
  function keep(key, value) {
    try { localStorage.setItem(key, JSON.stringify(value)); } catch (error) { /* kept for this visit only */ }
  }
  const answersOf = (date) => { const kept = load(kAnswersKey); return kept.date === date ? kept.answers || {} : {}; };
  function keepAnswer(date, puzzle, text) {
    const answers = answersOf(date);
    answers[puzzle] = text;
    keep(kAnswersKey, { date, answers });
  }
  // A friend's verified result: [puzzle, name, reading, deal]; one of each
  // name and puzzle a date, the latest kept.
  const friendsOf = (date) => load(kFriendsKey)[date] || [];
  function keepFriend(date, result) {
    const all = load(kFriendsKey);
    const kept = (all[date] || []).filter((row) => row[0] !== result[0] || row[1] !== result[1]);
    all[date] = [...kept, result];
    keep(kFriendsKey, all);
  }

  // "You 01:12 · Ada 01:47 · Kim 02:03": the player's time first, then the
  // friends' of that date and puzzle, fastest first, not solved last.
  function sideBySide(date, puzzle, mine) {
    const order = (reading) => (reading < 0 ? Infinity : reading);
    const friends = friendsOf(date).filter((row) => row[0] === puzzle).sort((a, b) => order(a[2]) - order(b[2]));
    return [mine === null ? null : `You ${clock(mine)}`, ...friends.map((row) => `${row[1]} ${clock(row[2])}`)]
      .filter(Boolean).join(' · ');
  }

  // A deal's code kept whole in a narrow bar.
  function withCode(element, text) {
    element.replaceChildren();
    text.split(/(\b[0-9A-F]{4}(?:-[0-9A-F]{4})+\b)/).forEach((part, i) => {
      if (i % 2 === 0) { element.append(part); return; }
      const code = document.createElement('span');
      code.className = 'deal-code';
      code.textContent = part;
      element.append(code);
    });
  }

  function playButton(puzzle, label, practice) {
    const made = document.createElement('button');
    made.type = 'button';
    made.className = practice ? 'day practice' : 'day';
    made.dataset.puzzle = wordOf(puzzle);
    made.textContent = label;
    made.addEventListener('click', () => play(today(), puzzle));
    return made;
  }

  let damagedTold = false;
  function render(module) {
    const date = today();
    const range = call(module, '_web_day_range');
    section.hidden = false;
    rows.replaceChildren();
    const deal = call(module, '_web_day_recording', date, 1);
    if (!deal) {
      title.textContent = `Today's deals: none on ${date}; the days are ${range}.`;
      figures.textContent = '';
      share.hidden = true;
      return;
    }
    title.textContent = `Today's deals · ${date}`;
    const read = dayOf(module, date);
    if (!read.history && !damagedTold) {
      damagedTold = true;
      qbxNotice.tell('days', 'Your history of the days could not be read: it starts empty, and its old text ' +
        'is kept aside (as QBXBAD01.SAV or the next free name) when the next result is stored.', true);
    }
    for (const [puzzle, name] of puzzles) {
      const result = read.byPuzzle.get(puzzle);
      const row = document.createElement('div');
      row.className = 'day-row';
      row.dataset.puzzle = wordOf(puzzle);
      if (!result) {
        row.append(playButton(puzzle, `${name} · today`, false));
      } else {
        const line = document.createElement('p');
        line.className = 'day-result';
        withCode(line, `${name} deal ${result.deal}: ${sideBySide(date, puzzle, result.reading)}`);
        row.append(line, playButton(puzzle, `${name} · practice`, true));
      }
      rows.append(row);
    }
    const counted = JSON.parse(call(module, '_web_history_figures', read.history ? history : '', date));
    const bests = puzzles.map(([puzzle, name]) => `${name} ${counted.best[puzzle - 1] < 0 ? 'none'
      : clock(counted.best[puzzle - 1])}`);
    // Figures once there is something to count.
    figures.textContent = counted.days === 0 ? ''
      : `Days played ${counted.days} · in a row ${counted.run} · best ${bests.join(' · ')}`;
    share.hidden = read.byPuzzle.size === 0;
    section.classList.toggle('played', read.byPuzzle.size > 0);
  }

  // The game that runs has the player's storage (their own game, or a day's
  // deal): the history read, the section drawn.
  function refresh(running) {
    if (onGameLink || !running || !running.live()) return;
    const module = running.module;
    const state = stateOf(module);
    if (state.puzzles) puzzles = state.puzzles;
    readHistory(module);
    render(module);
    listeners.forEach((told) => told(module));
  }

  // --- playing a day's deal
  function play(date, puzzle) {
    if (playedElsewhere) {
      qbxNotice.tell('days', 'The game plays in another tab: Play here first.', true);
      return;
    }
    const module = host && host.live() ? host.module : null;
    const practice = module ? dayOf(module, date).byPuzzle.has(puzzle) : false;
    playing = { date, puzzle, practice, code: null, over: false, recording: '' };
    qbxNotice.tell('days', practice ? `Practice: ${nameOf(puzzle)}, the day's deal of ${date}, played already;` +
      ' this time is kept nowhere.' : `The day's deal of ${date}: ${nameOf(puzzle)}. Your time goes into your ` +
      'history of the days, not into your best times.');
    startGame();
    canvas.focus({ preventScroll: true });
  }

  // The answer's recording, kept whenever it has grown (a name typed after
  // the solve is in it too), for the share's link.
  function keepRecording(module) {
    if (playing.practice) return;
    let text = '';
    try { text = module.FS.readFile(kAnswerFile, { encoding: 'utf8' }); } catch (error) { return; }
    if (text === playing.recording) return;
    playing.recording = text;
    keepAnswer(playing.date, playing.puzzle, text);
  }

  function over(running) {
    playing.over = true;
    running.module._web_day_save();
    keepRecording(running.module);
    const state = stateOf(running.module);
    const solve = state.solved.find((row) => row[4] === playing.code);
    qbxNotice.tell('days', `${nameOf(playing.puzzle)}, the day's deal of ${playing.date}: ${clock(solve ? solve[1] : -1)}` +
      (playing.practice ? ' (practice, kept nowhere).' : ', kept in your history of the days.'));
  }

  // --- sharing
  async function shareToday() {
    const date = today();
    const module = host && host.live() ? host.module : null;
    if (!module) return;
    const read = dayOf(module, date);
    const answers = answersOf(date);
    const lines = [`Quibbex II · the day's deals of ${date}`];
    const digits = [];
    for (const [puzzle, name] of puzzles) {
      const result = read.byPuzzle.get(puzzle);
      lines.push(`${name}: ${result ? clock(result.reading) : 'not played'}`);
      if (result && answers[puzzle]) digits.push(await qbxShare.linkDigits(answers[puzzle]));
    }
    const link = `${location.origin}${location.pathname}#day=${date}${digits.map((made) => `&r=${made}`).join('')}`;
    lines.push(link);
    shareText.value = lines.join('\n');
    shareText.hidden = false;
    shareText.select();
    let copied = false;
    try { await navigator.clipboard.writeText(shareText.value); copied = true; } catch (error) { /* the box has it */ }
    qbxNotice.tell('days', copied ? 'Today\'s result is on the clipboard: paste it into a chat. It shows no board.'
      : 'Copy today\'s result from the box: it shows no board.');
  }
  share.addEventListener('click', shareToday);

  return {
    playing: () => playing !== null,
    args: () => ['--daily', '--date', playing.date, '--puzzle', wordOf(playing.puzzle)],
    // A new game: a day's deal only when its button started it.
    started(running) {
      if (playing && playing.host && playing.host !== running) playing = null;
      if (playing) playing.host = running;
      shareText.hidden = true;
    },
    // The game waits for the player: the day's deal solved, or left unsolved
    // at the menu, is its result.
    idle(running) {
      if (!running.live() || running.hasEnded) return;
      if (!playing) { if (section.hidden || !puzzles.length) refresh(running); return; }
      const state = stateOf(running.module);
      if (!playing.code && state.deals.length) playing.code = state.deals[0][1];
      if (!playing.code) return;
      if (playing.over) { keepRecording(running.module); return; }
      const solved = state.solved.some((row) => row[4] === playing.code);
      if (solved || state.Game === 0) {
        over(running);
        refresh(running);
      }
    },
    // The farewell: the day's result kept and stored. The section gives the
    // farewell's words and Play again its room (a phone held sideways has
    // room for them only), and comes back with the next game.
    ended(running) {
      if (!running.live()) return;
      if (playing && playing.code && !playing.over) over(running);
      if (playing) running.storeSaves();
      refresh(running);
      section.hidden = true;
    },
    refresh: () => refresh(host),
    // For daily_link.js: the game's answers, this browser's friends, and
    // the player's results of a date.
    call,
    today,
    clock,
    nameOf,
    play,
    keepFriend,
    sideBySide,
    withCode,
    resultsOf: (module, date) => dayOf(module, date).byPuzzle,
    onHistory: (told) => { listeners.push(told); },
  };
})();
