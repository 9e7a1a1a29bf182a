// links_test.cpp: QBX.SAV as a link, planted by someone else in a shared
// folder or kept by the player on purpose. Root plays in a folder anyone may
// add names to: sticky (1777, as /tmp), and without the sticky bit (0777),
// where the kernel's own protection of links does nothing whatever its
// setting; the links are made by nobody. A stranger's link is never
// followed, for the load or the save, and nothing is made through a link.
#include "files/kernel_setting.h"
#include "files/save_fixture.h"

namespace {

using namespace save_fixture;

using kernel_setting::Settings;

// A command run as nobody, as the other user of the shared folder.
void as_stranger(const std::string& command) {
    const std::string line = "setpriv --reuid=65534 --regid=65534 --clear-groups -- sh -c '" + command + "'";
    ASSERT_EQ(std::system(line.c_str()), 0) << line;
}

std::string report_of(const fs::path& path) { return file_bytes(path); }

struct LinkCase {
    const char* what;
    // In the sticky folder `d` (root's, 1777), beside `victim` (root's, 0600).
    std::function<void(const fs::path& d, const fs::path& victim)> prepare;
    bool swap_after_load;  // the stranger's command runs while the game plays
    std::string stranger;  // a command run as nobody in the folder
    const char* loaded;    // the report's first line
    const char* saved;     // and its second
};

class Links : public SaveTable {};

TEST_F(Links, AStrangersLinkInASharedFolderIsNeverFollowed) {
    const std::string victim_bytes = table_file(kOldTime);  // a valid table: loading it would show it
    const LinkCase cases[] = {
        {"a planted link to root's file", nullptr, false, "ln -s ../victim.conf QBX.SAV", "invalid",
         "QBX.SAV may not be written there."},
        {"a planted link by absolute path", nullptr, false, "ln -s \"$VICTIM\" QBX.SAV", "invalid",
         "QBX.SAV may not be written there."},
        {"a dangling link: the file it names is not made", nullptr, false, "ln -s ../made.conf QBX.SAV", "invalid",
         "QBX.SAV may not be written there."},
        {"a stranger's link to a link of root's", [](const fs::path& d, const fs::path&) {
             fs::create_symlink("../victim.conf", d / "mine");
         },
         false, "ln -s mine QBX.SAV", "invalid", "QBX.SAV may not be written there."},
        {"a valid table loaded, then swapped for a link", nullptr, true,
         "rm QBX.SAV && ln -s ../victim.conf QBX.SAV", "valid 1234 old", "QBX.SAV may not be written there."},
    };
    int n = 0;
    kernel_setting::at_each(true, false, [&](const Settings& kernel) {
        for (const mode_t shared : {mode_t{01777}, mode_t{0777}})
            for (const LinkCase& c : cases) {
                SCOPED_TRACE(std::string(c.what) + ", shared folder " + (shared == 01777 ? "1777" : "0777") + ", " +
                             kernel.said());
                const fs::path box = folder("links" + std::to_string(n++));
                const fs::path dir = box / "shared", victim = box / "victim.conf";
                fs::create_directory(dir);
                set_mode(dir, shared);
                write_text(victim, victim_bytes);
                set_mode(victim, 0600);
                setenv("VICTIM", victim.c_str(), 1);
                if (c.prepare) c.prepare(dir, victim);
                const fs::path report = box / "report";
                const std::string in_dir = "cd \"" + dir.string() + "\" && ";
                Probe probe;
                if (c.swap_after_load) {
                    write_text(dir / "QBX.SAV", table_file(kOldTime));
                    own(dir / "QBX.SAV", kPlayer, kPlayer);
                    probe = start_probe(dir, kNewTime, {"--stop-after-load", "--report", report.string()}, false);
                    wait_probe(probe, true);
                    ASSERT_TRUE(WIFSTOPPED(probe.status));
                    as_stranger(in_dir + c.stranger);
                    kill(probe.pid, SIGCONT);
                    wait_probe(probe);
                } else {
                    as_stranger(in_dir + c.stranger);
                    probe = run_probe(dir, kNewTime, {"--report", report.string()});
                }
                EXPECT_TRUE(probe.exited_ok()) << probe.status;
                EXPECT_EQ(report_of(report), std::string(c.loaded) + "\n" + c.saved);
                EXPECT_EQ(file_bytes(victim), victim_bytes) << "the victim's bytes";
                EXPECT_EQ(stat_of(victim).st_mode & 07777, 0600u);
                EXPECT_EQ(stat_of(victim).st_uid, 0u);
                EXPECT_FALSE(fs::exists(box / "made.conf"));
                EXPECT_TRUE(fs::is_symlink(dir / "QBX.SAV")) << "the link is left as it was";
                EXPECT_EQ(stat_of(dir / "QBX.SAV").st_uid, kPlayer);
                EXPECT_EQ(leftovers(dir).count("QBX.SAV.new"), 0u);
            }
    });
}

// Links the player may rely on: the player's own, and root's. The table
// behind them is loaded and saved, the link kept. The folder's owner is no
// longer trusted for it: whoever set up a game folder could aim a link of
// theirs at any file of the player's.
TEST_F(Links, OnlyThePlayersOwnLinkAndRootsAreFollowed) {
    struct Case {
        const char* what;
        uid_t folder_owner, link_owner;
        bool as_player;
        bool followed;
    };
    const Case cases[] = {
        {"root's link in root's sticky folder", 0, 0, false, true},
        {"root's link in root's sticky folder, the player playing", 0, 0, true, true},
        {"the player's own link in a sticky folder of root's", 0, kPlayer, true, true},
        {"the folder owner's link, root playing", kPlayer, kPlayer, false, false},
    };
    int n = 0;
    kernel_setting::at_each(true, false, [&](const Settings& kernel) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + kernel.said());
            const fs::path box = folder("own" + std::to_string(n++));
            const fs::path dir = box / "shared", synced = box / "synced";
            fs::create_directory(dir);
            own(dir, c.folder_owner, c.folder_owner);
            set_mode(dir, 01777);
            fs::create_directory(synced);
            own(synced, c.link_owner, c.link_owner);
            write_text(synced / "table.sav", table_file(kOldTime));
            own(synced / "table.sav", c.link_owner, c.link_owner);
            set_mode(synced / "table.sav", 0666);  // the player may write it, in place
            fs::create_symlink(synced / "table.sav", dir / "QBX.SAV");
            own(dir / "QBX.SAV", c.link_owner, c.link_owner);
            const fs::path report = box / "report";
            write_text(report, "");
            own(report, kPlayer, kPlayer);

            EXPECT_TRUE(run_probe(dir, kNewTime, {"--report", report.string()}, c.as_player).exited_ok());
            if (c.followed) {
                EXPECT_EQ(report_of(report), "valid 1234 old\nkept");
                EXPECT_EQ(best_time(synced / "table.sav"), kNewTime);
            } else {
                EXPECT_EQ(report_of(report), "invalid\nQBX.SAV may not be written there.");
                EXPECT_EQ(best_time(synced / "table.sav"), kOldTime);
            }
            EXPECT_TRUE(fs::is_symlink(dir / "QBX.SAV"));
            EXPECT_EQ(entries(synced), std::set<std::string>{"table.sav"});
        }
    });
}

