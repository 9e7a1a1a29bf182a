// soak.cpp: random play over every screen of the real game, through the
// runner, from a seed. Each run starts from a valid, damaged or missing
// QBX.SAV (and sometimes a splash picture), plays a generated script of
// clicks, holds, drags, pointer moves and keys, and is checked as it goes:
// it ends within a real-time bound, with status 0 or the limit's (3), and
// QBX.SAV, read again and again while the game runs, is always the old file
// or a whole valid table. Some runs solve Slide 5 first, so the name entry
// and the save are played too.
//
//   qbx_soak [--runs N] [--seed S]          play N runs (default 40, seed 1)
//   qbx_soak --write-scripts DIR [--runs N]  only write N scripts (fuzz seeds)
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/runner.h"
#include "support/slide5_game.h"
#include "support/slide5_solver.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Plays seeded random scripts against the game and checks the save file during and after each run.
// make_run turns a seed into a Run, the starting files and a script written by Generator; soak
// puts the files in a fresh folder, plays the script while a watcher thread samples QBX.SAV, then
// judges the exit status, the final table and leftover files. Failures are collected in Totals and
// printed at the end, so one bad seed does not stop the others. With --write-scripts the same
// generator only writes script files.
constexpr int kRealTimeBoundSeconds = 60;
constexpr const char* kLimitMs = "1800000";  // half an hour of play at most

// Where the generator believes the game to be. It is a guess used to aim clicks and is not read
// back from the game.
enum class Screen { menu, help, slide5, equal6, pad, calculator, tri7, given_up, name_entry, ended };
// Indexed by the enumerator's value, so the order must match Screen exactly.
const char* const kScreenNames[] = {"menu", "help", "slide5", "equal6", "pad", "calculator",
                                    "tri7", "given up", "name entry", "ended"};

// screens counts what the generator expected, while games_seen holds what the game itself reported
// in its dumps. Comparing the two shows whether the guesses reach the real screens.
struct Totals {
    long runs = 0, events = 0, saves = 0, limit_ends = 0;
    std::map<std::string, long> screens;  // entries into each screen
    std::set<int> games_seen;             // Game in the dumps
    std::vector<std::string> failures;
};

// Every choice draws from one random stream, so a seed repeats its whole run with the same
// standard library. Adding, removing or reordering a draw changes everything generated after it,
// and old failing seeds then no longer lead to the same script.
class Generator {
public:
    explicit Generator(uint32_t seed) : random_(seed) {}

    // Both ends are included, and low must not be above high.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    // A whole table that loads: random names (some of all 13 bytes) and
    // times, the checksum right.
    std::string valid_table() {
        // The table is 458 bytes: a mark of 4 at the front and the checksum in the last 4, from
        // offset 454.
        std::string file(458, '\0');
        file.replace(0, 4, std::string("Q&X\x02", 4));
        int32_t sum = 0;
        for (int place = 1; place <= 10; ++place)
            for (int column = 1; column <= 3; ++column) {
                // Times may be negative and are stored low byte first: 9999 is 0x270F, written as
                // 0F 27.
                const int16_t time = chance(30) ? 9999 : static_cast<int16_t>(pick(-5, 12000));
                file[sav_time_offset(place, column)] = static_cast<char>(time & 0xFF);
                file[sav_time_offset(place, column) + 1] = static_cast<char>(time >> 8);
                // Ten places are written but only the first eight count in the checksum, as in
                // valid_table_file. The largest sum is 24 times 12000, or 288000, far inside an
                // int32_t.
                if (place <= 8) sum += time;
                // A name of 13 bytes fills its field and leaves no closing zero; shorter ones are
                // padded with zeros. The characters start at 1, so no zero falls inside a name.
                const int length = chance(10) ? 13 : pick(0, 12);
                for (int i = 0; i < 13; ++i)
                    file[sav_name_offset(place, column) + i] = i < length ? static_cast<char>(pick(1, 255)) : 0;
            }
        // Low byte first again: a sum of 288000, 0x00046500, becomes 00 65 04 00.
        for (int i = 0; i < 4; ++i) file[454 + i] = static_cast<char>(sum >> (8 * i));
        return file;
    }

