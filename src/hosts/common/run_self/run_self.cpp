// run_self.cpp: starting the program again, on POSIX systems and on Windows.
#include "hosts/common/run_self/run_self.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <errno.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "files/folder.h"

// Starts a second process of the running program, blocks until it ends and passes its exit status
// back. The Windows half asks the system for the module's path and packs the arguments into one
// quoted command line. The POSIX half passes them as an array and uses what run_self_remember
// stored, so that call has to come first.
extern char** environ;
#endif

#ifdef _WIN32

namespace {

std::wstring wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    // The size counts the terminating null, which the resize below drops: "abc" gives 4, then 3. A
    // failed conversion gives 0, so one character is made and dropped, leaving an empty string.
    std::wstring text(size > 0 ? size : 1, L'\0');
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), size);
    text.resize(text.size() - 1);
    return text;
}

// One argument as the C runtime splits a command line: in quotes, with the
// backslashes before a quote (and before the closing one) doubled.
std::wstring quoted(const std::wstring& arg) {
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // For a\"b the count is 1 at the quote, so three backslashes go before it: two read back
        // as one, the third escapes the quote.
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

}  // namespace

void run_self_remember(const char*) {}

int run_self(const std::vector<std::string>& args) {
    wchar_t self[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, self, sizeof self / sizeof self[0]);
    // A length equal to the buffer's size means the path was cut short.
    if (length == 0 || length >= sizeof self / sizeof self[0]) return kSelfUnknown;
    std::wstring line = quoted(self);
    for (const std::string& arg : args) line += L" " + quoted(wide(arg));
    // The same standard streams, so that each line comes out in order.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write to the command line, hence the mutable data(); TRUE lets the child
    // inherit the standard handles.
    if (!CreateProcessW(self, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    const bool got = GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return got ? static_cast<int>(status) : -1;
}

#else

namespace {

std::string started_as;
std::string name_given = "quibbex";

}  // namespace

void run_self_remember(const char* argv0) {
    name_given = argv0;
    // Made absolute now, since a relative path would point elsewhere after a change of folder.
    if (std::strchr(argv0, '/') != nullptr) started_as = absolute_path(argv0);
}

int run_self(const std::vector<std::string>& args) {
    std::vector<char*> argv{name_given.data()};
    // The pointers borrow from args, which outlives the spawn.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
        if (started_as.empty()) return kSelfUnknown;
        if (posix_spawn(&child, started_as.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        // A signal can interrupt the wait while the child still runs, so EINTR waits again.
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif
