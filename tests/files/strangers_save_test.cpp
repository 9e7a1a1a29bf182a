// strangers_save_test.cpp: the save in a folder someone else owns, and a
// table another program holds. The game folder's owner (a stranger) may
// swap QBX.SAV for a link or a hard link to a file of the player's while the
// player plays; the save writes only the file it loaded, and never in place
// over a file of several names. Tried as root and as the player. The kernel
// guards no folder of a single owner from its links; a hard link it would
// refuse the stranger is made by root in their place.
#include <fcntl.h>

#include "files/descriptor.h"
#include "files/kernel_setting.h"
#include "files/save_fixture.h"
#include "files/spawn.h"

namespace {

using namespace save_fixture;

constexpr uid_t kStranger = 65532;

class StrangersFolder : public SaveTable {
protected:
    // Each case at each player and each value of both settings. The case
    // gets the uid that makes the stranger's hard links: theirs where the
    // kernel lets them, else root's.
    template <typename Case>
    void everywhere(const Case& run_case) {
        kernel_setting::at_each(true, true, [&](const kernel_setting::Settings& kernel) {
            for (const uid_t player : {uid_t{0}, kPlayer}) {
                SCOPED_TRACE(std::string(player ? "the player" : "root") + " playing, " + kernel.said());
                const fs::path box = folder("s" + std::to_string(cases_++));
                const fs::path game = box / "game", home = box / "home";
                fs::create_directory(game);
                fs::create_directory(home);
                own(game, kStranger, kStranger);
                own(home, player, player);
                run_case(box, game, home, player, kernel.strangers_may_hard_link() ? kStranger : uid_t{0});
            }
        });
    }
    int cases_ = 0;
};

// The folder owner's valid table (the player may write it), swapped while
// the player plays for a link, or a hard link, to the player's own file.
TEST_F(StrangersFolder, ASwapDuringPlayNeverSendsTheSaveToThePlayersFile) {
    const std::string keys = "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIPlayersOwnKey player\n";
    for (const char* swap : {"ln -s", "ln"}) {
        SCOPED_TRACE(swap);
        everywhere([&](const fs::path& box, const fs::path& game, const fs::path& home, uid_t player,
                       uid_t hard_linker) {
            write_text(game / "QBX.SAV", table_file(kOldTime));
            own(game / "QBX.SAV", kStranger, kStranger);
            set_mode(game / "QBX.SAV", 0666);
            const fs::path victim = home / "authorized_keys";
            write_text(victim, keys);
            own(victim, player, player);
            set_mode(victim, 0600);
            set_mode(home, 0755);
            const fs::path report = box / "report";
            write_text(report, "");
            own(report, player, player);

            Probe probe = start_probe(game, kNewTime, {"--stop-after-load", "--report", report.string()}, player != 0);
            wait_probe(probe, true);
            ASSERT_TRUE(WIFSTOPPED(probe.status));
            const bool hard = std::string(swap) == "ln";
            ASSERT_EQ(shell_as(kStranger, game.string(), "rm QBX.SAV"), 0);
            ASSERT_EQ(shell_as(hard ? hard_linker : kStranger, game.string(),
                               std::string(swap) + " '" + victim.string() + "' QBX.SAV"),
                      0);
            kill(probe.pid, SIGCONT);
            wait_probe(probe);
            EXPECT_TRUE(probe.exited_ok());
            const std::string said = file_bytes(report);
            EXPECT_EQ(said.substr(0, said.find('\n')), "valid 1234 old");
            EXPECT_EQ(file_bytes(victim), keys) << said;
            EXPECT_EQ(stat_of(victim).st_mode & 07777, 0600u);
        });
    }
}

// Where the kernel lets a stranger hard-link the player's own table into
// the stranger's folder, the player loads it, but the save, which cannot
// make a new file there, never writes in place over a file of two names.
TEST_F(StrangersFolder, AFileOfTwoNamesIsNeverWrittenInPlace) {
    everywhere([&](const fs::path& box, const fs::path& game, const fs::path& home, uid_t player, uid_t hard_linker) {
        const fs::path mine = home / "table.sav";
        write_text(mine, table_file(kOldTime));
        own(mine, player, player);
        set_mode(mine, 0600);
        set_mode(home, 0755);
        ASSERT_EQ(shell_as(hard_linker, game.string(), "ln '" + mine.string() + "' QBX.SAV"), 0);
        const fs::path report = box / "report";
        write_text(report, "");
        own(report, player, player);
        EXPECT_TRUE(run_probe(game, kNewTime, {"--report", report.string()}, player != 0).exited_ok());
        EXPECT_EQ(best_time(mine), kOldTime) << file_bytes(report);
        if (player != 0) {
            EXPECT_EQ(file_bytes(report), "valid 1234 old\nQBX.SAV there has another name too.");
        }
    });
}

// Another program holds QBX.SAV's lock (as a game writing it in place
// does) past the load's second and the save's: the load reads nothing, the
// save writes nothing and says another program held it, and the game's end
// tries once more, keeping both the table on disk and the new time once
// the hold is over.
TEST_F(SaveTable, ATableAnotherProgramHoldsIsTriedAgainAtTheEnd) {
    for (const bool let_go : {true, false}) {
        SCOPED_TRACE(let_go ? "let go before the end" : "held to the end");
        const fs::path dir = folder(let_go ? "held-let-go" : "held");
        write_text(dir / "QBX.SAV", table_file(kOldTime));
        Descriptor holder(open((dir / "QBX.SAV").c_str(), O_RDWR | O_CLOEXEC));
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        ASSERT_EQ(fcntl(holder.fd, F_OFD_SETLK, &lock), 0);

        const fs::path report = root_ / (let_go ? "held-report-1" : "held-report-2");
        Probe probe = start_probe(dir, kNewTime, {"--stop-after-save", "--end", "--report", report.string()}, false);
        wait_probe(probe, true);
        ASSERT_TRUE(WIFSTOPPED(probe.status));
        EXPECT_EQ(file_bytes(dir / "QBX.SAV"), table_file(kOldTime)) << "never written while held";
        if (let_go) holder.reset();
        kill(probe.pid, SIGCONT);
        wait_probe(probe);
        EXPECT_TRUE(probe.exited_ok());
        if (let_go) {
            EXPECT_EQ(file_bytes(report), "invalid\nAnother program held QBX.SAV.\nkept");
            EXPECT_EQ(slide5_times(dir / "QBX.SAV"), (std::vector<int>{kNewTime, kOldTime}));
        } else {
            EXPECT_EQ(file_bytes(report), "invalid\nAnother program held QBX.SAV.\nAnother program held QBX.SAV.");
            EXPECT_EQ(file_bytes(dir / "QBX.SAV"), table_file(kOldTime));
        }
        EXPECT_TRUE(leftovers(dir).empty());
    }
}

}  // namespace
