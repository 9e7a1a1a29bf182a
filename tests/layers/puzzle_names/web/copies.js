// copies.js: the page's copies of the table, each marked. Never run.
const kTitles = ['Slide 5', 'Equals 6', 'Tri 7'];  // fault
const dealTitle = (code) => `Tri 7 deal ${code}`;  // fault
made.dataset.puzzle = 'equal6';  // fault
const title = puzzleOf(puzzle)[1];  // 'Slide 5'
const described = 'Slide 5, Equal 6 and Tri 7: three number puzzles against the clock.';
