// runner.cpp: starts quibbex-script in a fresh folder and reads back its files.
#include "support/runner.h"

#include "support/file_bytes.h"

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#ifndef QBX_SCRIPT_PATH
#error "QBX_SCRIPT_PATH must name the quibbex-script binary"
#endif

namespace fs = std::filesystem;

// The bounds test comes before any indexing, so a Picture without pixels answers 255 everywhere.
uint8_t Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 255;
    return pixels[static_cast<size_t>(y) * width + x];
}

std::array<uint8_t, 3> Picture::rgb(int x, int y) const {
    const uint8_t index = at(x, y);
    // A palette may hold fewer than 256 colours; an index beyond its end gives black.
    if (index >= palette.size()) return {0, 0, 0};
    return palette[index];
}

int Picture::count(int left, int top, int right, int bottom, uint8_t index) const {
    int n = 0;
    // Both corners belong to the rectangle: 0, 0 to 9, 9 looks at 100 pixels. Places off the
    // picture read as 255 and so count only when that index is asked for.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) n += at(x, y) == index;
    return n;
}

std::string read_file(const std::string& path) { return read_file_bytes(path); }

namespace {

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in error as well, so this one test covers opening and
    // writing.
    if (!file) throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        // A newline at the very end adds no empty line, but one in the middle does: "a\n\nb\n"
        // gives "a", "" and "b". Without a last newline, `at` lands past the size and the loop
        // ends.
        at = end + 1;
    }
    return lines;
}

nlohmann::json parse_json(const std::string& path) {
    const std::string text = read_file(path);
    // No text gives null, while broken JSON gives a discarded value; neither throws, so a test can
    // still look at the rest of the result.
    if (text.empty()) return nullptr;
    return nlohmann::json::parse(text, nullptr, false);  // discarded on a parse error
}

// QBX_SCRIPT in the environment names another runner to test, such as the
// Windows build's, and QBX_SCRIPT_LAUNCHER the program that starts it (wine).
std::string script_program() {
    // A variable that is set but empty counts as not set.
    const char* other = std::getenv("QBX_SCRIPT");
    return other && *other ? other : QBX_SCRIPT_PATH;
}

// Only the presence of the variable counts: an empty value or 0 keeps the folders too.
bool keeping_runs() { return std::getenv("QBX_KEEP_RUNS") != nullptr; }

// A kept run's folder is named by the test that made it and the run's number
// in that test, so that a failure's runs are found by name.
std::string kept_label() {
    // These outlive the call to number the runs: the count goes up while the test's name stays the
    // same and starts again at 1 when it changes.
    static std::string last_test;
    static int runs = 0;
    // The symbol is weak, so its address is null in a program that does not define it and must be
    // tested before the call.
    const char* test = qbx_current_test_name ? qbx_current_test_name() : nullptr;
    const std::string name = test && *test ? test : "run";
    runs = name == last_test ? runs + 1 : 1;
    last_test = name;
    std::string label;
    // A slash in a test's name would split the path, so "A/B.C/0" becomes "A_B.C_0".
    for (const char c : name)
        label += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ? c : '_';
    return label + "-" + std::to_string(runs) + "-";
}

std::string make_root() {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp wants the six X's at the very end, so the label goes before them.
    std::string pattern =
        std::string(base && *base ? base : "/tmp") + "/qbx-run-" + (keeping_runs() ? kept_label() : "") + "XXXXXX";
    // The X's are replaced in place, so `pattern` then holds the real name of the new folder.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder: " + std::string(std::strerror(errno)));
    return pattern;
}

