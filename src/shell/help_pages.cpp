// help_pages.cpp: the words of the help pages. Every line stays within 48
// characters so that it ends inside the panel.
#include "shell/help_pages.h"

#include <iterator>

namespace {

// Rows are 13 pixels apart and y is the bottom of the text, since Help draws with BOTTOM_TEXT.
// Thirteen rows from 67 end at 223; one more, at 236, would run into the prompt that Help writes
// at 237. Across, 48 characters of 8 pixels from x 133 fill up to 516, just short of the panel's
// edge at 517.
const HelpLine kGeneral[] = {
    {67, "In Quibbex, you attempt to solve any"},
    {80, "one of three puzzles as fast as possible.  If"},
    {93, "your time is better than one of the times in"},
    {106, "the opening menu, then the new time will be"},
    {119, "saved.  Instructions on how to solve each"},
    {132, "puzzle will be shown if you click on the help"},
    {145, "button in that puzzle.  Pick a puzzle with its"},
    {158, "button at the top of the opening menu; below"},
    {171, "each button are the eight best times for that"},
    {184, "puzzle.  Everything is played with the mouse,"},
    {197, "and any mouse button will do.  A button acts"},
    {210, "when you let go of it, and the clock keeps"},
    {223, "running while you hold a button down."},
};

// The rows at 80 and 145 stay empty.
const HelpLine kGeneralSecond[] = {
    {67, "THE CLOCK AND THE BEST TIMES"},
    {93, "The clock at the bottom left starts with each"},
    {106, "puzzle and stands still while a help page is"},
    {119, "open.  A time better than one of the eight"},
    {132, "shown is kept, with a name of up to 12 letters."},
    {158, "KEYS"},
    {171, "Any key closes a help page.  In Equal 6, H shows"},
    {184, "its help, C or Space the calculator, and digits,"},
    {197, "Backspace, Enter and Esc work in the pads."},
};

// The puzzle pages start at 65, two pixels higher than the general page, with the same step of 13.
const HelpLine kSlide5[] = {
    {65, "The objective of Slide 5 is to slide the rows "},
    {78, "and columns so that the sums (shown around the"},
    {91, "border of the box) are equal to the sum value"},
    {104, "(shown in the time box).  When a row is moved,"},
    {117, "its value does not change, however all (or most)"},
    {130, "of the column sums will change.  When you have"},
    {143, "finished, click on the Check button. If the"},
    {156, "order is good, the game will end.  If not,"},
    {169, "you will get another chance."},
};

// Twelve rows end at 208, so one more, at 221, still fits above the prompt.
const HelpLine kEqual6[] = {
    {65, "The objective of Equal 6 is to fill in the"},
    {78, "9 squares with values from (including) 0 to"},
    {91, "25 so that when the additions, subtractions, or"},
    {104, "multiplications are applied, the resulting"},
    {117, "values match the numbers around the border."},
    {130, "Multiplications occur before additions or"},
    {143, "subtractions.  A pop up calculator is included"},
    {156, "to make the computations easier.  To enter a"},
    {169, "number in one of the 9 squares, just click on"},
    {182, "the square, and an entry panel will appear."},
    {195, "You may use the keyboard to enter numbers if"},
    {208, "desired.  Select 'Check' when you are finished"},
};

const HelpLine kTri7[] = {
    {65, "The objective of Tri 7 is to rotate each"},
    {78, "triangle so that the corners of all triangles"},
    {91, "next to each other have the same value.  To"},
    {104, "rotate a triangle, just click on it with the"},
    {117, "mouse.  The triangles always rotate in the same"},
    {130, "direction.  When you have finished, click on"},
    {143, "the Check button."},
};

// Taking the array by reference lets N be deduced, so adding or removing a line needs no count
// changed by hand. The result only points at the array, which lives for the whole run.
template <size_t N>
HelpText text_of(const HelpLine (&lines)[N]) {
    return {lines, static_cast<int>(N)};
}

}  // namespace

// Pages go by the digit in the puzzle's name, 5, 6 or 7, and 0 is the general page; these are not
// the values 1 to 3 that Game holds.
HelpText help_page_text(int16_t page) {
    switch (page) {
    case 0: return text_of(kGeneral);
    case 5: return text_of(kSlide5);
    case 6: return text_of(kEqual6);
    case 7: return text_of(kTri7);
    // With a count of 0, Help skips both the text and the wait, and puts the covered pixels back
    // at once.
    default: return {nullptr, 0};
    }
}

// Help asks for this only after page 0 has been dismissed, on a freshly filled panel.
HelpText help_second_screen_text() { return text_of(kGeneralSecond); }
