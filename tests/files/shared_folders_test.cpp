// shared_folders_test.cpp: the runner in a folder others may add names to,
// tried as a hostile local user would. A stranger (another user) plants
// links in a shared folder, sticky (1777, as /tmp) or not (0777), and hands
// the player a recording; the player is root or an unprivileged user, and
// the kernel's fs.protected_symlinks is tried at 0 and at 1. Whatever they
// are, the runner writes nothing through the stranger's link, copies no
// file the player could not load into a recording, and enters no folder
// through the stranger's link.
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
};

class SharedFolders : public SaveTable {
protected:
    World world(const std::string& name, uid_t player, mode_t shared_mode) {
        World w{root_ / name / "home", root_ / name / "home" / ".ssh", root_ / name / "shared", player};
        fs::create_directories(w.ssh);
        fs::create_directory(w.shared);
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
    Spawned runner(const World& w, std::vector<std::string> args) {
        const char* other = std::getenv("QBX_SCRIPT");  // another build's runner
        args.insert(args.begin(), other && *other ? other : QBX_SCRIPT_PATH);
        return spawn_as(w.player, w.home.string(), args);
    }

    // Every case below at each player, shared folder and kernel setting.
    template <typename Case>
    void everywhere(const Case& run_case) {
        kernel_setting::Hold hold;
        int n = 0;
        for (const std::string& value : kernel_setting::values_to_try(kernel_setting::kSymlinks)) {
            ASSERT_TRUE(kernel_setting::set_value(kernel_setting::kSymlinks, value));
            for (const uid_t player : {uid_t{0}, kPlayer})
                for (const mode_t shared : {mode_t{01777}, mode_t{0777}}) {
                    SCOPED_TRACE(std::string(player ? "the player" : "root") + " playing, shared folder " +
                                 (shared == 01777 ? "1777" : "0777") + ", fs.protected_symlinks = " + value);
                    run_case(world("w" + std::to_string(n++), player, shared));
                }
        }
    }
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

// The stranger links QBX.SAV to the player's secret, which the game refuses
// to load: the recording says the game found no table, and so does its link.
TEST_F(SharedFolders, ARecordingCarriesNoTableTheGameCouldNotLoad) {
    everywhere([&](const World& w) {
        write_text(w.home / "secret", "SECRET-of-the-player");
        own(w.home / "secret", w.player, w.player);
        set_mode(w.home / "secret", 0600);
        as_stranger(w.shared, "ln -s '" + (w.home / "secret").string() + "' QBX.SAV");
        const fs::path recording = w.home / "rec.qbx";
        const Spawned r = runner(w, {"--dir", w.shared.string(), "--record", recording.string(), "play.qbx"});
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string text = file_bytes(recording);
        EXPECT_NE(text.find("\ntable none\n"), std::string::npos) << text;
        EXPECT_EQ(text.find(hex_of("SECRET")), std::string::npos) << text;
        // What a link made of it carries, read back through the link.
        const Spawned link = runner(w, {"--link", recording.string()});
        EXPECT_EQ(link.status, 0) << link.err;
        write_text(w.home / "link.txt", link.out);
        const Spawned back = runner(w, {"--verify", "link.txt"});
        EXPECT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(back.out, "link.txt: no puzzle solved\n");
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