    // The result is not certain to be invalid: a changed byte may fall in a name or in places 9
    // and 10, outside the checksum, and a redrawn version byte may come out the same. The checks
    // in soak allow for this, since they accept either the old bytes or a valid table.
    std::string damaged(std::string file) {
        switch (pick(0, 5)) {
        case 0: file.resize(pick(0, 457)); break;
        case 1: file[pick(0, 457)] ^= static_cast<char>(pick(1, 255)); break;
        case 2: file[3] = static_cast<char>(pick(0, 255)); break;
        case 3: file += std::string(pick(1, 100), 'x'); break;  // still valid: the tail is ignored
        // Flipping the lowest bit moves one time by 1, and the places stop at 8 because later ones
        // are not summed. The checksum is therefore wrong every time.
        case 4: file[sav_time_offset(pick(1, 8), pick(1, 3))] ^= 1; break;
        default:
            for (char& c : file) c = static_cast<char>(pick(0, 255));
        }
        return file;
    }

    // The script of one run; `screens` gets each screen as it is entered.
    std::string script(const std::string& start, Screen from, std::vector<Screen>* screens, long* events) {
        std::string out = start;
        Screen screen = from, before_help = from;
        const int steps = pick(20, 120);
        for (int step = 0; step < steps && screen != Screen::ended; ++step) {
            // act appends its commands and returns the expected screen. Only a change is recorded,
            // and the loop stops early once the guess is that the game has ended.
            const Screen next = act(screen, &out, events);
            if (next != screen) {
                if (next == Screen::help) before_help = screen;
                screens->push_back(next);
                screen = next == Screen::help && screen == Screen::help ? before_help : next;
            }
            if (screen == Screen::help && next != Screen::help) screen = before_help;
            // The names run d0, d1 and so on without gaps, because soak reads them back by
            // counting up to dumps().
            if (chance(5)) out += "dump d" + std::to_string(dumps_++) + ".json\n";
        }
        return out;
    }

