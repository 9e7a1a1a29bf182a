// xsession.cpp: Xvfb, the game's process, and input through xdotool.
#include "xsession.h"

#include "support/file_bytes.h"

#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool, Status) would break its headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

// Gives tests a private X server and game processes to drive on it. A gtest environment starts
// Xvfb before the first test and stops it after the last; the connection, the display name and the
// server's pid are shared by every Game. A Game's constructor spawns the program with its trace
// sent to a file, the window queries find it by process id, and input goes out through xdotool
// processes at coordinates worked out by root_point. Waiting is done by polling with eventually,
// and wait_ready should succeed before input is sent.
extern char** environ;

namespace {

// start_server sets these three together. stop_server resets the pid and the connection, while the
// name keeps the last display until the next start.
pid_t server_pid = -1;
std::string display_name;
Display* x = nullptr;

// Starts Xvfb on a display of its own choosing, and keeps a connection.
void start_server() {
    // Xvfb inherits the write end under the same descriptor number, since pipe() sets no
    // close-on-exec flag, and writes its chosen display number there.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24",
                                     "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change from here until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ASSERT_EQ(posix_spawnp(&server_pid, "Xvfb", &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before the read loop: with it open, a server that
    // dies early would never produce end of file and the loop would block forever.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display_name = ":" + number;
    x = XOpenDisplay(display_name.c_str());
    ASSERT_NE(x, nullptr) << "cannot reach Xvfb at " << display_name;
}

// A server that was killed leaves its lock and socket behind; they are
// removed when they are still the ones of this test's server.
void remove_stale_lock(pid_t pid, const std::string& number) {
    const std::string lock = "/tmp/.X" + number + "-lock";
    std::ifstream file(lock);
    long held = 0;
    // The lock holds its owner's pid as text. A missing lock, or one with another pid, means the
    // display number may belong to another server by now, so nothing is removed.
    if (!(file >> held) || held != pid) return;
    std::error_code ignored;
    std::filesystem::remove(lock, ignored);
    std::filesystem::remove("/tmp/.X11-unix/X" + number, ignored);
}

// The connection is closed first, because Xlib ends the whole process when it finds its server
// gone. The server is then reaped before its lock is looked at, so whatever still exists is a
// leftover and not a file in use. The pid test matters as well: kill with -1 would signal every
// process it may reach.
void stop_server(int signal) {
    if (x) XCloseDisplay(x);
    x = nullptr;
    if (server_pid > 0) {
        kill(server_pid, signal);
        waitpid(server_pid, nullptr, 0);
        remove_stale_lock(server_pid, display_name.substr(1));
    }
    server_pid = -1;
}

class XServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override { start_server(); }
    void TearDown() override { stop_server(SIGTERM); }
};

// The initializer runs before main, so the environment is registered before the tests start. gtest
// takes ownership of the object, which is why nothing here deletes it.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new XServerEnvironment);

Atom atom(const char* name) { return XInternAtom(x, name, False); }

// Returns 0 when the window has no such property, which matches no spawned game. Xlib hands back
// format 32 data as an array of unsigned long, even where long has 64 bits, hence the cast.
unsigned long pid_of(Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    unsigned long pid = 0;
    if (XGetWindowProperty(x, w, atom("_NET_WM_PID"), 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1)
        pid = *reinterpret_cast<unsigned long*>(data);
    if (data) XFree(data);
    return pid;
}

// The command goes through the shell, so callers must quote anything special in it. The DISPLAY
// prefix holds for this one command and leaves the test's own environment alone.
bool run_quietly(const std::string& command) {
    const std::string line = "DISPLAY=" + display_name + " " + command + " >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
}

}  // namespace

// This is a reference to the shared name, so a caller that keeps it sees the new display after
// kill_test_display.
const std::string& test_display() { return display_name; }

void kill_test_display() {
    // SIGKILL leaves the server no chance to clean up, so this is the path on which stop_server
    // finds a lock to remove.
    stop_server(SIGKILL);
    start_server();
}

