// recording.cpp: a recording's header, written from the game's folder and
// turned back into a folder for a replay.
#include "hosts/common/recording.h"

#include <ctime>
#include <random>
#include <system_error>

#include "files/dos_name.h"
#include "hosts/common/game_splash.h"
#include "hosts/common/local_time.h"
#include "hosts/common/utf8_path.h"

namespace {

// Only a regular file that opens, as the game's own readers take it.
bool read_start_of(const std::string& name, size_t most, std::string* bytes) {
    std::error_code error;
    // The overload with an error code does not throw: a missing file simply gives false.
    if (!std::filesystem::is_regular_file(path_of_utf8(name), error)) return false;
    std::FILE* file = open_utf8(name, "rb");
    if (!file) return false;
    // Room for the most that may be read, then cut to what fread delivered. A shorter file comes
    // back whole, a longer one as its first `most` bytes.
    bytes->assign(most, '\0');
    bytes->resize(std::fread(bytes->data(), 1, most, file));
    std::fclose(file);
    return true;
}

bool write_new_file(const std::filesystem::path& path, const void* data, size_t size, std::string* error) {
    std::FILE* file = open_utf8(utf8_of_path(path), "wb");
    bool ok = file && std::fwrite(data, 1, size, file) == size;
    // fclose writes out what is still buffered, so a full disk may show only here.
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) *error = "cannot write " + utf8_of_path(path);
    return ok;
}

const std::string& game_splash_bytes() {
    // Built once, on the first call. The size is given because the picture's bytes may include
    // zeros, which would end a plain C string.
    static const std::string bytes(reinterpret_cast<const char*>(kGameSplash), kGameSplash_size);
    return bytes;
}

}  // namespace

RecordingStart recording_start_here(int64_t start_seconds) {
    RecordingStart start;
    start.start_seconds = start_seconds;
    // A missing table and an empty one are different starts: the first leaves has_table false, the
    // second sets it with no bytes in table.
    start.has_table = read_start_of(find_dos_name("QBX.SAV"), kRecordingTableBytes, &start.table);
    // One byte more than the game's picture tells a longer file apart.
    std::string splash;
    if (read_start_of(find_dos_name("VORTELAN.PCX"), kGameSplash_size + 1, &splash))
        start.splash = splash == game_splash_bytes() ? RecordedSplash::Game : RecordedSplash::Own;
    return start;
}

const char* recorded_splash_name(RecordedSplash splash) {
    switch (splash) {
    case RecordedSplash::Game: return "game";
    case RecordedSplash::Own: return "own";
    // None shares the return below, which also serves a value outside the enum.
    case RecordedSplash::None: break;
    }
    return "none";
}

std::string recording_header(const RecordingStart& start) {
    // Four lines: format and version, start, table, splash. An empty table is written as the word
    // "empty", since its hex would leave nothing after "table".
    return std::string(kRecordingFormat) + " " + std::to_string(kRecordingVersion) + "\n" +
           "start " + script_time(start.start_seconds) + "\n" +
           "table " + (start.has_table ? (start.table.empty() ? "empty" : hex_of_bytes(start.table)) : "none") +
           "\n" + "splash " + recorded_splash_name(start.splash) + "\n";
}

bool recording_fill_folder(const std::filesystem::path& dir, const RecordingStart& start, std::string* error) {
    if (start.has_table && !write_new_file(dir / "QBX.SAV", start.table.data(), start.table.size(), error))
        return false;
    // A recording tells only which kind of picture there was, not its bytes, so a player's own
    // picture is replaced by the game's.
    if (start.splash != RecordedSplash::None &&
        !write_new_file(dir / "VORTELAN.PCX", kGameSplash, kGameSplash_size, error))
        return false;
    return true;
}

bool recording_make_folder(const RecordingStart& start, std::filesystem::path* folder, std::string* error) {
    namespace fs = std::filesystem;
    std::random_device seed;
    std::error_code failed;
    const fs::path temp = fs::temp_directory_path(failed);
    // create_directory returns false without an error when the name is already taken, and then
    // another number is tried. A real error sets failed and ends the loop at once.
    for (int tries = 0; !failed && tries < 100; ++tries) {
        const fs::path candidate = temp / ("quibbex-replay-" + std::to_string(seed()));
        if (fs::create_directory(candidate, failed)) {
            *folder = candidate;
            // A folder that could not be filled is removed again, so no half-made start is left
            // for a replay. *folder is set by then, so it counts only when the result is true.
            if (recording_fill_folder(candidate, start, error)) return true;
            fs::remove_all(candidate, failed);
            return false;
        }
    }
    *error = "cannot make a folder for the replay: " + (failed ? failed.message() : std::string("all names taken"));
    return false;
}

std::string hex_of_bytes(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // The unsigned type matters: a negative char shifted right would index before kHex. The byte
    // 0xA7 gives "a7".
    for (const unsigned char c : bytes) {
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
    }
    return hex;
}

// Reads both upper and lower case, though hex_of_bytes writes lower case. An odd length is refused
// before *bytes is touched, but a bad digit is found on the way and leaves the bytes decoded so
// far.
bool bytes_of_hex(const std::string& hex, std::string* bytes) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (hex.size() % 2) return false;
    bytes->clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        // "3f" gives 3 and 15, joined as 3 * 16 + 15 = 63.
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        *bytes += static_cast<char>(high << 4 | low);
    }
    return true;
}

bool parse_script_time(const std::string& text, int64_t* seconds) {
    static const char kShape[] = "dddd-dd-ddTdd:dd:dd";
    // sizeof counts the closing zero, so the text must have exactly 19 characters.
    if (text.size() != sizeof kShape - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A d in the shape stands for a digit; every other character must match itself.
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    // std::stoi throws on text that is no number, but the shape check has already made sure of
    // digits here.
    auto field = [&](size_t at, size_t length) { return std::stoi(text.substr(at, length)); };
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so 2027-01 becomes 127 and 0.
    tm.tm_year = field(0, 4) - 1900;
    tm.tm_mon = field(5, 2) - 1;
    tm.tm_mday = field(8, 2);
    tm.tm_hour = field(11, 2);
    tm.tm_min = field(14, 2);
    tm.tm_sec = field(17, 2);
    // Copied first because the conversion below rewrites tm in place.
    const std::tm asked = tm;
#ifdef _WIN32
    const std::time_t t = _mkgmtime(&tm);
#else
    // Takes the fields as UTC, as script_time writes them; mktime would shift them by the local
    // time zone.
    const std::time_t t = timegm(&tm);
#endif
    // timegm normalises 31 April to 1 May: a changed field was out of range.
    if (tm.tm_year != asked.tm_year || tm.tm_mon != asked.tm_mon || tm.tm_mday != asked.tm_mday ||
        tm.tm_hour != asked.tm_hour || tm.tm_min != asked.tm_min || tm.tm_sec != asked.tm_sec)
        return false;
    *seconds = static_cast<int64_t>(t);
    return true;
}

// The reverse of parse_script_time, in the same shape: 0 gives 1970-01-01T00:00:00.
std::string script_time(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    utc_time_of(t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return text;
}