    int dumps() const { return dumps_; }

private:
    // Counts one input event per command. Waits, dumps and the commands in a script's given start
    // are left out of the count.
    void line(std::string* out, long* events, const std::string& command) {
        *out += command + "\n";
        ++*events;
    }
    void wait(std::string* out, int low, int high) { *out += "wait " + std::to_string(pick(low, high)) + "\n"; }
    void press(std::string* out, long* events, int x, int y) {
        line(out, events, "move " + std::to_string(x) + " " + std::to_string(y));
        wait(out, 0, 40);
        // Gives the left button in 80 of 100 presses, and the right and middle ones in about 10
        // each. The release below names the same button.
        const char* button = chance(80) ? "" : chance(50) ? " right" : " middle";
        line(out, events, std::string("down") + button);
        wait(out, 1, chance(10) ? 1500 : 120);  // now and then a long hold
        line(out, events, std::string("up") + button);
        wait(out, 0, 400);
    }
    void drag(std::string* out, long* events) {
        line(out, events, "move " + std::to_string(pick(0, 639)) + " " + std::to_string(pick(0, 349)));
        line(out, events, "down");
        for (int i = pick(1, 8); i > 0; --i) {
            wait(out, 1, 80);
            // The pointer may go up to about 20 pixels beyond the 640x350 screen, so drags that
            // leave the picture are played too. The button goes down inside it.
            line(out, events, "move " + std::to_string(pick(-20, 660)) + " " + std::to_string(pick(-20, 370)));
        }
        line(out, events, "up");
        wait(out, 0, 300);
    }
    void random_key(std::string* out, long* events) {
        static const char* const kKeys[] = {"Enter", "Esc", "Backspace", "Tab", "Delete", "Up", "Left",
                                            "F1",    "' '", "'c'",       "'h'", "'7'",    "'0'", "'x'"};
        // The upper bound is the last index of kKeys, so the two must be changed together.
        if (chance(70)) line(out, events, std::string("key ") + kKeys[pick(0, 13)]);
        else {
            const int code = pick(1, 511);
            line(out, events, "key " + std::to_string(code == 256 ? 13 : code));  // 256 is no key code
        }
        wait(out, 0, 200);
    }
    // Something a player might do on this screen, and where it probably leads.
    Screen act(Screen screen, std::string* out, long* events) {
        // Of 100 rolls, 8 drag, 8 send a random key, 6 press anywhere, 2 wait long and 76 go on to
        // the screen's own actions. The first four kinds keep the guess even though they may move
        // the real game elsewhere. The guess can therefore drift, which costs only aim, since no
        // check depends on it.
        const int roll = pick(1, 100);
        if (roll <= 8) {
            drag(out, events);
            return screen;
        }
        if (roll <= 16) {
            random_key(out, events);
            return screen;
        }
        if (roll <= 22) {
            press(out, events, pick(0, 639), pick(0, 349));
            return screen;
        }
        if (roll <= 24) {
            wait(out, 1000, 6000);
            return screen;
        }
        switch (screen) {
        case Screen::menu: {
            // Each point in kMenu goes with the screen at the same index in kTo.
            static const int kMenu[][2] = {{160, 132}, {320, 132}, {480, 132}, {455, 333}, {575, 333}};
            static const Screen kTo[] = {Screen::slide5, Screen::equal6, Screen::tri7, Screen::help, Screen::ended};
            // The entry that ends the game is drawn only 2 times in 100, because it also ends the
            // script.
            const int choice = chance(2) ? 4 : pick(0, 3);
            press(out, events, kMenu[choice][0], kMenu[choice][1]);
            if (choice < 3) wait(out, 300, 600);
            return kTo[choice];
        }
        case Screen::help:
            press(out, events, pick(0, 639), pick(0, 349));
            return chance(50) ? Screen::help : Screen::menu;  // a page of two screens needs two
        case Screen::slide5: {
            if (chance(75)) {
                int x, y;
                slide5_arrow_at(pick(30, 49), &x, &y);
                press(out, events, x, y);
                return screen;
            }
            return game_buttons(screen, out, events);
        }
        case Screen::equal6:
            if (chance(40)) {
                // Presses one of nine points, with x at 85, 195 or 305 and y at 40, 100 or 160.
                press(out, events, 85 + 110 * pick(0, 2), 40 + 60 * pick(0, 2));
                return Screen::pad;
            }
            if (chance(20)) {
                press(out, events, 310, 335);
                return Screen::calculator;
            }
            return game_buttons(screen, out, events);
        case Screen::pad:
            if (chance(60)) {
                line(out, events, "key '" + std::to_string(pick(0, 9)) + "'");
                wait(out, 0, 150);
                return screen;
            }
            if (chance(50)) {
                press(out, events, pick(480, 600), pick(30, 180));  // the pad's keys
                return screen;
            }
            // Enter comes in 70 of 100 cases, Esc and Delete in 15 each; all three are taken to
            // close the pad.
            line(out, events, chance(70) ? "key Enter" : chance(50) ? "key Esc" : "key Delete");
            wait(out, 100, 500);
            return Screen::equal6;
        case Screen::calculator:
            if (chance(85)) {
                // This area also contains the OFF point used below, so a random press can close
                // the calculator while the guess stays on it.
                press(out, events, pick(460, 620), pick(56, 200));
                return screen;
            }
            press(out, events, 475, 66);  // OFF
            return Screen::equal6;
        case Screen::tri7:
            if (chance(75)) {
                press(out, events, pick(120, 520), pick(20, 320));
                return screen;
            }
            return game_buttons(screen, out, events);
        case Screen::given_up:
            wait(out, 2000, 40000);  // the give-up animations take their time
            press(out, events, 320, 175);
            return Screen::menu;
        default:
                return screen;
        }
    }
    // Draws Help in 5 of 10 cases, Check in 4 and Quit in 1, so a game is usually played for a
    // while before it is given up.
    Screen game_buttons(Screen screen, std::string* out, long* events) {
        const int choice = pick(0, 9);
        if (choice <= 4) {  // Help
            press(out, events, 410, 335);
            return Screen::help;
        }
        if (choice <= 8) {  // Check: a wrong board says so and waits, or nothing
            press(out, events, 500, 335);
            wait(out, 0, 2500);
            return screen;
        }
        press(out, events, 590, 335);  // Quit: the solution, then a click
        return Screen::given_up;
    }

    std::mt19937 random_;
    int dumps_ = 0;
};

// The size is tested first, so the offsets below stay inside the string. The test is exact: a good
// table with extra bytes behind it fails here and passes in soak only as the unchanged old file.
bool valid_table_file(const std::string& bytes) {
    if (bytes.size() != 458 || bytes.compare(0, 4, std::string("Q&X\x02", 4)) != 0) return false;
    int32_t sum = 0;
    for (int place = 1; place <= 8; ++place)
        for (int column = 1; column <= 3; ++column) sum += sav_time(bytes, place, column);
    return sum == le32(bytes, 454);
}