// ready() is tried before the clock is looked at, so it runs at least once even with zero seconds.
// The deadline is checked only between calls: a slow ready() can overrun it.
bool eventually(const std::function<bool()>& ready, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool read_farewell_printed(int master, std::string* printed, double seconds) {
    // Each poll drains what has arrived and then searches the whole text so far, so a mark split
    // between two reads is still found. The zero select timeout keeps read from blocking, which
    // leaves the time limit to eventually.
    return eventually(
        [&] {
            char buffer[4096];
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(master, &ready);
            timeval none{0, 0};
            // The size is tested before each read, so the text can pass the limit by at most 4095
            // bytes.
            while (printed->size() < kTestFileLimit && select(master + 1, &ready, nullptr, nullptr, &none) > 0) {
                const ssize_t n = read(master, buffer, sizeof buffer);
                // End of file or an error ends only this drain; the text already collected is
                // still searched below.
                if (n <= 0) break;
                printed->append(buffer, static_cast<size_t>(n));
            }
            return printed->find("THANKS!") != std::string::npos && printed->find("\xE2\x95\x9D") != std::string::npos;
        },
        seconds);
}

std::string read_text_file(const std::string& path) { return read_file_bytes(path); }

Game::Game(GameRun run) {
    // Remembers who owns the folder: the destructor deletes one made here and leaves a caller's
    // folder in place. The log folder is made here in every case.
    own_dir_ = run.dir.empty();
    dir_ = own_dir_ ? make_temp_dir("quibbex-sdl-test").string() : run.dir;
    logs_ = make_temp_dir("quibbex-sdl-test").string();
    out_path_ = logs_ + "/out.txt";
    err_path_ = logs_ + "/err.txt";
    trace_path_ = logs_ + "/trace.txt";
    std::vector<std::string> args = {run.program.empty() ? QBX_GAME_PATH : run.program};
    args.insert(args.end(), run.args.begin(), run.args.end());
    if (run.pass_dir) args.insert(args.end(), {"--dir", dir_});
    args.insert(args.end(), {"--trace", trace_path_});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env;
    // Copies the environment without its display settings. Otherwise the game could open on the
    // desktop the tests are run from, and a run with display set to false would still find one.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0 &&
            std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0)
            env.push_back(*e);
    if (run.display) env.insert(env.end(), {"DISPLAY=" + display_name, "SDL_VIDEODRIVER=x11"});
    // The built game's race or replay plays in a folder under the run's logs,
    // so that it goes with them even when the game is killed before it
    // removes it. (Another program, such as wine, keeps the TMPDIR it has.)
    const auto sets_tmpdir = [](const std::string& e) { return e.rfind("TMPDIR=", 0) == 0; };
    if (run.program.empty() && std::none_of(run.env.begin(), run.env.end(), sets_tmpdir)) {
        // An inherited TMPDIR is taken out before the new one is added, so that the game meets
        // only one value. A TMPDIR given in run.env skips this block and is kept.
        env.erase(std::remove_if(env.begin(), env.end(), sets_tmpdir), env.end());
        env.push_back("TMPDIR=" + logs_);
    }
    env.insert(env.end(), run.env.begin(), run.env.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is empty: a read from it gives end of file at once.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (run.stdout_fd >= 0)
        posix_spawn_file_actions_adddup2(&actions, run.stdout_fd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn does not search PATH, so the program must be given as a path. A pid of -1 marks
    // a failed start, and running() then answers false.
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

// running() also reaps a game that has already ended, so the kill cannot hit a reused pid. Waiting
// after the kill makes sure that the process is gone before its folders are deleted.
Game::~Game() {
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(logs_, ignored);
    if (own_dir_) std::filesystem::remove_all(dir_, ignored);
}

bool Game::wait_ready(double seconds) {
    return eventually(
        [&] {
            const std::string t = trace();
            // Only a frame traced after the first input entry counts, so frames drawn before the
            // game polled for input do not pass. The window is asked for last, once the trace
            // already fits.
            const size_t input = t.find("input ");
            return input != std::string::npos && t.find("frame ", input) != std::string::npos && window() != 0;
        },
        seconds);
}

// Searches only the direct children of the root. That is enough here, because no window manager is
// started that would put the game's window inside a frame of its own. Windows that are not
// viewable are skipped, so a created but still unmapped window gives 0.
unsigned long Game::window() const {
    Window root = DefaultRootWindow(x), parent, *children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    XSync(x, False);
    if (XQueryTree(x, root, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes a;
            if (pid_of(children[i]) == static_cast<unsigned long>(pid_) && XGetWindowAttributes(x, children[i], &a) &&
                a.map_state == IsViewable)
                found = children[i];
        }
    }
    if (children) XFree(children);
    return found;
}

bool Game::geometry(int* gx, int* gy, int* w, int* h) const {
    const Window win = window();
    XWindowAttributes a;
    if (!win || !XGetWindowAttributes(x, win, &a)) return false;
    Window child;
    // Translating the window's own corner gives root coordinates whatever its parent is.
    XTranslateCoordinates(x, win, DefaultRootWindow(x), 0, 0, gx, gy, &child);
    *w = a.width;
    *h = a.height;
    return true;
}

std::vector<uint32_t> Game::window_pixels(int* w, int* h) const {
    int gx, gy;
    std::vector<uint32_t> pixels;
    if (!geometry(&gx, &gy, w, h)) return pixels;
    // A window not wholly on the screen cannot be read: then no pixels.
    XSync(x, False);
    // Xlib's default handler would end the test binary on a failed XGetImage. The sync before this
    // line delivers older errors to the usual handler, and the one after the request makes its own
    // error arrive while the quiet handler is still set.
    XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XImage* image = XGetImage(x, window(), 0, 0, static_cast<unsigned>(*w), static_cast<unsigned>(*h), AllPlanes,
                              ZPixmap);
    XSync(x, False);
    XSetErrorHandler(before);
    if (!image) return pixels;
    pixels.resize(static_cast<size_t>(*w) * *h);
    // Pixels are stored row by row: in a window 640 wide, column 3 of row 2 is element 1283. The
    // mask clears the byte above the colour.
    for (int row = 0; row < *h; ++row)
        for (int column = 0; column < *w; ++column)
            pixels[static_cast<size_t>(row) * *w + column] =
                static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixels;
}

// Maps the 640x350 game screen into the letterboxed picture. In a 1000x600 window at the root's
// origin, 3000 is more than 2400, so the height decides: the picture is 800x600 with bars of 100
// at the sides. Screen pixel (0, 349) then lands on (100, 599), from 100.625 and 599.14 cut to
// whole numbers.
bool Game::root_point(int sx, int sy, int* rx, int* ry) const {
    int gx, gy, w, h;
    if (!geometry(&gx, &gy, &w, &h)) return false;
    // The largest 4:3 picture, centred; a screen pixel's centre.
    const double pw = w * 3 <= h * 4 ? w : h * 4.0 / 3.0;
    const double ph = pw * 3.0 / 4.0;
    *rx = gx + static_cast<int>((w - pw) / 2 + (sx + 0.5) * pw / 640);
    *ry = gy + static_cast<int>((h - ph) / 2 + (sy + 0.5) * ph / 350);
    return true;
}

bool Game::xdotool(const std::string& args) const { return run_quietly("xdotool " + args); }

void Game::move_to(int sx, int sy) const {
    int rx, ry;
    ASSERT_TRUE(root_point(sx, sy, &rx, &ry)) << "no window";
    ASSERT_TRUE(xdotool("mousemove " + std::to_string(rx) + " " + std::to_string(ry)));
}

// The pauses give the game time to poll between the events, so that it can see the pointer arrive,
// the button held and the button released as separate states.
void Game::click(int sx, int sy) const {
    move_to(sx, sy);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    xdotool("mousedown 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    xdotool("mouseup 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

std::string Game::print_screen(const std::string& key) const {
    auto raw_shots = [&] {
        std::vector<std::string> names;
        if (DIR* d = opendir(dir_.c_str())) {
            while (dirent* e = readdir(d)) {
                const std::string name = e->d_name;
                if (name.size() > 8 && name.compare(name.size() - 8, 8, "-raw.png") == 0) names.push_back(name);
            }
            closedir(d);
        }
        return names;
    };
    // Counted before the key is sent; a picture written quickly would otherwise be taken for an
    // old one.
    const size_t before = raw_shots().size();
    xdotool("key --window " + std::to_string(window()) + " " + key);
    std::string found;
    eventually([&] {
        const std::vector<std::string> names = raw_shots();
        if (names.size() <= before) return false;
        // The name that sorts last is taken as the new picture, which holds only while later
        // pictures get names that sort after earlier ones.
        for (const std::string& n : names) found = std::max(found, n);
        return true;
    });
    return found.empty() ? "" : dir_ + "/" + found;
}

void Game::close_window() const {
    const Window win = window();
    ASSERT_NE(win, 0u) << "no window to close";
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = win;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the message to the client that created the window,
    // which is the game. The flush pushes it out, but nothing waits for the game to act on it.
    XSendEvent(x, win, False, NoEventMask, &event);
    XFlush(x);
}

void Game::destroy_window() const {
    const Window win = window();
    ASSERT_NE(win, 0u) << "no window to destroy";
    XDestroyWindow(x, win);
    // The sync returns once the server has handled the request, so the window is gone when the
    // test goes on.
    XSync(x, False);
}

void Game::kill_client() const {
    const Window win = window();
    ASSERT_NE(win, 0u) << "no window to kill";
    // This closes the connection of whichever client made the window. The process gets no signal,
    // so how it ends is up to the game.
    XKillClient(x, win);
    XSync(x, False);
}

// waitpid can collect a child only once, so the result is kept in status_, and any value but -1
// there means the game was already reaped.
bool Game::running() {
    if (pid_ <= 0 || status_ != -1) return false;
    int status;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == 0) return true;
    // An exit with status 3 gives 3, while death by a signal or a failed waitpid gives 255.
    status_ = done == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : 255;
    return false;
}

// A timeout gives -1 and leaves the game running. A game that never started gives -1 too, but at
// once.
int Game::wait_exit(double seconds) {
    eventually([&] { return !running(); }, seconds);
    return running() ? -1 : status_;
}

std::string Game::out() const { return read_text_file(out_path_); }
std::string Game::err() const { return read_text_file(err_path_); }
std::string Game::trace() const { return read_text_file(trace_path_); }
