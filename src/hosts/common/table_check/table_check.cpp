// table_check.cpp: asks the game whether bytes are best times it would
// load, so that a recording carries no other bytes and no copy of the rule
// lives outside the game.
#include "hosts/common/table_check/table_check.h"

#include "scores/hi_score.h"

bool table_loads(const std::string& bytes) {
    return save_file_problem(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == kSaveLoads;
}
