// script.cpp: reads a script into its timeline.
//
//   # comment (also after a command)
//   move X Y              down [left|right|middle]     up [BUTTON]
//   click X Y [BUTTON]    move, down, wait 50, up, wait 50
//   key K                 'c' (a character in quotes), a name, or a getkey code
//   type "TEXT"           each character as a key
//   wait MS               shot FILE    text FILE    dump FILE    quit
//   close                 the player closes the window
//
// A recording starts with its header (recording.h): quibbex-recording 1,
// start WHEN, table HEX|empty|none, splash game|own|none, and for a race's
// answer answers PUZZLE CODE.
//
// Quoted words take a backslash before a quote or a backslash. Characters
// outside ASCII are written in UTF-8 and become their code page 437 codes.
#include "recordings/script.h"

#include <cctype>
#include <cstring>
#include <limits>

#include "files/shown_name.h"
#include "ground/cp437.h"
#include "platform/key_codes.h"
#include "recordings/key_names.h"

namespace {

// The text has its quotes and escapes already taken out, so quoted is the only trace of them.
// Commands need it: key '5' is the character, key 5 the key code.
struct Word {
    std::string text;
    bool quoted;
};

// Used twice by a click: a click at 100 presses at 100, releases at 150 and leaves the clock at
// 200.
constexpr uint64_t kClickHoldMs = 50;
// Bounds that keep a runaway script's memory and messages small.
constexpr size_t kMaxTyped = 4096;   // characters of one `type`
constexpr size_t kMaxShown = 40;     // bytes of a word quoted in a message

// A word of the script as a message shows it: in quotes, any byte that is
// not printable ASCII written as \xHH, so that a NUL or a terminal escape in
// a bad script can neither cut the message nor reach the terminal. A long
// word is cut, with "..." and its length in bytes.
std::string shown(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "'";
    // The cut is made on the script's bytes, not on what is shown: each may grow to four
    // characters, as 0x1B does when it becomes \x1B, so 40 bytes show as at most 160 characters.
    for (const unsigned char c : text.substr(0, kMaxShown)) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (text.size() > kMaxShown) return out + "...' (" + std::to_string(text.size()) + " bytes)";
    return out + "'";
}

// One Parser reads one text: line() for each line in order, then finish(). The clock, the event
// count and the header flags carry over from line to line. Whatever goes wrong ends in fail(),
// which fills in the message and returns false, so the checks chain with || and && and the first
// failure is the one reported.
class Parser {
public:
    Parser(const std::string& name, Script* script) : name_(name), script_(script) {}

    bool line(const std::string& text, int number, std::string* error) {
        number_ = number;
        // Set before split(), which can already fail and writes its message through this pointer.
        error_ = error;
        std::vector<Word> words;
        if (!split(text, &words)) return false;
        if (words.empty()) return true;
        // A quoted first word gets its quotes back, so it matches no command and is reported as
        // unknown.
        const std::string command = words[0].quoted ? "\"" + words[0].text + "\"" : words[0].text;
        args_.assign(words.begin() + 1, words.end());

        // Header commands return before seen_command_ is set below, so that flag means a command
        // other than the header's has been met. Moving one of them past that point would make the
        // header lines after it fail.
        if (command == kRecordingFormat) return recording_format();
        if (command == "start" || command == "table" || command == "splash") return header_line(command);
        if (command == "answers") return answers_line();
        const bool first = !seen_command_;
        seen_command_ = true;
        if (script_->recording) {
            // Checked once, at the first command after the header. Header lines are refused from
            // then on, so what was complete here stays as it was.
            if (first && !header_complete()) return false;
            if (command == "shot" || command == "text" || command == "dump")
                return fail("a recording writes no files ('" + command + "')");
        }

        if (command == "move") return move();
        if (command == "down" || command == "up") return button(command == "down");
        if (command == "click") return click();
        if (command == "key") return key();
        if (command == "type") return type();
        if (command == "wait") return wait();
        if (command == "shot") return file(ScriptActionKind::Shot);
        if (command == "text") return file(ScriptActionKind::Text);
        if (command == "dump") return file(ScriptActionKind::Dump);
        if (command == "quit") return done() && add(ScriptActionKind::Quit);
        if (command == "close") return done() && add_event(HostEventType::Close, 0, 0, 0, 0);
        return fail("unknown command " + shown(command));
    }

