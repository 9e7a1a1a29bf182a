// history_file.h: the history of the days (history.h) in a file of its own
// beside QBX.SAV, kept as QBX.SAV is (files/kept_file.h): read once at the
// start, from the folder the game plays in; each save merges what is on the
// disk by then (another copy's results) and replaces the file whole, never
// through a stranger's link. A file that is no history is kept aside under
// a name of its own (files/keep_aside.h) before the first save writes a new
// one, and the history starts empty.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "daily/history.h"

inline constexpr const char* kHistoryFileName = "QBXDAYS.TXT";

class HistoryFile {
public:
    HistoryFile();
    ~HistoryFile();
    // The file of the current folder (its DOS name looked up). A file that
    // cannot be read or is damaged leaves the history empty.
    void load();
    const std::vector<DayResult>& results() const { return results_; }
    bool damaged() const { return damaged_; }
    // The result added and the file saved; false with *error. *aside names
    // a damaged file found and kept aside ("" for none).
    bool add(const DayResult& result, std::string* error, std::string* aside);

private:
    struct Kept;
    std::unique_ptr<Kept> kept_;
    std::vector<DayResult> results_;
    bool damaged_ = false;
};