// The solved Slide 5 script is made under these options, so each run that replays it has to be
// started with the same ones.
const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

// files maps a name to the bytes put in the run's folder before the game starts. screens and
// events come from the generator, not from the game.
struct Run {
    std::string script;
    std::map<std::string, std::string> files;
    std::vector<Screen> screens;
    long events = 0;
    int dumps = 0;
};

// An empty solved script skips its chance draw as well, which shifts the random stream. The same
// seed therefore gives one script in a soak and another from write_scripts.
Run make_run(uint32_t seed, const std::string& solved) {
    Generator g(seed);
    Run run;
    // 0 leaves the table out, 1 gives a valid one and 2 a damaged one, each in about a third of
    // the runs.
    const int table = g.pick(0, 2);
    if (table == 1) run.files["QBX.SAV"] = g.valid_table();
    if (table == 2) run.files["QBX.SAV"] = g.damaged(g.valid_table());
    if (g.chance(20)) run.files[g.chance(50) ? "VORTELAN.PCX" : "vortelan.pcx"] = read_file(QBX_SPLASH_PICTURE);
    if (!solved.empty() && g.chance(30)) {
        // Solve Slide 5, then a name typed with erasing, and play on.
        std::string start = solved + "wait 2500\n";
        // Up to 16 keys are typed, more than the 13 bytes a name can hold, so typing past the end
        // is tried too.
        for (int i = g.pick(0, 16); i > 0; --i)
            start += g.chance(80) ? "key " + std::to_string(g.pick(32, 122)) + "\n" : "key Backspace\n";
        start += g.chance(80) ? "key Enter\nwait 500\n" : "key Esc\nwait 500\n";
        // Entered by hand because the given start visits these screens before the generator begins
        // its own steps at the menu.
        run.screens = {Screen::slide5, Screen::name_entry, Screen::menu};
        run.script = g.script(start, Screen::menu, &run.screens, &run.events);
    } else {
        run.screens = {Screen::menu};
        run.script = g.script("wait " + std::to_string(g.pick(0, 4000)) + "\n", Screen::menu, &run.screens, &run.events);
    }
    run.dumps = g.dumps();
    return run;
}

