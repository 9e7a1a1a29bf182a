// farewell_note.cpp: the host's words for the farewell, asked for as it is drawn.
#include "shell/farewell_note.h"

namespace {
FarewellNoteMaker note_maker = nullptr;
}

void set_farewell_note(FarewellNoteMaker maker) { note_maker = maker; }

FarewellNote farewell_note() { return note_maker ? note_maker() : FarewellNote{}; }