    // At the end of the text: a recording of nothing but its header is whole too.
    bool finish(int number) {
        number_ = number;
        // With a command seen, line() has already checked the header; only a recording that stops
        // after its header still needs it.
        return !script_->recording || seen_command_ || header_complete();
    }

private:
    bool recording_format() {
        if (seen_command_ || script_->recording)
            return fail(std::string("'") + kRecordingFormat + "' comes first, before every other command");
        int64_t version;
        // The range goes well past the version read here, so that a newer recording gets the
        // message about versions below and not just "bad number".
        if (!need(1, "the version") || !number(0, 1, 999999, &version) || !done(1)) return false;
        if (version > kRecordingVersion)
            return fail("a recording of version " + std::to_string(version) + "; this program reads version " +
                        std::to_string(kRecordingVersion) + " and earlier");
        // The text's size is bounded only for recordings, and this is the first place that knows
        // it has one. The lines after this one are not parsed if it is too long.
        if (text_size_ > kRecordingMaxBytes)
            return fail("a recording of " + std::to_string(text_size_) + " bytes; at most " +
                        std::to_string(kRecordingMaxBytes) + " are read");
        script_->recording = true;
        return true;
    }

    bool header_line(const std::string& command) {
        if (!script_->recording) return fail("'" + command + "' belongs to a recording's header");
        if (seen_command_) return fail("'" + command + "' belongs to the header, before the first event");
        // A reference, so that setting seen marks the flag of this very command. The three may
        // come in any order, each once.
        bool& seen = command == "start" ? seen_start_ : command == "table" ? seen_table_ : seen_splash_;
        if (seen) return fail("a second '" + command + "' line");
        seen = true;
        if (!need(1, command == "start" ? "the time" : command == "table" ? "the table" : "the picture") || !done(1))
            return false;
        const std::string& value = args_[0].text;
        RecordingStart& start = script_->start;
        if (command == "start") {
            if (args_[0].quoted || !parse_script_time(value, &start.start_seconds))
                return fail("bad start time " + shown(value) + " (YYYY-MM-DDTHH:MM:SS)");
        } else if (command == "table") {
            // "none" leaves has_table false, while "empty" makes it true with no bytes: no file,
            // as against a file of length 0. recording_fill_folder makes a QBX.SAV only for the
            // second.
            start.has_table = value != "none";
            start.table.clear();
            if (value == "none" || value == "empty") return true;
            // The length is tested before decoding, at two digits a byte, so an overlong table is
            // never decoded.
            if (args_[0].quoted || value.size() > 2 * kRecordingTableBytes || !bytes_of_hex(value, &start.table))
                return fail("bad table (hex, at most " + std::to_string(kRecordingTableBytes) +
                            " bytes; or empty or none)");
        } else {
            if (value == "game") start.splash = RecordedSplash::Game;
            else if (value == "own") start.splash = RecordedSplash::Own;
            else if (value == "none") start.splash = RecordedSplash::None;
            else return fail("bad splash " + shown(value) + " (game, own or none)");
        }
        return true;
    }

    // Optional, once, in the header: the puzzle raced and its deal's code.
    bool answers_line() {
        if (!script_->recording) return fail("'answers' belongs to a recording's header");
        if (seen_command_) return fail("'answers' belongs to the header, before the first event");
        if (seen_answers_) return fail("a second 'answers' line");
        seen_answers_ = true;
        if (!need(2, "the puzzle and the deal") || !done(2)) return false;
        // A quoted word is given 0, the same answer puzzle_of_word has for an unknown one, so one
        // test refuses both.
        const int puzzle = args_[0].quoted ? 0 : puzzle_of_word(args_[0].text);
        if (!puzzle) return fail("bad puzzle " + shown(args_[0].text) + " (" + puzzle_words_listed() + ")");
        if (args_[1].quoted || !is_deal_code(args_[1].text))
            return fail("bad deal " + shown(args_[1].text) + " (XXXX-XXXX-XXXX, upper-case hex)");
        // Stored only when both words have passed, so answers_puzzle is never set without its
        // code.
        script_->start.answers_puzzle = puzzle;
        script_->start.answers_code = args_[1].text;
        return true;
    }