// Reads QBX.SAV again and again while the game runs.
void watch(const fs::path& file, const std::string& old, bool had_old, const std::atomic<bool>& done,
           std::string* fault) {
    // Stops at the first fault, so the message tells of the earliest one seen.
    while (!done && fault->empty()) {
        // The file is opened anew in each round, so one that has been replaced under the same name
        // is noticed. With no old table, a missing file is no fault.
        std::ifstream in(file, std::ios::binary);
        if (in) {
            const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!(had_old && now == old) && !valid_table_file(now))
                *fault = "QBX.SAV was seen neither old nor valid (" + std::to_string(now.size()) + " bytes)";
        } else if (had_old) {
            *fault = "QBX.SAV was seen missing";
        }
        // This is sampling: a bad state that lasts less than the gap between two reads can be
        // missed, so a longer pause would weaken the check.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void soak(uint32_t first_seed, int runs) {
    Totals totals;
    const std::string solved = slide5_solved_script(kWhen);
    // The soak still goes on without a solution; it then plays no solved starts and ends with a
    // failure.
    if (solved.empty()) totals.failures.push_back("cannot solve the dealt Slide 5 board");
    for (int n = 0; n < runs; ++n) {
        // A failure names its own seed, so --runs 1 with that --seed repeats just that run.
        const uint32_t seed = first_seed + static_cast<uint32_t>(n);
        Run run = make_run(seed, solved);
        const TempDir folder("qbx-soak");
        const fs::path& dir = folder.path();
        // Each temporary stream closes at the end of its statement, so the files are whole before
        // the watcher or the game opens them.
        for (const auto& [name, bytes] : run.files) std::ofstream(dir / name, std::ios::binary) << bytes;
        const auto old = run.files.find("QBX.SAV");
        const bool had_old = old != run.files.end();

        std::atomic<bool> done{false};
        std::string watch_fault;
        // The thread gets its own copies of the path and the old bytes, but refers to done and
        // watch_fault, which must stay alive until the join.
        std::thread watcher(watch, dir / "QBX.SAV", had_old ? old->second : "", had_old, std::cref(done),
                            &watch_fault);
        ScriptRun script_run{run.script, kWhen};
        script_run.options.insert(script_run.options.end(), {"--limit", kLimitMs});
        script_run.dir = dir.string();
        script_run.timeout_seconds = kRealTimeBoundSeconds;
        const ScriptResult r = run_script(script_run);
        // Set only after the game has ended, so the watcher covers the whole run. The join must
        // come before watch_fault is read, because no lock guards that string.
        done = true;
        watcher.join();

        const auto fail = [&](const std::string& what) {
            totals.failures.push_back("seed " + std::to_string(seed) + ": " + what);
        };
        // Status 0 is a normal end and 3 the play limit; both pass, and the limit is only counted.
        if (r.status == -1) fail("no end within " + std::to_string(kRealTimeBoundSeconds) + " s, or killed");
        else if (r.status != 0 && r.status != 3) fail("status " + std::to_string(r.status) + ": " + r.err);
        if (r.status == 3) ++totals.limit_ends;
        if (!watch_fault.empty()) fail(watch_fault);
        const std::string after = r.game_file("QBX.SAV");
        // Unchanged means the same bytes as before, or still no file when there was none. A
        // damaged table that the game left alone therefore passes, while a changed one must be
        // valid.
        const bool unchanged = had_old ? r.game_file_exists("QBX.SAV") && after == old->second
                                       : !r.game_file_exists("QBX.SAV");
        if (!unchanged && !valid_table_file(after)) fail("QBX.SAV at the end is neither old nor valid");
        // Counts files that differ from the start, so a save that wrote identical bytes does not
        // show.
        if (!unchanged) ++totals.saves;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("QBX.SAV.new", 0) == 0) fail("a save left its file behind");

        for (int d = 0; d < run.dumps; ++d) {
            const nlohmann::json dump = r.json("d" + std::to_string(d) + ".json");
            // contains is false for anything but an object with that key, so a dump without the
            // value adds nothing.
            if (dump.contains("Game")) totals.games_seen.insert(dump["Game"].get<int>());
        }
        if (r.dump.contains("Game")) totals.games_seen.insert(r.dump["Game"].get<int>());
        ++totals.runs;
        totals.events += run.events;
        // Counts each screen of the generated script, even those that come after the point where
        // the game ended.
        for (const Screen s : run.screens) ++totals.screens[kScreenNames[static_cast<int>(s)]];
    }

    std::printf("soak: %ld runs from seed %u, %ld input events, %ld saves, %ld ended at the limit\n", totals.runs,
                first_seed, totals.events, totals.saves, totals.limit_ends);
    std::printf("screens entered:");
    for (const auto& [name, count] : totals.screens) std::printf(" %s %ld,", name.c_str(), count);
    std::printf("\nGame values in the state dumps:");
    for (const int game : totals.games_seen) std::printf(" %d", game);
    std::printf("\n");
    for (const std::string& failure : totals.failures) std::printf("FAILED %s\n", failure.c_str());
    // Ends the process here with 1 if anything failed, so main needs no return value after calling
    // soak.
    std::exit(totals.failures.empty() ? 0 : 1);
}

// Writes soak-1.qbx, soak-2.qbx and so on from seeds 1 to count, whatever --seed says. Only the
// script is kept, not the starting table or picture of that run, and the folder must already
// exist.
void write_scripts(const std::string& dir, int count) {
    for (int n = 0; n < count; ++n) {
        const Run run = make_run(static_cast<uint32_t>(n + 1), "");
        std::ofstream(dir + "/soak-" + std::to_string(n + 1) + ".qbx") << run.script;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 40;
    uint32_t seed = 1;
    std::string scripts_dir;
    // Options come in pairs of name and value, hence the step of two.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs") runs = std::atoi(argv[i + 1]);
        else if (option == "--seed") seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (option == "--write-scripts") scripts_dir = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: qbx_soak [--runs N] [--seed S] [--write-scripts DIR]\n");
            return 2;
        }
    }
    if (!scripts_dir.empty()) {
        write_scripts(scripts_dir, runs);
        return 0;
    }
    soak(seed, runs);
}