// As many links as the kernel follows in one path, and one more: the load
// and the save agree on both.
TEST_F(Links, AChainOfFortyLinksIsFollowedAndOfFortyOneIsNot) {
    for (const int links : {40, 41}) {
        SCOPED_TRACE(std::to_string(links) + " links");
        const fs::path dir = folder("chain" + std::to_string(links));
        write_text(dir / "table.sav", table_file(kOldTime));
        for (int i = 1; i <= links; ++i)
            fs::create_symlink(i == links ? "table.sav" : "link" + std::to_string(i + 1),
                               dir / (i == 1 ? "QBX.SAV" : "link" + std::to_string(i)));
        const fs::path report = root_ / ("chain-report" + std::to_string(links));
        EXPECT_TRUE(run_probe(dir, kNewTime, {"--report", report.string()}).exited_ok());
        if (links == 40) {
            EXPECT_EQ(report_of(report), "valid 1234 old\nkept");
            EXPECT_EQ(best_time(dir / "table.sav"), kNewTime);
        } else {
            EXPECT_EQ(report_of(report), "invalid\nQBX.SAV there is a chain of too many links.");
            EXPECT_EQ(best_time(dir / "table.sav"), kOldTime);
        }
        EXPECT_TRUE(fs::is_symlink(dir / "QBX.SAV"));
    }
}

}  // namespace
