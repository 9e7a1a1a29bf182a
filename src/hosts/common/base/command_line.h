// command_line.h: a command line split as every program of the game reads
// it: "--name=value" or "--name value" for an option with a value, "--name"
// for one without, and any other word as it is. "--" ends the options: every
// word after it is an operand, however it begins, so that a file named
// "--dump=a.qbx" is a file. What the options mean is each program's own.
#pragma once

#include <string>

class CommandLine {
public:
    CommandLine(int argc, char** argv) : argc_(argc), argv_(argv) {}

    // Moves to the next word; false past the last.
    bool next();
    // The option's name (before any '='), or the word.
    const std::string& word() const { return word_; }
    // The word is no option: one that does not begin with '-', "-" itself
    // (standard input), or any word after "--".
    bool operand() const { return operand_; }
    // The value came with the name, as --name=value.
    bool has_value() const { return has_value_; }
    // The value: after '=', else the next word, which is then used up. False
    // when there is none, or the next word is the "--" that ends the options.
    bool take_value(std::string* value);

    // The messages for an option without its value, or with one it does not take.
    std::string needs_value() const { return "option " + word_ + " needs a value"; }
    std::string takes_no_value() const { return "option " + word_ + " takes no value"; }

private:
    int argc_;
    char** argv_;
    int at_ = 0;
    std::string word_, value_;
    bool has_value_ = false;
    bool operand_ = false;
    bool ended_ = false;  // past "--"
};
