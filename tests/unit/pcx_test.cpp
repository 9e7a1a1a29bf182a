// pcx_test.cpp: the splash loader draws the pictures the splash tool writes
// onto the PC's page 0, through the real putimage.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pcx/pcx_scrn.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "support/pbm.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

namespace {

const std::string kFixtures = QBX_PCX_FIXTURES;
constexpr int kLeft = 120, kTop = 25;

// The picture a fixture holds, as the tool wrote it beside the PCX file.
Pbm read_pbm(const std::string& name) { return read_pbm_file(kFixtures + "/" + name + ".pbm"); }

// Every colour index somewhere, so a copy instead of an OR, or a clear pixel
// that is drawn at all, shows.
uint8_t background(int x, int y) { return static_cast<uint8_t>((x + 3 * y) % 16); }

int open_files() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr) ++count;
        closedir(dir);
    }
    return count;
}

using Colour = std::function<int(int x, int y, const Pbm& picture)>;

int as_drawn(int x, int y, const Pbm& picture) { return picture.get(x, y) ? 8 : 0; }

// Past the end of the file each row reads as one run of 63 bytes of 0xFF:
// with 50 bytes a line, 13 of them spill into the second slice (colour 4).
int read_past_end(int x, int, const Pbm&) { return x < 13 * 8 ? 12 : 8; }

struct Case {
    const char* name;
    int16_t result;
    int width, height;  // the area drawn at (120, 25); 0 when nothing is drawn
    Colour colour;      // of a pixel of that area, before it is ORed on
};

const Case kCases[] = {
    {"picture_400x300", 1, 400, 300, as_drawn},
    {"rows_120", 1, 13, 120, as_drawn},
    {"rows_30", 1, 57, 30, as_drawn},
    {"run_at_line_end", 1, 32, 10, as_drawn},
    {"run_count_zero", 1, 32, 10, as_drawn},
    {"run_spill", 1, 16, 50,
     [](int x, int y, const Pbm&) {
         if (y == 0) return x < 4 ? 4 : (x >= 8 && x < 12) ? 12 : 0;
         if (y == 1 || y == 49) return x % 8 == 0 || x % 8 == 7 ? 15 : 0;
         if (y == 2) return x % 8 >= 4 ? 8 : 0;
         return 0;
     }},
    {"truncated", 1, 400, 120,
     [](int x, int y, const Pbm& picture) {
         return y < 70 ? as_drawn(x, y, picture) : read_past_end(x, y, picture);
     }},
    // Rows of 327 bytes, all set, read back as rows of 65: the block's rows
    // fall across the decoded ones.
    {"bpl_327", 1, 520, 50,
     [](int x, int y, const Pbm&) {
         int colour = 0;
         for (int slice = 0; slice < 4; ++slice)
             if ((260 * y + 65 * slice + x / 8) % (4 * 327) < 327) colour |= 8 >> slice;
         return colour;
     }},
    {"height_65535", 1, 400, 350 - kTop, read_past_end},
    {"bad_first_byte", 1, 0, 0, nullptr},
    {"short_header", 1, 0, 0, nullptr},
    {"empty", 1, 0, 0, nullptr},
    {"bpl_328", 1, 0, 0, nullptr},
    {"width_521", 1, 0, 0, nullptr},
    {"xmax_below_xmin", 1, 0, 0, nullptr},
    {"ymax_below_ymin", 1, 0, 0, nullptr},
    {"bpl_below_width", 1, 0, 0, nullptr},
    {"no_such_file", 0, 0, 0, nullptr},
};

class PcxScreen : public ::testing::Test {
protected:
    void SetUp() override {
        test_host_reset();
        int16_t driver = VGA, mode = VGAMED;
        registerbgidriver(EGAVGA_driver);
        initgraph(&driver, &mode, "");
        setactivepage(0);
    }
};

TEST_F(PcxScreen, DrawsEachPictureOrNothingAsItsHeaderSays) {
    const int files_before = open_files();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) pc_screen.pages[0][y][x] = background(x, y);
        const Pbm picture = read_pbm(c.name);

        EXPECT_EQ(Draw_a_pcx_screen((kFixtures + "/" + c.name + ".pcx").c_str()), c.result);

        int wrong = 0;
        for (int y = 0; y < kScreenHeight && wrong < 5; ++y)
            for (int x = 0; x < kScreenWidth && wrong < 5; ++x) {
                const int px = x - kLeft, py = y - kTop;
                const bool inside = px >= 0 && px < c.width && py >= 0 && py < c.height;
                const int expected = background(x, y) | (inside ? c.colour(px, py, picture) : 0);
                const int got = pc_screen.pages[0][y][x];
                if (got != expected) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << got << ", expected " << expected;
                    ++wrong;
                }
            }
    }
    EXPECT_EQ(open_files(), files_before) << "every file opened is closed";
}

// A folder or a pipe of that name counts as no file: no pause, and a pipe
// with no writer cannot hang start-up.
TEST_F(PcxScreen, OnlyARegularFileIsOpened) {
    namespace fs = std::filesystem;
    const TempDir made("qbx-pcx");
    const fs::path& dir = made.path();
    fs::create_directories(dir / "folder.pcx");
    EXPECT_EQ(Draw_a_pcx_screen((dir / "folder.pcx").string().c_str()), 0);
#ifndef _WIN32
    const std::string pipe = (dir / "pipe.pcx").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Held open with a header in it, so a reader who takes the pipe gets
    // through instead of hanging the test.
    const int held = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(held, 0);
    const std::vector<char> header(128, 11);
    ASSERT_EQ(write(held, header.data(), header.size()), 128);
    EXPECT_EQ(Draw_a_pcx_screen(pipe.c_str()), 0);
    close(held);
#endif
}

}  // namespace
