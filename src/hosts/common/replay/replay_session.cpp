// replay_session.cpp: a replay's or a race's start.
#include "hosts/common/replay/replay_session.h"

#include <utility>

#include "hosts/common/feed/replay_feed.h"
#include "hosts/common/race/race_farewell.h"
#include "hosts/common/schedule/race_run.h"
#include "recordings/record.h"
#include "recordings/replay_start.h"

// Prepares a script's start, in the plan's folder if it names one, and sets the replay going; a
// race also gets its watch, its farewell and, if asked, a recorded answer. Refused comes back
// before anything has started, but NoAnswer only after the replay and the race have.
ReplayStarted replay_session_start(const Script& script, const ReplayPlan& plan, std::string* folder,
                                   std::string* error) {
    ReplayStart replay;
    const bool prepared = plan.folder.empty() ? replay_prepare(script, &replay, error)
                                              : replay_prepare_in(script, plan.folder, &replay, error);
    if (!prepared) return ReplayStarted::Refused;
    *folder = replay.folder;
    // The folder is copied out above because replay is given away here.
    replay_start(std::move(replay));
    if (plan.kind == ReplayKind::Read) race_run_read_start();
    if (plan.kind != ReplayKind::Race) return ReplayStarted::Yes;
    // An answer raced without --puzzle races the deal it answers.
    race_run_start(plan.race_puzzle ? plan.race_puzzle : script.start.answers_puzzle);
    race_farewell_start(plan.again);
    if (!plan.answer_path.empty() && !record_open_as(plan.answer_path, script.start, error))
        return ReplayStarted::NoAnswer;
    return ReplayStarted::Yes;
}
