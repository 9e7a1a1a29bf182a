// web_load_check.cpp: the page asks the game whether a file of best times
// would load, so that one rule decides what the page takes.
#include <emscripten.h>

#include <algorithm>

#include "scores/hi_score.h"

namespace {

// The page writes the file's first kSaveFileBytes here (nothing after them
// counts); a static buffer, since nothing may allocate while the game waits.
unsigned char save_bytes[kSaveFileBytes];

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE unsigned char* web_load_bytes() { return save_bytes; }
EMSCRIPTEN_KEEPALIVE int web_load_capacity() { return static_cast<int>(sizeof save_bytes); }

// size: how many bytes the page wrote. Returns a SaveProblem, 0 when it loads.
EMSCRIPTEN_KEEPALIVE int web_load_problem(int size) {
    const size_t held = static_cast<size_t>(std::clamp(size, 0, static_cast<int>(sizeof save_bytes)));
    return save_file_problem(save_bytes, held);
}

}