// The game's folder as it is before the run, copied: its files, folders and
// links (as links, never followed); nothing else.
void copy_folder(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_directory(to, error);
    // A folder is visited before what it holds, so its copy is there when its files arrive.
    // Failing to open or advance the walk ends it; failing to copy one entry goes to `ignored` and
    // the walk goes on.
    for (fs::recursive_directory_iterator entry(from, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path target = to / fs::relative(entry->path(), from, error);
        const fs::file_status status = entry->symlink_status(error);
        std::error_code ignored;
        if (fs::is_symlink(status)) fs::copy_symlink(entry->path(), target, ignored);
        else if (fs::is_directory(status)) fs::create_directory(target, ignored);
        else if (fs::is_regular_file(status)) fs::copy_file(entry->path(), target, ignored);
    }
}

std::string quoted(const std::string& word) {
    std::string text = "'";
    // Nothing can be escaped inside single quotes in sh, so a quote closes the word, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// ROOT/replay: the run again, in ROOT/again/, from a copy of the game's
// folder as it was at the start (game-start/) and of the run's other files,
// with the same program and options.
void write_replay(const std::string& root, std::vector<std::string> args, size_t dir_at, bool on_stdin) {
    args[dir_at] = "game";
    std::string command;
    for (const std::string& arg : args) command += (command.empty() ? "" : " ") + quoted(arg);
    const char* test = qbx_current_test_name ? qbx_current_test_name() : nullptr;
    // The loop's second pattern picks up dot files without "." and "..", and the -e test drops a
    // pattern that matched nothing. The command runs inside again/, so relative names such as
    // script.qbx and shot.png mean the copies there. With exec, the replay's exit status is the
    // program's own.
    const std::string script =
        "#!/bin/sh\n"
        "# " + std::string(test && *test ? test : "A run") +
        ": the run again, in again/, from the game's folder as it was at the start.\n"
        "cd \"$(dirname \"$0\")\" || exit 1\n"
        "rm -rf again && mkdir again || exit 1\n"
        "for f in * .[!.]*; do\n"
        "  case $f in again | game | game-start) ;; *) [ -e \"$f\" ] && cp -a \"$f\" again/ ;; esac\n"
        "done\n"
        "cp -a game-start again/game && cd again || exit 1\n"
        "exec " + command + (on_stdin ? " < script.qbx" : " < /dev/null") + "\n";
    write_file(root + "/replay", script);
    // A file made by ofstream has no execute permission.
    chmod((root + "/replay").c_str(), 0755);
}

// Runs the binary in `root` and returns its status, -1 when killed.
int run_process(const std::vector<std::string>& args, const std::string& root, const std::string& stdin_path,
                int timeout_seconds, const std::map<std::string, std::string>& environment) {
    // The pointers lead into the strings of `args`, which must stay unchanged until execve; the
    // null ends the list.
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Made before the fork: the child only calls what is safe after one.
    std::vector<std::string> settings;
    // An inherited setting that `environment` also names is left out, so the child sees one value
    // for it: with TZ given, the old "TZ=..." is dropped and the new one added below.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string setting = *entry;
        if (environment.count(setting.substr(0, setting.find('='))) == 0) settings.push_back(setting);
    }
    for (const auto& [name, value] : environment) settings.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (const std::string& setting : settings) envp.push_back(const_cast<char*>(setting.c_str()));
    envp.push_back(nullptr);
    const std::string out_path = root + "/stdout.txt", err_path = root + "/stderr.txt";

    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        const int in = open(stdin_path.c_str(), O_RDONLY);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The folder changes only after the three opens, so their paths are resolved from the
        // parent's folder. _exit leaves at once, without running the parent's exit handlers or
        // flushing its copied buffers.
        if (in < 0 || out < 0 || err < 0 || chdir(root.c_str()) != 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // execve does not search PATH, so args[0], be it the runner or a launcher, must be a path;
        // a relative one is taken from `root`. It returns only on failure, and then the status is
        // 127.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    int status = 0;
    while (true) {
        // WNOHANG returns at once while the child still runs, which lets the loop watch the
        // deadline between short sleeps.
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            // After the kill, a blocking wait collects the child, so no zombie is left behind.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // A child ended by a signal has no exit status and gives -1, the same as a timeout.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

namespace {

// A reading position in bytes that belong to the caller, who must keep them alive while libpng
// reads.
struct PngSource {
    const std::string* bytes;
    size_t at;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // png_error does not return but jumps back to the setjmp in decode, so the copy below never
    // reads past the end.
    if (source->at + length > source->bytes->size()) png_error(png, "truncated");
    std::memcpy(out, source->bytes->data() + source->at, length);
    source->at += length;
}

// Apart from its caller because of libpng's longjmp: nothing here that
// needs destroying is changed after the setjmp.
bool decode(const std::string& bytes, Picture* picture) {
    PngSource source{&bytes, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp gives 0 when first passed. A later png_error comes back here with another value, and
    // the same branch frees the structures and reports failure.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, read_from_memory);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) png_error(png, "not a paletted picture");
    // Without this, a picture of 4 bits a pixel would put two indices in each byte, and `pixels`
    // could not be indexed by x.
    png_set_packing(png);  // one index a byte
    // Makes the packing count for the row size, so that each row read below fills `width` bytes.
    png_read_update_info(png, info);
    picture->width = static_cast<int>(png_get_image_width(png, info));
    picture->height = static_cast<int>(png_get_image_height(png, info));
    picture->pixels.resize(static_cast<size_t>(picture->width) * picture->height);
    for (int y = 0; y < picture->height; ++y)
        png_read_row(png, picture->pixels.data() + static_cast<size_t>(y) * picture->width, nullptr);
    png_colorp colours = nullptr;
    int colour_count = 0;
    // The colours belong to libpng's structures, so they are copied before those are destroyed.
    png_get_PLTE(png, info, &colours, &colour_count);
    for (int i = 0; i < colour_count; ++i)
        picture->palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

Picture read_picture(const std::string& path) {
    const std::string bytes = read_file(path);
    Picture picture;
    // A failed decode may have filled part of `picture`, so an empty one is returned in its place.
    if (bytes.empty() || !decode(bytes, &picture)) return Picture{};
    return picture;
}

std::string ScriptResult::text_at(int column, int row, int count) const {
    if (row < 1 || row > static_cast<int>(text.size()) || column < 1) return "";
    const std::string& line = text[row - 1];
    // Columns are characters; a character of UTF-8 is its lead byte and the
    // continuation bytes after it.
    size_t at = 0;
    // Each pass steps over one lead byte and then its continuation bytes (binary 10xxxxxx). In
    // "aéb", column 3 skips one byte and then two, and so starts at byte 3, the "b". A column past
    // the end leaves `at` at the line's size, which gives "".
    for (int skipped = 1; skipped < column && at < line.size(); ++skipped)
        do ++at;
        while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80);
    size_t end = at;
    for (int taken = 0; taken < count && end < line.size(); ++taken)
        do ++end;
        while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80);
    return line.substr(at, end - at);
}

Picture ScriptResult::picture(const std::string& name) const { return read_picture(root + "/" + name); }
nlohmann::json ScriptResult::json(const std::string& name) const { return parse_json(root + "/" + name); }
std::vector<std::string> ScriptResult::lines(const std::string& name) const {
    return split_lines(read_file(root + "/" + name));
}
// Taken from `dir`, not `root`: the two lie apart when the run went on in an earlier result's
// folder.
std::string ScriptResult::game_file(const std::string& name) const { return read_file(dir + "/" + name); }
bool ScriptResult::game_file_exists(const std::string& name) const { return fs::exists(dir + "/" + name); }

ScriptResult run_script(const ScriptRun& run) {
    ScriptResult result;
    result.root = make_root();
    // The folder goes when the last copy of the result does, unless asked to stay.
    const std::string root = result.root;
    // The deleter runs even though the pointer is null, once the last copy is gone. It holds its
    // own copy of the path, and being set this early it also clears the folder when a later step
    // throws.
    result.keep = std::shared_ptr<void>(nullptr, [root](void*) {
        if (!keeping_runs()) {
            std::error_code ignored;
            fs::remove_all(root, ignored);
        }
    });

    result.dir = run.dir.empty() ? result.root + "/game" : run.dir;
    if (run.dir.empty()) fs::create_directory(result.dir);
    // In a folder taken over from an earlier run, a file of the same name is replaced and the
    // others stay.
    for (const auto& [name, bytes] : run.files) write_file(result.dir + "/" + name, bytes);
    write_file(result.root + "/script.qbx", run.script);

    result.script_name = run.on_stdin ? "-" : "script.qbx";
    std::vector<std::string> args = {script_program()};
    if (run.outputs)
        args.insert(args.end(),
                    {"--dir", result.dir, "--shot", "shot.png", "--text", "text.txt", "--dump", "dump.json"});
    // The launcher goes in front, so the runner's path becomes its first argument.
    if (const char* launcher = std::getenv("QBX_SCRIPT_LAUNCHER"); launcher && *launcher)
        args.insert(args.begin(), launcher);
    args.insert(args.end(), run.options.begin(), run.options.end());
    // The verb stands right before the script's name because it takes that name as its value:
    // "--verify script.qbx".
    if (!run.verb.empty()) args.push_back(run.verb);
    args.push_back(result.script_name);

    if (keeping_runs()) {
        // Copied before the process starts, since the run may change the game's files.
        copy_folder(result.dir, result.root + "/game-start");
        const size_t dir_at = static_cast<size_t>(std::find(args.begin(), args.end(), "--dir") - args.begin()) + 1;
        write_replay(result.root, args, dir_at, run.on_stdin);
    }
    result.status = run_process(args, result.root, run.on_stdin ? result.root + "/script.qbx" : "/dev/null",
                                run.timeout_seconds, run.environment);
    // Read only once the process has ended, whatever its status, so a run that failed or was
    // killed still shows what it managed to write.
    result.out = read_file(result.root + "/stdout.txt");
    result.err = read_file(result.root + "/stderr.txt");
    result.shot = read_picture(result.root + "/shot.png");
    result.text = split_lines(read_file(result.root + "/text.txt"));
    result.dump = parse_json(result.root + "/dump.json");
    return result;
}
