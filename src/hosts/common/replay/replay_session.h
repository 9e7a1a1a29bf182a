// replay_session.h: the start of a session that plays a recording, alike
// in the window and the page: the recording's folder made and entered, its
// events fed to the game, and for a race the watch for its deal, its
// farewell and the answer's recording.
#pragma once

#include <string>

#include "recordings/recording.h"
#include "recordings/script.h"

enum class ReplayKind {
    Watch,  // shown as it was played (--replay)
    Race,   // run unseen up to its deal, then played by the player (--race)
    Read,   // run unseen to its end only to be read, never handed over to
};

struct ReplayPlan {
    ReplayKind kind = ReplayKind::Watch;
    std::string folder;       // where it plays; "" for a new one under the system's temporary folder
    int race_puzzle = 0;      // the puzzle raced; 0 the one an answer answers, else the first dealt
    const char* again = "";   // the race's farewell: how to race it again (race_farewell.h)
    std::string answer_path;  // a race's answer, recorded with the recording's header; "" for none
};

enum class ReplayStarted {
    Yes,
    Refused,   // the recording cannot be played here: nothing started
    NoAnswer,  // the answer's file cannot be written; the race started without it
};

// After the recording is read: *folder is the folder it plays in (to be
// removed at the end), and *error says why it was refused or has no answer.
ReplayStarted replay_session_start(const Script& script, const ReplayPlan& plan, std::string* folder,
                                   std::string* error);
