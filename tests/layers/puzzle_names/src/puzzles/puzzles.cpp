// puzzles.cpp: a table of puzzles for the check of their names, with a
// fourth row, which the check must know of too. Never built.
const Puzzle kPuzzles[kPuzzleCount] = {
    {1, "Slide 5", "Slide 5", "slide5", kButtonSlide5, Slide_5, slide5_board},
    {2, "Equals 6", "Equal 6", "equal6", kButtonEquals6, Equal_6, equal6_board},
    {3, "Tri 7", "Tri 7", "tri7", kButtonTri7, Tri_7, tri7_board},
    {4, "Quads 8", "Quad 8", "quad8", kButtonQuad8, Quad_8, quad8_board},
};
