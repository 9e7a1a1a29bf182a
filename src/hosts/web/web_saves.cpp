// web_saves.cpp: see web_saves.h.
#include "web_saves.h"

#include <emscripten.h>

#include "files/folder.h"
#include "hosts/common/clock/game_clock.h"
#include "hosts/common/feed/replay_feed.h"
#include "scores/table_save.h"

namespace {

// The save file as last stored, to see a new one.
FileStamp stored_save;
double last_save_check_ms = -1000;

}  // namespace

EM_JS(void, js_store_saves, (), { Module.qbxHost.storeSaves(); });

void saves_start() { stored_save = file_stamp("QBX.SAV"); }

void saves_store_if_changed(bool now) {
    if (replay_on()) return;  // a replay's table is not the player's
    const double real = real_ms_exact();
    if (!now && real - last_save_check_ms < 50) return;
    last_save_check_ms = real;
    const FileStamp mark = file_stamp("QBX.SAV");
    if (mark == stored_save) return;
    stored_save = mark;
    js_store_saves();
}

// Why the last save of this game kept nothing ("" when it was kept), for the
// page's message line at the farewell.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_save_problem() {
    const char* problem = table_save_problem();
    return problem ? problem : "";
}
