// hi_score.cpp: the best-times table and QBX.SAV, the table's memory image
// framed by a magic, a version byte and a checksum of the 24 ranked times.
#include "scores/hi_score.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/dos_name.h"
#include "files/kept_file.h"
#include "platform/inspect.h"
#include "scores/table_save.h"

// The file holds the table as the PC laid it out in memory.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(Place) * kPlaces == 450);

Place hi_score[kPlaces];

namespace {

// Found whatever its case, as on DOS ("qbx.sav" copied from an old disk is
// the same file there). The file is chosen once, at the load, and every save
// writes back to it, whatever appears in the folder meanwhile.
constexpr const char* kSaveFile = "QBX.SAV";
KeptFile& save_file() {
    static KeptFile file;
    return file;
}
bool table_unread = false;

// The times this run added, each with the place it holds in the table (0:
// none). Until a save has put one on disk, every save ranks it into the
// table as it is on disk then, so that a time another copy of the game saved
// meanwhile is kept too; where the save that wrote it left it is the place
// kept.
struct NewTime {
    int column;
    int16_t time;
    char name[kNameBytes];
    int16_t place;
    bool saved;
};
std::vector<NewTime> noted;
constexpr const char kMagic[] = "Q&X";
constexpr int kVersion = 2;

constexpr size_t kTableAt = 4, kChecksumAt = kTableAt + sizeof hi_score;
static_assert(kChecksumAt + 4 == kSaveFileBytes);

// Only places 1 to 8 count: names and the spare places are not covered.
int32_t checksum(const Place* table) {
    int32_t sum = 0;
    for (int place = 0; place < kRankedPlaces; ++place)
        for (int column = 0; column < 3; ++column) sum += table[place].time[column];
    return sum;
}

// A name read from a file may lack its terminator; cut it at 12 characters so
// that whoever prints or copies it stays inside the field.
void terminate_ranked_names() {
    for (int place = 0; place < kRankedPlaces; ++place)
        for (auto& name : hi_score[place].name)
            if (std::memchr(name, 0, kNameBytes) == nullptr) name[kNameBytes - 1] = 0;
}

// As strcpy into the field: the bytes after the terminator keep what the
// field held, and the copy never leaves the 13-byte field.
void store_name(char* field, const char* name) {
    const size_t length = strnlen(name, kNameBytes - 1);
    std::memmove(field, name, length);
    field[length] = 0;
}

// A time just took `place` of `column`: the unsaved times at or below it go
// one place down, the eighth out of the table.
void move_down(int column, int16_t place) {
    for (NewTime& entry : noted)
        if (!entry.saved && entry.column == column && entry.place >= place)
            entry.place = entry.place == kRankedPlaces ? 0 : static_cast<int16_t>(entry.place + 1);
}

bool write_all(std::FILE* file) {
    const int32_t sum = checksum(hi_score);
    const unsigned char sum_bytes[4] = {
        static_cast<unsigned char>(sum), static_cast<unsigned char>(sum >> 8),
        static_cast<unsigned char>(sum >> 16), static_cast<unsigned char>(sum >> 24)};
    const unsigned char version = kVersion;
    bool ok = std::fwrite(kMagic, 1, 3, file) == 3;
    ok = ok && std::fwrite(&version, 1, 1, file) == 1;
    ok = ok && std::fwrite(hi_score, 1, sizeof hi_score, file) == sizeof hi_score;
    ok = ok && std::fwrite(sum_bytes, 1, 4, file) == 4;
    return ok;
}

}  // namespace

int16_t Load() {
    // Only a regular file (a pipe of that name would hang start-up), never
    // through a stranger's link, and never while a game writes it in place.
    std::string read;
    const int why = save_file().load(find_dos_name(kSaveFile), kSaveFileBytes, &read);
    // A table closed to the player is not damaged: this run never writes over
    // it. One another program held is read again by the first save, under
    // its lock, and what it holds is kept.
    table_unread = why == EACCES;
    if (why != 0) return 1;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(read.data());
    const size_t size = read.size();

    const int16_t problem = save_file_problem(bytes, size);
    if (problem == kSaveNotBestTimes || problem == kSaveOtherVersion || size <= kTableAt) return 1;
    // Straight into the live table, before the checksum has its say: after a
    // rejection places 9 and 10 keep what was read.
    std::memcpy(hi_score, bytes + kTableAt, std::min(size - kTableAt, sizeof hi_score));
    terminate_ranked_names();
    return problem == kSaveLoads ? 0 : 1;
}

