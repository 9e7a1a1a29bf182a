// runner_main.cpp: quibbex-script, which plays the whole game from a script
// with virtual time and writes what the screen and the state were.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "hosts/common/start_time.h"
#include "hosts/common/utf8_path.h"
#include "hosts/headless/headless_host.h"
#include "shell/game.h"

namespace {

const char kUsage[] =
    "usage: quibbex-script [options] SCRIPT        (SCRIPT is a file, or - for standard input)\n"
    "  --dir DIR          the run's current directory (QBX.SAV, VORTELAN.PCX)\n"
    "  --time WHEN        local time at start, YYYY-MM-DDTHH:MM:SS (default: now)\n"
    "  --shot FILE.png    when the run ends, write the screen as a PNG\n"
    "  --text FILE.txt    when the run ends, write the 80x25 text console as UTF-8\n"
    "  --dump FILE.json   when the run ends, write the game state as JSON\n"
    "  --no-mouse         the mouse reports no buttons\n"
    "  --no-graphics      no display can be opened\n"
    "  --no-memory        far allocation fails\n"
    "  --limit MS         end the run after MS of virtual time (default 3600000)\n"
    "Script: move X Y | down [left|right|middle] | up [BUTTON] | click X Y [BUTTON]\n"
    "        key 'c'|NAME|CODE | type \"TEXT\" | wait MS | shot FILE | text FILE | dump FILE | quit | close\n"
    "The run ends when the game ends (its own status), at quit (0), once the script\n"
    "is over and the game waits for input (0), or past the limit (3). A bad option\n"
    "or script gives 2 before the game starts; a file that cannot be written, 4.\n";

[[noreturn]] void usage_error(const std::string& message) {
    std::fprintf(stderr, "quibbex-script: %s (see quibbex-script --help)\n", message.c_str());
    std::exit(kStatusScriptError);
}

bool parse_limit(const std::string& text, uint64_t* ms) {
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *ms = std::stoull(text);
    return true;
}

// Output paths are taken from where the runner was started, not from --dir.
std::string resolve(const std::string& path, const std::filesystem::path& start_dir) {
    if (path.empty() || path_of_utf8(path).is_absolute()) return path;
    return utf8_of_path(start_dir / path_of_utf8(path));
}

std::filesystem::path current_dir() {
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : dir;
}

bool read_script(const std::string& name, std::string* text) {
    if (name == "-") {
        *text = std::string(std::istreambuf_iterator<char>(std::cin), {});
        return !std::cin.bad();
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    *text = bytes.str();
    return !file.bad();
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The same bytes on every system: no "\r" put before each "\n".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    HeadlessConfig config;
    std::string dir, script_name;
    bool have_script = false;

    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        std::string value;
        bool has_value = false;
        if (option.rfind("--", 0) == 0) {
            const size_t equals = option.find('=');
            if (equals != std::string::npos) {
                value = option.substr(equals + 1);
                option.erase(equals);
                has_value = true;
            }
        }
        auto take_value = [&]() -> std::string {
            if (has_value) return value;
            if (i + 1 >= argc) usage_error("option " + option + " needs a value");
            return argv[++i];
        };
        auto no_value = [&] {
            if (has_value) usage_error("option " + option + " takes no value");
        };

        if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (option == "--dir") {
            dir = take_value();
        } else if (option == "--time") {
            const std::string when = take_value();
            if (!parse_start_time(when.c_str(), &config.start_seconds))
                usage_error("bad --time '" + when + "' (YYYY-MM-DDTHH:MM:SS)");
            config.fixed_time = true;
        } else if (option == "--shot") {
            config.shot_path = take_value();
        } else if (option == "--text") {
            config.text_path = take_value();
        } else if (option == "--dump") {
            config.dump_path = take_value();
        } else if (option == "--limit") {
            const std::string ms = take_value();
            if (!parse_limit(ms, &config.limit_ms)) usage_error("bad --limit '" + ms + "' (milliseconds)");
        } else if (option == "--no-mouse") {
            no_value();
            config.mouse_buttons = 0;
        } else if (option == "--no-graphics") {
            no_value();
            config.display_ok = false;
        } else if (option == "--no-memory") {
            no_value();
            config.memory_ok = false;
        } else if (option == "-" || option[0] != '-') {
            if (have_script) usage_error("one script only, and '" + option + "' is a second");
            script_name = option;
            have_script = true;
        } else {
            usage_error("unknown option " + option);
        }
    }
    if (!have_script) usage_error("no script given");

    std::string text;
    if (!read_script(script_name, &text)) {
        std::fprintf(stderr, "quibbex-script: cannot read %s: %s\n", script_name.c_str(), std::strerror(errno));
        return kStatusScriptError;
    }
    std::string error;
    if (!parse_script(text, script_name, &config.script, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kStatusScriptError;
    }

    const std::filesystem::path start_dir = current_dir();
    config.shot_path = resolve(config.shot_path, start_dir);
    config.text_path = resolve(config.text_path, start_dir);
    config.dump_path = resolve(config.dump_path, start_dir);
    for (ScriptAction& action : config.script.actions) action.path = resolve(action.path, start_dir);

    std::error_code entered;
    if (!dir.empty()) std::filesystem::current_path(path_of_utf8(dir), entered);
    if (entered) {
        std::fprintf(stderr, "quibbex-script: cannot enter %s: %s\n", dir.c_str(), entered.message().c_str());
        return kStatusScriptError;
    }
    if (!config.fixed_time) config.start_seconds = static_cast<int64_t>(std::time(nullptr));

    // The game's output may be cut off by a kill; nothing of ours is buffered.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    headless_start(std::move(config));
    headless_finish(game_main());
}