    bool header_complete() {
        // Names the first line missing, in this order. The answers line is optional and so not
        // asked for.
        const char* missing = !seen_start_ ? "start" : !seen_table_ ? "table" : !seen_splash_ ? "splash" : nullptr;
        if (missing) return fail(std::string("the recording's header has no '") + missing + "' line");
        return true;
    }

    // A recording stays within its bounds, whatever made it.
    bool within_bounds() {
        if (!script_->recording) return true;
        // add_event counts before it asks, so event 100000 passes and the next is refused. The
        // clock may likewise stand at exactly 14400000 ms. Scripts that are not recordings have
        // neither bound.
        if (events_ > kRecordingMaxEvents)
            return fail("more than " + std::to_string(kRecordingMaxEvents) + " events in a recording");
        if (clock_ > kRecordingMaxMs)
            return fail("a recording longer than " + std::to_string(kRecordingMaxMs) + " ms");
        return true;
    }

    bool fail(const std::string& message) {
        *error_ = shown_name(name_) + ":" + std::to_string(number_) + ": " + message;
        return false;
    }

    // Words are separated by blanks; a quoted word keeps its blanks; a word
    // starting with # begins a comment.
    bool split(const std::string& text, std::vector<Word>* words) {
        size_t at = 0;
        while (true) {
            while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
            // Tested only where a word would start, so a # inside one is kept: a#b is a single
            // word.
            if (at >= text.size() || text[at] == '#') return true;
            Word word{"", false};
            const char quote = text[at];
            if (quote == '"' || quote == '\'') {
                word.quoted = true;
                ++at;
                while (true) {
                    if (at >= text.size()) return fail("unterminated quote");
                    char c = text[at++];
                    if (c == quote) break;
                    if (c == '\\' && at < text.size() && (text[at] == quote || text[at] == '\\')) c = text[at++];
                    word.text += c;
                }
                // Without this, 'a'b would be read as two words.
                if (at < text.size() && text[at] != ' ' && text[at] != '\t')
                    return fail("expected a blank after the closing quote");
            } else {
                while (at < text.size() && text[at] != ' ' && text[at] != '\t') word.text += text[at++];
            }
            words->push_back(word);
        }
    }

    bool need(size_t count, const char* what) {
        if (args_.size() < count) return fail(std::string("missing argument: ") + what);
        return true;
    }

    // The argument `used` is how many arguments the command takes; the first one beyond them is
    // named in the message.
    bool done(size_t used = 0) {
        if (args_.size() > used) return fail("unexpected argument " + shown(args_[used].text));
        return true;
    }

    // Reads args_[index] unchecked, so need() must have passed for that index first. On false
    // *value may hold a number out of range, or nothing new at all.
    bool number(size_t index, int64_t low, int64_t high, int64_t* value) {
        const Word& word = args_[index];
        const std::string& text = word.text;
        const size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
        const size_t digits = text.size() - sign;
        // Twelve digits at most keep magnitude below 10^12, so the int64_t sum cannot overflow
        // before the range is tested.
        bool ok = !word.quoted && digits > 0 && digits <= 12;
        int64_t magnitude = 0;
        for (size_t at = sign; ok && at < text.size(); ++at) {
            // A character that is no digit still goes into the sum once; ok then stops the loop
            // and the sum is dropped.
            ok = std::isdigit(static_cast<unsigned char>(text[at]));
            magnitude = magnitude * 10 + (text[at] - '0');
        }
        if (ok) {
            *value = sign && text[0] == '-' ? -magnitude : magnitude;
            ok = *value >= low && *value <= high;
        }
        if (!ok) return fail("bad number " + shown(text));
        return true;
    }

    bool coordinates(int64_t* x, int64_t* y) {
        // Any signed 16-bit value is taken, so points off the screen pass into the events
        // unchanged.
        return need(2, "X and Y") && number(0, -32768, 32767, x) && number(1, -32768, 32767, y);
    }

