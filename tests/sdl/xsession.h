// xsession.h: the desktop game in a real window on a virtual X server. The
// server (Xvfb, on a display it picks itself) is started once for the whole
// test binary; each Game is one run of quibbex with its own folder.
#pragma once

#include "support/temp_dir.h"

#include <sys/types.h>

#include <cstdint>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The display name (":N") of the test binary's X server.
const std::string& test_display();
// Kills the X server at once, as a crash would, and starts a fresh one for
// what follows (on another display); games on the old one lose it.
void kill_test_display();

// True once ready() holds, polling for up to `seconds`.
bool eventually(const std::function<bool()>& ready, double seconds = 10);
// What the game prints on a terminal (the master side of its pty), read
// until the farewell's last line and the frame's corner have come: true
// then, false past `seconds`. Capped: a game that never stops printing
// fails here instead of holding the test.
bool read_farewell_printed(int master, std::string* printed, double seconds = 10);

std::string read_text_file(const std::string& path);
// A fresh folder of the test's own, removed when it goes.
inline TempDir test_folder() { return TempDir("quibbex-sdl-test"); }

struct GameRun {
    GameRun(std::vector<std::string> more_args = {}) : args(std::move(more_args)) {}
    std::vector<std::string> args;   // after the program's name; --dir and --trace are added
    std::string program;             // default: the built quibbex
    std::string dir;                 // the game's folder; default: a fresh one
    bool pass_dir = true;            // false: the program finds its folder itself
    std::vector<std::string> env;    // more of the environment: "NAME=value"
    bool display = true;             // false: no DISPLAY at all
    int stdout_fd = -1;              // default: a file, read with out()
};

class Game {
public:
    explicit Game(GameRun run);
    ~Game();   // a game still running is killed

    const std::string& dir() const { return dir_; }
    pid_t pid() const { return pid_; }

    // The first menu frame is on show: the game polled for input and showed a frame.
    bool wait_ready(double seconds = 10);
    // The window of this process, 0 while there is none.
    unsigned long window() const;
    // Its place on the root window.
    bool geometry(int* x, int* y, int* w, int* h) const;
    // What the window shows, 0x00RRGGBB row by row; empty while there is no window.
    std::vector<uint32_t> window_pixels(int* w, int* h) const;

    // Screen pixel (x, y) to root coordinates, through the 4:3 letterbox.
    bool root_point(int x, int y, int* rx, int* ry) const;
    void move_to(int x, int y) const;
    void click(int x, int y) const;            // move, a short pause, press, hold, release
    // False when xdotool failed, as it does when a key ends the program
    // before its release is sent to the window.
    bool xdotool(const std::string& args) const;

    // PrintScreen (or another key, by its X name); returns the raw
    // picture's path, or "" when none came.
    std::string print_screen(const std::string& key = "Print") const;

    // Closes the window as a window manager does (WM_DELETE_WINDOW).
    void close_window() const;
    // Another program destroys the window (XDestroyWindow), or makes the X
    // server drop the game's connection (XKillClient, as xkill does).
    void destroy_window() const;
    void kill_client() const;

    // Waits for the process to end; its exit status, or -1.
    int wait_exit(double seconds = 10);
    bool running();

    std::string out() const;
    std::string err() const;
    std::string trace() const;

private:
    std::string dir_, logs_, out_path_, err_path_, trace_path_;
    bool own_dir_ = false;
    pid_t pid_ = -1;
    int status_ = -1;
};
