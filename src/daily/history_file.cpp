// history_file.cpp: the history's file, loaded, merged and saved.
#include "daily/history_file.h"

#include <cstring>

#include "files/dos_name.h"
#include "files/kept_file.h"

struct HistoryFile::Kept {
    KeptFile file;
};

HistoryFile::HistoryFile() : kept_(new Kept) {}
HistoryFile::~HistoryFile() = default;

void HistoryFile::load() {
    std::string bytes;
    results_.clear();
    const int error = kept_->file.load(find_dos_name(kHistoryFileName), kHistoryMaxBytes + 1, &bytes);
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
            std::vector<DayResult> theirs;
            if (now && history_of_text(*now, &theirs)) history_merge(&results_, theirs);
            const std::string text = history_text(results_);
            return std::fwrite(text.data(), 1, text.size(), out) == text.size();
        },
        loads, &kept);
    *aside = kept.found ? kept.name : "";
    if (outcome.written()) return true;
    *error = outcome.error ? std::strerror(outcome.error) : "it cannot be written";
    return false;
}
