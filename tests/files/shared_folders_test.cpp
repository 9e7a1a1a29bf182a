// shared_folders_test.cpp: the runner in a folder others may add names to,
// tried as a hostile local user would. A stranger (another user) plants
// links in a shared folder, sticky (1777, as /tmp) or not (0777, where the
// kernel's protection of links does nothing), hard-links the player's files
// there (root making the hard link in their place where the kernel would
// refuse them), and hands the player a recording; the player is root or an
// unprivileged user. Whatever they are, the runner writes nothing through
// the stranger's link, copies no file into a recording but a table the game
// loads, and enters no folder through the stranger's link.
#include "files/kernel_setting.h"
#include "files/save_fixture.h"
#include "files/spawn.h"

namespace {

using namespace save_fixture;

constexpr uid_t kStranger = 65532;
const char kStrangersKey[] = "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIStrangersKeyStrangersKeyStrangersKey0 stranger";

std::string hex_of(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// The player's home (with .ssh), a shared folder, and a recording of the
// stranger's whose table would, written out, be a line of authorized_keys.
struct World {
    fs::path home, ssh, shared;
    uid_t player;
    fs::path tmp;  // the runner's TMPDIR: a folder of its own for a replay (1777)
};

class SharedFolders : public SaveTable {
protected:
    World world(const std::string& name, uid_t player, mode_t shared_mode) {
        World w{root_ / name / "home", root_ / name / "home" / ".ssh", root_ / name / "shared", player,
                root_ / name / "tmp"};
        fs::create_directories(w.ssh);
        fs::create_directory(w.shared);
        fs::create_directory(w.tmp);
        set_mode(w.tmp, 01777);
        set_mode(root_ / name, 0755);
        own(w.home, player, player);
        own(w.ssh, player, player);
        set_mode(w.ssh, 0700);
        set_mode(w.shared, shared_mode);
        write_text(w.home / "play.qbx", "wait 100\n");
        write_text(w.home / "evil.qbx", std::string("quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable ") +
                                            hex_of(std::string("\n") + kStrangersKey + "\n") +
                                            "\nsplash none\nwait 500\n");
        return w;
    }
    void as_stranger(const fs::path& cwd, const std::string& command) {
        ASSERT_EQ(shell_as(kStranger, cwd.string(), command), 0) << command;
    }
    // A replay without --dir makes its folder under TMPDIR, which must let
    // the player make one whatever the machine's TMPDIR is.
    Spawned runner(const World& w, std::vector<std::string> args) {
        const char* other = std::getenv("QBX_SCRIPT");  // another build's runner
        args.insert(args.begin(), {"env", "TMPDIR=" + w.tmp.string(), other && *other ? other : QBX_SCRIPT_PATH});
        return spawn_as(w.player, w.home.string(), args);
    }

    // The stranger's hard link in the shared folder, made by root where
    // the kernel would refuse the stranger.
    void hard_link(const World& w, const fs::path& file) {
        const std::string command = "rm -f QBX.SAV && ln '" + file.string() + "' QBX.SAV";
        ASSERT_EQ(shell_as(kernel_.strangers_may_hard_link() ? kStranger : 0, w.shared.string(), command), 0)
            << command;
    }

    // Every case below at each player, shared folder and kernel setting.
    template <typename Case>
    void everywhere(const Case& run_case) {
        int n = 0;
        kernel_setting::at_each(true, true, [&](const kernel_setting::Settings& kernel) {
            kernel_ = kernel;
            for (const uid_t player : {uid_t{0}, kPlayer})
                for (const mode_t shared : {mode_t{01777}, mode_t{0777}}) {
                    SCOPED_TRACE(std::string(player ? "the player" : "root") + " playing, shared folder " +
                                 (shared == 01777 ? "1777" : "0777") + ", " + kernel.said());
                    run_case(world("w" + std::to_string(n++), player, shared));
                }
        });
    }
    kernel_setting::Settings kernel_;
};

// The stranger's link aims QBX.SAV at the player's authorized_keys, which
// is not there yet; a replay in that folder would have written the
// recording's table through it.
TEST_F(SharedFolders, VerifyingAStrangersRecordingWritesNothingThroughTheirLink) {
    everywhere([&](const World& w) {
        for (const char* name : {"QBX.SAV", "qbx.sav"}) {
            SCOPED_TRACE(name);
            as_stranger(w.shared, std::string("rm -f QBX.SAV qbx.sav && ln -s '") +
                                      (w.ssh / "authorized_keys").string() + "' " + name);
            const Spawned r = runner(w, {"--verify", "evil.qbx", "--dir", w.shared.string()});
            EXPECT_EQ(r.status, 2) << r.out << r.err;
            EXPECT_NE(r.err.find(" holds QBX.SAV already; a recording brings its own"), std::string::npos) << r.err;
            EXPECT_FALSE(fs::exists(fs::symlink_status(w.ssh / "authorized_keys")));
            EXPECT_TRUE(fs::is_symlink(w.shared / name));
        }
        // Its own folder, made and removed by the runner: it replays there.
        const Spawned own_folder = runner(w, {"--verify", "evil.qbx"});
        EXPECT_EQ(own_folder.status, 0) << own_folder.err;
        EXPECT_EQ(own_folder.out, "evil.qbx: no puzzle solved\n");
        EXPECT_FALSE(fs::exists(fs::symlink_status(w.ssh / "authorized_keys")));
    });
}

// The stranger names the player's secret QBX.SAV in the shared folder: by a
// link, which the game refuses to load, or by a hard link, which it may
// read (the file is the player's own) but cannot load as best times. Either
// way the recording says the game found no table, and so does its link.
TEST_F(SharedFolders, ARecordingCarriesNoTableTheGameCouldNotLoad) {
    everywhere([&](const World& w) {
        write_text(w.home / "secret", "SECRET-of-the-player");
        own(w.home / "secret", w.player, w.player);
        set_mode(w.home / "secret", 0600);
        for (const bool hard : {false, true}) {
            SCOPED_TRACE(hard ? "a hard link" : "a link");
            if (hard)
                hard_link(w, w.home / "secret");
            else
                as_stranger(w.shared, "rm -f QBX.SAV && ln -s '" + (w.home / "secret").string() + "' QBX.SAV");
            const fs::path recording = w.home / "rec.qbx";
            fs::remove(recording);
            const Spawned r = runner(w, {"--dir", w.shared.string(), "--record", recording.string(), "play.qbx"});
            EXPECT_EQ(r.status, 0) << r.err;
            const std::string text = file_bytes(recording);
            EXPECT_NE(text.find("\ntable none\n"), std::string::npos) << text;
            EXPECT_EQ(text.find(hex_of("SECRET")), std::string::npos) << text;
            // What a link made of it carries, read back through the link.
            const Spawned link_made = runner(w, {"--link", recording.string()});
            EXPECT_EQ(link_made.status, 0) << link_made.err;
            write_text(w.home / "link.txt", link_made.out);
            const Spawned back = runner(w, {"--verify", "link.txt"});
            EXPECT_EQ(back.status, 0) << back.err;
            EXPECT_EQ(back.out, "link.txt: no puzzle solved\n");
            EXPECT_EQ(file_bytes(w.home / "secret"), "SECRET-of-the-player");
        }
    });
}

// On the way to --dir: a stranger's link in the shared folder to the
// player's own game folder is not entered; the player's own link is.
TEST_F(SharedFolders, DirIsNeverEnteredThroughAStrangersLink) {
    everywhere([&](const World& w) {
        const fs::path game = w.home / "game";
        fs::create_directory(game);
        own(game, w.player, w.player);
        write_text(game / "qbx.sav", "mine");
        own(game / "qbx.sav", w.player, w.player);
        as_stranger(w.shared, "ln -s '" + game.string() + "' y");
        const Spawned refused = runner(w, {"--dir", (w.shared / "y").string(), "play.qbx"});
        EXPECT_EQ(refused.status, 2) << refused.err;
        EXPECT_NE(refused.err.find("cannot enter "), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("Permission denied"), std::string::npos) << refused.err;
        EXPECT_EQ(file_bytes(game / "qbx.sav"), "mine");
#ifdef QBX_DESKTOP_PATH
        // The desktop game refuses it the same way, before it opens a window.
        const Spawned desktop =
            spawn_as(w.player, w.home.string(), {QBX_DESKTOP_PATH, "--dir", (w.shared / "y").string()});
        EXPECT_EQ(desktop.status, 2) << desktop.err;
        EXPECT_NE(desktop.err.find("cannot use the folder "), std::string::npos) << desktop.err;
        EXPECT_NE(desktop.err.find("Permission denied"), std::string::npos) << desktop.err;
#endif

        fs::create_symlink(game, w.home / "mine");
        own(w.home / "mine", w.player, w.player);
        const Spawned entered = runner(w, {"--dir", (w.home / "mine").string(), "play.qbx"});
        EXPECT_EQ(entered.status, 0) << entered.err;
    });
}

}  // namespace