    bool button_arg(size_t index, int* button) {
        *button = 0;
        // A missing button means left. For a click this is index 2, after X and Y.
        if (args_.size() <= index) return true;
        const std::string& text = args_[index].text;
        if (text == "left") *button = 0;
        else if (text == "right") *button = 1;
        else if (text == "middle") *button = 2;
        else return fail("bad button " + shown(text) + " (left, right or middle)");
        return true;
    }

    bool add(ScriptActionKind kind, HostEvent event = {}, std::string path = {}) {
        // Every action is stamped with the clock as it stands. The clock only grows, so the
        // actions end up in time order, those of the same time in script order.
        script_->actions.push_back({clock_, kind, event, std::move(path), number_});
        return true;
    }

    bool add_event(HostEventType type, int x, int y, int button, int key) {
        ++events_;
        // Asked before the event is added, so the one that breaks a bound never enters the script.
        if (!within_bounds()) return false;
        HostEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        event.button = button;
        event.key = key;
        return add(ScriptActionKind::Event, event);
    }

    bool move() {
        int64_t x, y;
        if (!coordinates(&x, &y) || !done(2)) return false;
        return add_event(HostEventType::PointerMove, static_cast<int>(x), static_cast<int>(y), 0, 0);
    }

    bool button(bool down) {
        int which;
        if (!button_arg(0, &which) || !done(1)) return false;
        return add_event(down ? HostEventType::ButtonDown : HostEventType::ButtonUp, 0, 0, which, 0);
    }

    bool click() {
        int64_t x, y;
        int which;
        if (!coordinates(&x, &y) || !button_arg(2, &which) || !done(3)) return false;
        // The move and the press share one time, and their order in the list puts the pointer in
        // place before the button goes down.
        if (!add_event(HostEventType::PointerMove, static_cast<int>(x), static_cast<int>(y), 0, 0) ||
            !add_event(HostEventType::ButtonDown, 0, 0, which, 0))
            return false;
        clock_ += kClickHoldMs;
        if (!add_event(HostEventType::ButtonUp, 0, 0, which, 0)) return false;
        clock_ += kClickHoldMs;
        // The second pause comes after the last event's own check, so it needs this one to keep
        // the clock within a recording's bounds.
        return within_bounds();
    }

    // The PC code of each character of a quoted word.
    bool characters(const std::string& text, std::vector<int>* codes) {
        size_t at = 0;
        while (at < text.size()) {
            char32_t c;
            // next_utf8 moves `at` past the character it read, which is what ends this loop.
            if (!next_utf8(text, &at, &c)) return fail("the script is not valid UTF-8");
            const int code = unicode_to_cp437(c);
            if (code < 0) return fail("a character that code page 437 does not have");
            codes->push_back(code);
        }
        return true;
    }

    bool key() {
        if (!need(1, "the key") || !done(1)) return false;
        const Word& word = args_[0];
        if (word.quoted) {
            std::vector<int> codes;
            if (!characters(word.text, &codes)) return false;
            // Counts characters after decoding, not bytes, so an accented letter of two UTF-8
            // bytes is still one key. Empty quotes give no code and are refused here too.
            if (codes.size() != 1) return fail("bad key name " + shown(word.text) + " (one character goes in quotes)");
            return add_event(HostEventType::Key, 0, 0, 0, codes[0]);
        }
        // Names are tried before numbers, and 0 means no such name.
        if (const int code = key_code_of_name(word.text)) return add_event(HostEventType::Key, 0, 0, 0, code);
        // An unquoted word has at least one character, since split() starts one only on a
        // character that is not blank, so text[0] exists.
        if (std::isdigit(static_cast<unsigned char>(word.text[0]))) {
            int64_t code;
            if (!number(0, 1, 511, &code)) return false;
            // This code lies inside the range 1 to 511 allowed above, so it has to be refused by
            // itself.
            if (code == kExtendedKey) return fail("bad number '256' (not a key code)");
            return add_event(HostEventType::Key, 0, 0, 0, static_cast<int>(code));
        }
        if (word.text.size() == 1)
            return fail("bad key name " + shown(word.text) + " (a character goes in quotes: " + shown(word.text) + ")");
        return fail("bad key name " + shown(word.text));
    }

