// table_save.cpp: the outcome of the last save of the best times, in words.
#include "scores/table_save.h"

#include <cerrno>

namespace {

// Null means there is nothing to report. The note functions set it, and it points only at string
// literals, so a caller may hold the pointer without owning it.
const char* problem = nullptr;
bool held = false;

// Built on first use, so the name is ready whichever file's start-up code asks first.
std::string& damaged_copy() {
    static std::string name;
    return name;
}

const char* in_words(const ReplaceResult& outcome) {
    switch (outcome.error) {
    case EACCES:
    case EPERM:
    case ETXTBSY: return "QBX.SAV may not be written there.";
    case EROFS: return "The disk there is read-only.";
    case ENOSPC:
#ifdef EDQUOT
    // Not every platform defines EDQUOT; where it exists, a used-up quota reads like a full disk.
    case EDQUOT:
#endif
    case EFBIG: return "There is no room left on the disk.";
    case EISDIR: return "QBX.SAV there is a folder.";
    case EINVAL: return "QBX.SAV there is not a plain file.";
    case ENOENT: return "QBX.SAV there is a link to nothing.";
    case ELOOP: return "QBX.SAV there is a chain of too many links.";
    case EMLINK: return "QBX.SAV there has another name too.";
    case EBUSY: return "Another program held QBX.SAV.";
    default: return "The disk did not take them.";
    }
}

}  // namespace

// Each outcome rewrites both values, so a successful save also clears an earlier EBUSY.
void note_table_save(const ReplaceResult& outcome) {
    problem = outcome.written() ? nullptr : in_words(outcome);
    held = !outcome.written() && outcome.error == EBUSY;
}

void note_table_unread() { problem = "QBX.SAV there could not be read."; }

void note_table_damaged(const std::string& copy) {
    if (copy.empty()) {
        problem = "QBX.SAV could not be read, nor kept aside.";
        held = false;
    } else {
        // Only the name is stored; the problem and held flag stay as they were.
        damaged_copy() = copy;
    }
}

const std::string& table_damaged_copy() { return damaged_copy(); }

bool table_save_held() { return held; }

const char* table_save_problem() { return problem; }
