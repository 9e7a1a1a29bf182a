// history_file.cpp: the history's file, loaded, merged and saved.
#include "daily/history_file.h"

#include <cstring>
#include <utility>

#include "files/dos_name.h"
#include "files/folder.h"
#include "files/kept_file.h"

struct HistoryFile::Kept {
    KeptFile file;
};

HistoryFile::HistoryFile() : kept_(new Kept) {}
HistoryFile::~HistoryFile() = default;

void HistoryFile::load() {
    std::string bytes;
    results_.clear();
    // By its whole name: the game plays a day's deal in a folder of its own,
    // and a file kept by its name alone (Windows) would be saved there.
    const int error = kept_->file.load(absolute_path(find_dos_name(kHistoryFileName)), kHistoryMaxBytes + 1, &bytes);
    damaged_ = error == 0 && !bytes.empty() && !history_of_text(bytes, &results_);
}

bool HistoryFile::add(const DayResult& result, std::string* error, std::string* aside) {
    history_merge(&results_, {result});
    const KeptCheck loads = [](const std::string& start) {
        std::vector<DayResult> ignored;
        return start.size() <= kHistoryMaxBytes && history_of_text(start, &ignored);
    };
    KeptAside kept;
    const ReplaceResult outcome = kept_->file.save(
        [this](const std::string* now, std::FILE* out) {
            // What another copy saved meanwhile is kept, and of a date's
            // puzzle played in both, the result saved first.
            std::vector<DayResult> merged;
            if (now) history_of_text(*now, &merged);
            history_merge(&merged, results_);
            results_ = std::move(merged);
            const std::string text = history_text(results_);
            return std::fwrite(text.data(), 1, text.size(), out) == text.size();
        },
        loads, &kept);
    *aside = kept.found ? kept.name : "";
    if (outcome.written()) return true;
    *error = outcome.error ? std::strerror(outcome.error) : "it cannot be written";
    return false;
}
