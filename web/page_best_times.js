// page_best_times.js: the bar's buttons: fullscreen, and the best times
// downloaded as QBX.SAV or loaded from one, checked by the game's own rule.
import { qbxNotice } from './notice.js';
import { kSaveFile, host, playedElsewhere, startGame } from './page_load.js';
import { canvas } from './page_draw.js';

const loadFile = document.getElementById('load-file');

// --- the bar
document.getElementById('fullscreen').addEventListener('click', () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen().catch(() => qbxNotice.tell('fullscreen', 'Fullscreen is not allowed here.', true));
  canvas.focus({ preventScroll: true, focusVisible: false });
});

export function savedTable() {
  const fs = host && host.module && host.module.FS;
  if (!fs) return null;
  try { return fs.readFile(kSaveFile); } catch (error) { return null; }
}

function offerDownload(bytes, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// A table the game could not read is renamed QBXBAD01.SAV (to QBXBAD99.SAV)
// beside QBX.SAV before a save replaces it, and stored with it: each such
// copy is offered for download, at the farewell and with the best times.
export function offerDamagedCopies() {
  const fs = host && host.module && host.module.FS;
  if (!fs) return;
  let names = [];
  try { names = fs.readdir('/save').filter((name) => /^QBXBAD\d\d\.SAV$/.test(name)).sort(); } catch (error) { return; }
  for (const name of names) {
    qbxNotice.tell(`damaged-${name}`, `QBX.SAV could not be read; its old bytes are kept as ${name}.`, false, {
      label: `Download ${name}`,
      run: () => {
        try { offerDownload(fs.readFile(`/save/${name}`), name); } catch (error) { qbxNotice.tell('file', `${name} is gone.`, true); }
      },
    });
  }
}

document.getElementById('download').addEventListener('click', () => {
  const bytes = savedTable();
  if (playedElsewhere) { qbxNotice.tell('file', 'The best times are in the tab that plays.'); return; }
  offerDamagedCopies();
  if (!bytes) { qbxNotice.tell('file', 'No best times have been saved yet.'); return; }
  offerDownload(bytes, 'QBX.SAV');
});

// The game's own check of a save file, by the rule its start-up applies.
// Returns the reason for a refusal, or null.
const kLoadProblems = [null, 'it is too short', 'it is not a best-times file', 'it is of another version',
  'its checksum is wrong'];
function tableProblem(module, bytes) {
  const held = bytes.subarray(0, module._web_load_capacity());
  module.HEAPU8.set(held, module._web_load_bytes());
  return kLoadProblems[module._web_load_problem(held.length)];
}

document.getElementById('load').addEventListener('click', () => loadFile.click());
loadFile.addEventListener('change', async () => {
  const file = loadFile.files[0];
  loadFile.value = '';
  if (file && playedElsewhere) qbxNotice.tell('file', `${file.name} was not loaded: the game plays in another tab.`, true);
  if (!file || !host || !host.module) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const problem = tableProblem(host.module, bytes);
  if (problem) {
    qbxNotice.tell('file', `${file.name} was not loaded: ${problem}. Your best times are unchanged.`, true);
    return;
  }
  // The game reads the table when it starts, so a new game starts with it.
  const module = host.module;
  // The table's size is the game's own (what a load reads of a file).
  module.FS.writeFile(kSaveFile + '.new', bytes.subarray(0, module._web_load_capacity()));
  module.FS.rename(kSaveFile + '.new', kSaveFile);
  host.storeSaves();
  await startGame();
  qbxNotice.tell('file', `Best times loaded from ${file.name}.`);
});

document.addEventListener('fullscreenchange', () => qbxNotice.clear('fullscreen'));