// The magic is the game's text line of at most three characters, so a line
// feed or a NUL in it is simply a wrong magic.
int16_t save_file_problem(const unsigned char* bytes, size_t size) {
    if (size < 3 || std::memcmp(bytes, kMagic, 3) != 0) return kSaveNotBestTimes;
    if (size < kTableAt) return kSaveTooShort;
    if (bytes[3] != kVersion) return kSaveOtherVersion;
    if (size < kSaveFileBytes) return kSaveTooShort;
    Place table[kPlaces];
    std::memcpy(table, bytes + kTableAt, sizeof table);
    const uint32_t stored = uint32_t{bytes[kChecksumAt]} | uint32_t{bytes[kChecksumAt + 1]} << 8 |
                            uint32_t{bytes[kChecksumAt + 2]} << 16 | uint32_t{bytes[kChecksumAt + 3]} << 24;
    return static_cast<int32_t>(stored) == checksum(table) ? kSaveLoads : kSaveWrongChecksum;
}

namespace {

// The table on disk now, when it is a valid one, with this run's unsaved
// times ranked into it as Save_score ranks them; it becomes the table shown.
void take_table(const std::string* now) {
    if (now == nullptr || save_file_problem(reinterpret_cast<const unsigned char*>(now->data()), now->size()) != kSaveLoads)
        return;
    Place table[kPlaces];
    std::memcpy(table, now->data() + kTableAt, sizeof table);
    for (NewTime& entry : noted)
        if (!entry.saved) entry.place = 0;
    for (NewTime& entry : noted) {
        if (entry.saved) continue;
        const int16_t place = make_room(table, entry.column, entry.time);
        if (place == 0) continue;
        move_down(entry.column, place);
        entry.place = place;
        table[place - 1].time[entry.column] = entry.time;
        store_name(table[place - 1].name[entry.column], entry.name);
    }
    std::memcpy(hi_score, table, sizeof table);
    terminate_ranked_names();
}

}  // namespace

int note_new_time(int column, int16_t place) {
    move_down(column, place);
    NewTime entry{column, hi_score[place - 1].time[column], {}, place, false};
    store_name(entry.name, hi_score[place - 1].name[column]);
    noted.push_back(entry);
    return static_cast<int>(noted.size() - 1);
}

int16_t new_time_place(int time) {
    return time >= 0 && static_cast<size_t>(time) < noted.size() ? noted[static_cast<size_t>(time)].place : 0;
}

int times_pushed_out() {
    return static_cast<int>(std::count_if(noted.begin(), noted.end(),
                                          [](const NewTime& entry) { return entry.saved && entry.place == 0; }));
}

void take_table_on_disk() {
    if (table_unread) return;
    std::string now;
    if (save_file().read_now(&now) == 0) take_table(&now);
}

// Silent whatever happens: a table that cannot be written lives on in memory,
// and the farewell says it was not kept. The file on disk is at every moment
// the old table or the new one (see files/kept_file.h for links,
// permissions, read-only folders and other copies of the game).
void Save() {
    if (table_unread) {
        note_table_unread();
        return;
    }
    // A file on disk that would not load is kept aside, never written over.
    const KeptCheck loads = [](const std::string& start) {
        return save_file_problem(reinterpret_cast<const unsigned char*>(start.data()), start.size()) == kSaveLoads;
    };
    KeptAside aside;
    const ReplaceResult outcome = save_file().save(
        [](const std::string* now, std::FILE* out) {
            take_table(now);
            return write_all(out);
        },
        loads, &aside);
    if (outcome.written())
        for (NewTime& entry : noted) entry.saved = true;
    note_table_save(outcome);
    if (aside.found) note_table_damaged(aside.name);
}

void save_if_held() {
    if (table_save_held() && std::any_of(noted.begin(), noted.end(), [](const NewTime& entry) { return !entry.saved; }))
        Save();
}

int16_t make_room(Place* table, int column, int16_t score) {
    int16_t place = kRankedPlaces;
    while (place >= 1 && table[place - 1].time[column] > score) {
        if (place > 1) {
            table[place - 1].time[column] = table[place - 2].time[column];
            store_name(table[place - 1].name[column], table[place - 2].name[column]);
        }
        --place;
    }
    return place == kRankedPlaces ? 0 : static_cast<int16_t>(place + 1);
}

void reset_empty_table() {
    for (int place = 0; place < kRankedPlaces; ++place)
        for (int column = 0; column < 3; ++column) {
            hi_score[place].name[column][0] = 0;
            hi_score[place].time[column] = kEmptyTime;
        }
}

namespace {

std::string hi_score_json() {
    std::string json = "[";
    for (int place = 0; place < kPlaces; ++place) {
        if (place) json += ",";
        json += "{\"names\":[";
        for (int column = 0; column < 3; ++column) {
            if (column) json += ",";
            char name[kNameBytes + 1] = {};
            std::memcpy(name, hi_score[place].name[column], kNameBytes);
            json += json_string(name);
        }
        // Copied out: the packed times sit at odd addresses.
        const int16_t times[3] = {hi_score[place].time[0], hi_score[place].time[1], hi_score[place].time[2]};
        json += "],\"times\":" + json_ints(times, 3) + "}";
    }
    return json + "]";
}

}  // namespace

// Places 1 to 10 in order, each with its three names and times (Slide 5,
// Equal 6, Tri 7).
INSPECT("hi_score", hi_score_json);