    bool type() {
        if (!need(1, "the text") || !done(1)) return false;
        // Checked before the characters are decoded: no character takes more
        // than four bytes.
        const std::string too_long = "the text is longer than " + std::to_string(kMaxTyped) + " characters";
        // That is 16384 bytes. Text within it may still hold too many characters, as 5000 ASCII
        // letters do, so the codes are counted again after decoding.
        if (args_[0].text.size() > 4 * kMaxTyped) return fail(too_long);
        std::vector<int> codes;
        if (!characters(args_[0].text, &codes)) return false;
        if (codes.size() > kMaxTyped) return fail(too_long);
        // The clock does not move between characters, so the keys of one `type` all carry the same
        // time and only their order tells them apart.
        for (const int code : codes)
            if (!add_event(HostEventType::Key, 0, 0, 0, code)) return false;
        return true;
    }

    bool wait() {
        int64_t ms;
        // The upper bound is for one wait, not for their sum, which clock_ keeps in 64 bits. In a
        // recording the sum is then held to the recording's own limit.
        if (!need(1, "MS") || !number(0, 0, std::numeric_limits<uint32_t>::max(), &ms) || !done(1)) return false;
        clock_ += static_cast<uint64_t>(ms);
        return within_bounds();
    }

    bool file(ScriptActionKind kind) {
        if (!need(1, "FILE") || !done(1)) return false;
        // need() is content with a word of no characters, which an empty pair of quotes gives.
        if (args_[0].text.empty()) return fail("missing argument: FILE");
        return add(kind, {}, args_[0].text);
    }

    // A reference and not a copy: the name must outlive the parser, as it does in parse_script.
    const std::string& name_;
    Script* script_;
    std::string* error_ = nullptr;
    int number_ = 0;
    std::vector<Word> args_;

    bool seen_command_ = false;
    bool seen_start_ = false, seen_table_ = false, seen_splash_ = false, seen_answers_ = false;
    // Events, not commands: a click counts three and a `type` one for each character.
    size_t events_ = 0;

public:
    uint64_t clock_ = 0;
    size_t text_size_ = 0;
};

}  // namespace

bool parse_script(const std::string& text, const std::string& name, Script* script, std::string* error) {
    *script = Script{};
    Parser parser(name, script);
    // Must be set before the first line is read, because recording_format compares it with the
    // limit.
    parser.text_size_ = text.size();
    size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a byte order mark
    int number = 1;
    // The second test lets an empty text through once, as one blank line. A newline at the very
    // end starts no further line.
    for (; at < text.size() || number == 1; ++number) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // Lines ending in CR LF would otherwise carry the CR into their last word, and "close"
        // would be unknown.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!parser.line(line, number, error)) return false;
        at = end + 1;
    }
    // The loop leaves number one past the last line read, so a header found incomplete at the end
    // is reported on that last line.
    if (!parser.finish(number - 1)) return false;
    // The clock and not the last event's time, so a wait at the end of the script still counts
    // towards its length.
    script->end_ms = parser.clock_;
    return true;
}

std::vector<HostEvent> script_events(const Script& script, uint32_t* end_ms) {
    std::vector<HostEvent> events;
    *end_ms = static_cast<uint32_t>(script.end_ms);
    for (const ScriptAction& action : script.actions) {
        // A quit cuts the timeline: the end moves back from the script's to this moment, and the
        // actions after it are dropped, even those of the same time.
        if (action.kind == ScriptActionKind::Quit) {
            *end_ms = static_cast<uint32_t>(action.at_ms);
            break;
        }
        if (action.kind != ScriptActionKind::Event) continue;
        HostEvent event = action.event;
        // The parser keeps the time in the action alone, so the event's copy gets it here. A
        // recording's clock is at most 14400000 ms, which fits in 32 bits.
        event.at_ms = static_cast<uint32_t>(action.at_ms);
        events.push_back(event);
    }
    return events;
}
