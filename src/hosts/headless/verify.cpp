// verify.cpp: the solves in the state, as one line.
#include "hosts/headless/verify.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "daily/day.h"
#include "files/shown_name.h"
#include "hosts/common/names/deal_title.h"
#include "hosts/common/race/day_deals.h"

namespace {

// reading is the clock as minutes and seconds side by side: 123 is 01:23. place and shown count as
// places only from 1 to 8.
struct Solve {
    long puzzle = 0, reading = 0, place = 0, shown = 0;
    std::string name, deal;
};

// The state is the game's own JSON: "solved":[[1,123,1,"Ada","3F9A-C21B-77E0",1],...]:
// the place kept, then, after the deal, the place the name entry showed.
class Reader {
public:
    // Only a reference is kept, so the text must outlive the reader. deals and solves each search
    // from the start of the text, so neither depends on the other having run.
    explicit Reader(const std::string& text) : text_(text) {}

    // "deals":[[1,"3F9A-C21B-77E0"],...]: their codes, in order.
    bool deals(std::vector<std::string>* out) {
        at_ = text_.find("\"deals\":[");
        if (at_ == std::string::npos) return false;
        // Steps over the nine characters of "deals":[ to the first entry. An empty list has ']'
        // there: the loop is skipped and the result is true with nothing added.
        at_ += 9;
        while (at_ < text_.size() && text_[at_] == '[') {
            ++at_;
            long puzzle = 0;
            std::string code;
            if (!number(&puzzle) || !comma() || !string(&code) || !take(']')) return false;
            out->push_back(code);
            if (at_ < text_.size() && text_[at_] == ',') ++at_;
        }
        return take(']');
    }

    bool solves(std::vector<Solve>* out) {
        at_ = text_.find("\"solved\":[");
        if (at_ == std::string::npos) return false;
        at_ += 10;
        while (at_ < text_.size() && text_[at_] == '[') {
            ++at_;
            Solve solve;
            // The calls run left to right, each leaving at_ after what it read, so their order is
            // the order of the fields. The first mismatch stops the chain; entries already in *out
            // stay there, and the caller must drop them.
            if (!number(&solve.puzzle) || !comma() || !number(&solve.reading) || !comma() || !number(&solve.place) ||
                !comma() || !string(&solve.name) || !comma() || !string(&solve.deal) || !comma() ||
                !number(&solve.shown) || !take(']'))
                return false;
            out->push_back(solve);
            if (at_ < text_.size() && text_[at_] == ',') ++at_;
        }
        return take(']');
    }

private:
    // On a mismatch at_ does not move, which lets number try for a minus sign that may not be
    // there.
    bool take(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool comma() { return take(','); }

    bool number(long* value) {
        const size_t from = at_;
        bool negative = take('-');
        *value = 0;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && at_ - from < 12)
            *value = *value * 10 + (text_[at_++] - '0');
        if (negative) *value = -*value;
        // At least one digit must follow the optional sign, so "-" alone or a letter is refused.
        return at_ > from + (negative ? 1 : 0);
    }

    // Names typed are ASCII; json_string escapes quotes, backslashes and \u00XX.
    bool string(std::string* out) {
        if (!take('"')) return false;
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (c == '\\' && at_ < text_.size()) {
                c = text_[at_++];
                if (c == 'u' && at_ + 4 <= text_.size()) {
                    c = static_cast<char>(std::stoi(text_.substr(at_ + 2, 2), nullptr, 16));
                    at_ += 4;
                }
            }
            *out += c;
        }
        return take('"');
    }

    const std::string& text_;
    size_t at_ = 0;
};

// The name as a message shows it: printable ASCII, quotes escaped.
std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (const unsigned char c : name) {
        if (c == '"' || c == '\\') out += '\\';
        // Anything outside printable ASCII becomes '?', so a control code in a name cannot reach
        // the terminal.
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    return out + "\"";
}

// An answer's own solves: the original's deals are those dealt before the
// deal answered (all that were dealt, if it never came), and their solves
// are left out.
void keep_the_answers(const std::vector<std::string>& deals, const std::string& answered, std::vector<Solve>* solves) {
    // With deals A, B, C and B answered, this stops at 1: solves of A go, those of B and C stay.
    // If B never came it reaches 3 and all solves of listed deals go.
    size_t originals = 0;
    while (originals < deals.size() && deals[originals] != answered) ++originals;
    std::vector<Solve> kept;
    for (const Solve& solve : *solves)
        if (std::find(deals.begin(), deals.begin() + originals, solve.deal) == deals.begin() + originals)
            kept.push_back(solve);
    *solves = std::move(kept);
}

std::string solves_text(const std::vector<Solve>& solves) {
    if (solves.empty()) return "no puzzle solved";
    std::string line;
    for (size_t i = 0; i < solves.size(); ++i) {
        const Solve& s = solves[i];
        if (i) line += "; ";
        char clock[16];
        // 123 gives 123 / 100 = 1 and 123 % 100 = 23, shown as 01:23.
        std::snprintf(clock, sizeof clock, "%02ld:%02ld", s.reading / 100 % 100, s.reading % 100);
        line += deal_title(s.puzzle, s.deal) + " solved in " + clock;
        // The place kept is tested first, since a solve that kept its place has a place shown as
        // well. Only when none was kept does the place shown mean that it was pushed out.
        if (s.place >= 1 && s.place <= 8)
            line += ", place " + std::to_string(s.place) + ", name " + quoted(s.name);
        else if (s.shown >= 1 && s.shown <= 8)
            line += ", pushed out of place " + std::to_string(s.shown) + " by better times saved meanwhile, name " +
                    quoted(s.name);
        else
            line += ", no place";
    }
    return line;
}

}  // namespace

std::string verify_line(const std::string& name, const std::string& state_json, const RecordingStart& start) {
    std::vector<Solve> solves;
    std::vector<std::string> deals;
    const std::string shown = shown_name(name);
    if (!Reader(state_json).solves(&solves)) return shown + ": the game's state could not be read";
    // A recording that answers no deal is done here; its list of deals is not needed.
    if (!start.answers_puzzle) return shown + ": " + solves_text(solves);
    if (!Reader(state_json).deals(&deals)) return shown + ": the game's state could not be read";
    keep_the_answers(deals, start.answers_code, &solves);
    const std::string answers = deal_title(start.answers_puzzle, start.answers_code);
    // A date's start: the deal answered is that date's, or no day's result.
    int32_t day = 0;
    if (day_of_start(start.start_seconds, &day)) {
        // The start time alone does not settle it: the same game deals further boards after the
        // day's, so the code of the deal answered must match too.
        if (day_deal_code(day, static_cast<int>(start.answers_puzzle)) == start.answers_code)
            return shown + ": " + solves_text(solves) + " (answers " + answers + ", the day's deal of " +
                   day_text(day) + ")";
        return shown + ": " + solves_text(solves) + " (answers " + answers + " of the game started " +
               script_time(start.start_seconds) + ", which is not the day's deal of " + day_text(day) + ")";
    }
    return shown + ": " + solves_text(solves) + " (answers " + answers + " of the game started " +
           script_time(start.start_seconds) + ")";
}
