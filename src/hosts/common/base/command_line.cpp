// command_line.cpp: the words of a command line.
#include "hosts/common/base/command_line.h"

#include <cstring>

bool CommandLine::next() {
    if (++at_ >= argc_) return false;
    word_ = argv_[at_];
    value_.clear();
    has_value_ = false;
    // Only the first "--" is swallowed: ended_ is set before the recursion, so a later one comes
    // out as an operand.
    if (!ended_ && word_ == "--") {
        ended_ = true;
        return next();
    }
    operand_ = ended_ || word_.empty() || word_[0] != '-' || word_ == "-";
    if (!operand_ && word_.rfind("--", 0) == 0) {
        // The first '=' splits: "--a=b=c" gives the value "b=c", and "--a=" an empty one that
        // still counts as given.
        const size_t equals = word_.find('=');
        if (equals != std::string::npos) {
            value_ = word_.substr(equals + 1);
            word_.erase(equals);
            has_value_ = true;
        }
    }
    return true;
}

// Taking the following word moves at_ on, so next() does not return it again.
bool CommandLine::take_value(std::string* value) {
    if (has_value_) {
        *value = value_;
        return true;
    }
    // "--" ends the options; it is no option's value.
    if (at_ + 1 >= argc_ || (!ended_ && std::strcmp(argv_[at_ + 1], "--") == 0)) return false;
    *value = argv_[++at_];
    return true;
}
