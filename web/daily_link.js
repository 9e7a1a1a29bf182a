// daily_link.js: a page opened at a friend's "Share today's result" link
// (#day=DATE&r=ANSWER&r=ANSWER...). Each answer is checked before anything of
// it is shown: the game reads it as a day's answer of that very date, its
// deal that date's deal of its puzzle (web_day_answer, asked of a run of the
// game that plays nothing), and its solve is read by replaying it unseen to
// its end (race.js). The page then offers each deal to play first ("Play
// this deal first: Slide 5", the viewer's own day's deal of that date), and
// shows the friend's time only once the viewer has played it, or asks to see
// it anyway ("Show their solve (spoils the board)"): then both side by side,
// "You 01:12 · Ada 01:47 · Slide 5 deal 2A7F-3494-EDEE". Verified results are
// kept in this browser beside the player's own for that date (daily.js).
import { qbxNotice } from './notice.js';
import { qbxShare } from './share.js';
import { qbxRace } from './race.js';
import { qbxDaily } from './daily.js';
import { compiled, compileGame, keepCompiled, host } from './page_load.js';

export const qbxDayLink = (() => {
  const kPrefix = '#day=';

  const bar = document.getElementById('bar');
  const section = document.createElement('section');
  section.id = 'day-link';
  section.hidden = true;
  const title = document.createElement('p');
  title.id = 'day-link-title';
  const rows = document.createElement('div');
  const spoil = document.createElement('button');
  spoil.type = 'button';
  spoil.id = 'day-spoil';
  spoil.textContent = 'Show their solve (spoils the board)';
  spoil.hidden = true;
  section.append(title, rows, spoil);

  let link = null;       // { date, entries: [{ puzzle, deal, name, reading }] }
  let spoiled = false;

  // A run of the game that plays nothing, to ask which date's deal a
  // recording answers: asking deals into the game's globals.
  async function calendar() {
    const made = compiled ? compiled : await compileGame().then(keepCompiled);
    return createQuibbex({
      noInitialRun: true,
      qbxHost: { storeSaves() {} },
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(made, imports).then((instance) => receive(instance, made));
        return {};
      },
      print: () => {}, printErr: () => {},
    });
  }

  // What the viewer has played of the link's date, from the game that runs.
  function mine() {
    return host && host.live() ? qbxDaily.resultsOf(host.module, link.date) : new Map();
  }

  function render() {
    if (!link || !link.entries.length) return;
    section.hidden = false;
    rows.replaceChildren();
    const played = mine();
    let hidden = 0;
    for (const entry of link.entries) {
      const row = document.createElement('div');
      row.className = 'day-row';
      const own = played.get(entry.puzzle);
      if (own || spoiled) {
        const line = document.createElement('p');
        line.className = 'day-result';
        const times = [own ? `You ${qbxDaily.clock(own.reading)}` : 'You: not played',
          `${entry.name} ${qbxDaily.clock(entry.reading)}`];
        qbxDaily.withCode(line, `${times.join(' · ')} · ${qbxDaily.nameOf(entry.puzzle)} deal ${entry.deal}`);
        row.append(line);
      }
      if (!own) {
        hidden += spoiled ? 0 : 1;
        const play = document.createElement('button');
        play.type = 'button';
        play.className = 'day-first';
        play.textContent = `Play this deal first: ${qbxDaily.nameOf(entry.puzzle)}`;
        play.addEventListener('click', () => qbxDaily.play(link.date, entry.puzzle));
        row.append(play);
      }
      rows.append(row);
    }
    spoil.hidden = hidden === 0;
  }
  spoil.addEventListener('click', () => { spoiled = true; render(); });
  // A day link pasted over this page changes only its fragment: the page starts again with it.
  window.addEventListener('hashchange', () => { if (location.hash.startsWith(kPrefix)) location.reload(); });

  function refuse(problem) {
    qbxNotice.tell('day-link', `This link's result cannot be shown: ${problem}. Nothing of it was kept.`, true);
  }

  return {
    // The address's day link: { date, digits }, or null for none.
    fromAddress() {
      if (!location.hash.startsWith(kPrefix)) return null;
      const [date, ...parts] = location.hash.slice(kPrefix.length).split('&');
      return { date, digits: parts.filter((part) => part.startsWith('r=')).map((part) => part.slice(2)) };
    },
    async opened(address) {
      bar.insertBefore(section, document.getElementById('days'));
      window.addEventListener('hashchange', () => location.reload());   // the link's page, left
      title.textContent = `A friend's result of the day's deals of ${address.date}: play each deal first, ` +
        'their time comes after.';
      section.hidden = false;
      if (!address.digits.length) { refuse('it holds no game'); return; }
      const checker = await calendar();
      const entries = [];
      for (const digits of address.digits) {
        const read = await qbxShare.readLink(`#r=${digits}`);
        if (read.problem) { refuse(read.problem); return; }
        const answer = JSON.parse(qbxDaily.call(checker, '_web_day_answer', read.text));
        if (answer.why) { refuse(answer.why); return; }
        if (answer.date !== address.date) { refuse(`it holds the day's deal of ${answer.date}, not of ${address.date}`); return; }
        const state = await qbxRace.verify(read.text);
        if (!state) { refuse('a game in it cannot be replayed'); return; }
        const solve = state.solved.find((row) => row[4] === answer.deal) || null;
        const name = solve && solve[2] >= 1 && solve[2] <= 8 && solve[3] ? solve[3] : 'They';
        if (entries.some((entry) => entry.puzzle === answer.puzzle)) continue;
        entries.push({ puzzle: answer.puzzle, deal: answer.deal, name, reading: solve ? solve[1] : -1 });
      }
      link = { date: address.date, entries: entries.sort((a, b) => a.puzzle - b.puzzle) };
      for (const entry of link.entries) qbxDaily.keepFriend(link.date, [entry.puzzle, entry.name, entry.reading, entry.deal]);
      qbxDaily.onHistory(render);
      render();
      qbxDaily.refresh();
    },
  };
})();
