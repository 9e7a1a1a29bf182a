// long_links_test.cpp: the links of long games by mouse. Two two-minute
// Slide 5 solves with a pointer that never rests, an original and a race's
// answer to it, go into one answer link of under 4,000 characters that
// replays to the same end as the recordings; links made before the coding
// still open.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/runner.h"
#include "support/slide5_game.h"
#include "support/slide5_solver.h"

namespace {

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};
const size_t kChatLink = 4000;  // many chat programs cut or refuse a longer link

// A player's hand as the recorder sees one: the pointer travels at 60 Hz,
// a little unsteadily, from press to press (each held 80 ms) for about
// SECONDS in all.
std::string hand(const std::vector<std::pair<int, int>>& points, int seconds, uint32_t seed) {
    std::string script;
    int x = 320, y = 175;
    const int per_press = seconds * 1000 / static_cast<int>(points.size());
    const auto jitter = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>(seed >> 16) % 5 - 2;
    };
    for (const auto& [to_x, to_y] : points) {
        const int steps = std::max(2, (per_press - 80) / 17);
        for (int i = 1; i <= steps; ++i)
            script += "move " + std::to_string(x + (to_x - x) * i / steps + jitter()) + " " +
                      std::to_string(y + (to_y - y) * i / steps + jitter()) + "\nwait 17\n";
        x = to_x;
        y = to_y;
        script += "move " + std::to_string(x) + " " + std::to_string(y) + "\ndown\nwait 40\nmove " +
                  std::to_string(x + 1) + " " + std::to_string(y) + "\nwait 40\nup\n";
    }
    return script;
}

// A coded link ("#r=~") holding CODING as it is, right or wrong.
std::string coded_link(const std::string& coding) {
    uLongf size = compressBound(static_cast<uLong>(coding.size()));
    std::string packed(size, '\0');
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(coding.data()));
    z.avail_in = static_cast<uInt>(coding.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out = "#r=~";
    uint32_t bits = 0;
    int held = 0;
    for (const unsigned char c : packed) {
        bits = bits << 8 | c;
        for (held += 8; held >= 6;) out += kDigits[bits >> (held -= 6) & 63];
    }
    if (held > 0) out += kDigits[bits << (6 - held) & 63];
    return out;
}

// The coding of lines kept as text, as link_code.h lays it out (fewer than
// 2^21 lines).
std::string kept_coding(const std::string& text) {
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    std::string out;
    for (size_t n = lines; n >= 0x80; n >>= 7) out += static_cast<char>((n & 0x7F) | 0x80);
    out += static_cast<char>(lines >> (7 * (out.size())));
    return out + std::string(lines, '\0') + text;
}

std::string name_it(const std::string& name) { return name_entry_script(name, 4500); }

std::string link_of(const std::string& recording) {
    ScriptRun run{recording};
    run.verb = "--link";
    const ScriptResult r = run_script(run);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out.substr(0, r.out.find('\n'));
}

ScriptResult verify(const std::string& recording) {
    ScriptRun run{recording};
    run.verb = "--verify";
    run.timeout_seconds = 120;
    return run_script(run);
}

// A link made before the coding: a Slide 5 solve by clicks ("Ada", 00:28),
// and a race's answer to it ("Kim", 00:23) with that game beside it.
const std::string kOldLink =
    "#r=zVfLTsMwELz7K3zrKdL6SdxbD_wBP-AQAxEhKYlL4e8pTZHg1I6llXJyYk1G6_Xs7Ob90DVN-qym9DhObTc8SyXmHKcsVQi2I"
    "lORe1C01bQ1JHJs-iSHcUhi3vdxflmej7HL0hGJt_EjSeVJKqOXXU2iHY-D7NNT_sWJw_7f-9_vyF3Da3fBWyKp69vxZ37Ph0fjs"
    "TXOb9dFD9yWtjC91gB9jYsB5bfYaWFtEph9czveeCh8EI5GU1S5hk3KP6dFwkHxcPhoaWHaRLVW4suMRlJks8TrJHDpBkBtGk8nH"
    "_35tCA9VFu6IPuBTw0of0ktMovBM2ff84kTrUWY3zJ7iV2VMxeIE5mRUHxBo0Dp0cvlHDlLGh2nlXheK_HrshJUDSV9kfHnEnXmE"
    "udfUWNxp9sy10dme3faeU1fcrPbLGt7WeOy3g85TQtWEQXxDQ";
const std::string kOldAnswerLink =
    "#r=zVhBboMwELz7Fb7lhLS2FxfnnlOv_QA0botKIAWnaX_fNCRSbslYWomTAY2H9Xp21vB1aJsm_hRjfB3Gbdu_a6OmVI9JmxC4I"
    "FdQ-WJobWntSKW66aLuhz6qad_V08d8fazbpEsitRu-ozaetHF2fmpJbYdjr7v4lq44ddjf3Bvmm3lU3sPb63uYSNvqcfyZ38vh0"
    "Xi4wvl5WfTAblmG6a0F6CtcDCg_Y6uFtUlg9t3jeOeh8EE4Gk1W5ToxKf-vFgkHxcPho6WFaRPVWo4vCxpJls2SrJPApRsAtVk8n"
    "XL059WC9FBt2YzsBzk1oPw5tSgsBi-cfS8nTrQWYX4W9hJelDNniBM5I6H4jEaB0qObK3nkzGl0klbiZa3EL8tKUDXk9EXBj0vUm"
    "XOcf0GNpTztlrt_ZOan04TP-KtXz6t5bC_jbh43fYrj5T8DUVB_&vs=zVfLTsMwELz7K3zrKdL6SdxbD_wBP-AQAxEhKYlL4e8pT"
    "ZHg1I6llXJyYk1G6_Xs7Ob90DVN-qym9DhObTc8SyXmHKcsVQi2IlORe1C01bQ1JHJs-iSHcUhi3vdxflmej7HL0hGJt_EjSeVJK"
    "qOXXU2iHY-D7NNT_sWJw_7f-9_vyF3Da3fBWyKp69vxZ37Ph0fjsTXOb9dFD9yWtjC91gB9jYsB5bfYaWFtEph9czveeCh8EI5GU"
    "1S5hk3KP6dFwkHxcPhoaWHaRLVW4suMRlJks8TrJHDpBkBtGk8nH_35tCA9VFu6IPuBTw0of0ktMovBM2ff84kTrUWY3zJ7iV2VM"
    "xeIE5mRUHxBo0Dp0cvlHDlLGh2nlXheK_HrshJUDSV9kfHnEnXmEudfUWNxp9sy10dme3faeU1fcrPbLGt7WeOy3g85TQtWEQXxD"
    "Q";

}  // namespace

TEST(RunnerLongLinks, TwoLongGamesByMouseShareInOneLinkUnder4000CharactersThatReplaysTheSame) {
    const ScriptResult dealt = run_script(ScriptRun{slide5_start_script(), kWhen});
    ASSERT_EQ(dealt.status, 0) << dealt.err;
    std::vector<std::pair<int, int>> points;
    for (const int arrow : slide5_solve(slide5_board_of(dealt.dump["N"]), slide5_board_of(dealt.dump["S"]))) {
        int x, y;
        slide5_arrow_at(arrow, &x, &y);
        points.emplace_back(x, y);
    }
    ASSERT_GT(points.size(), 60u);
    points.emplace_back(500, 335);  // Check

    ScriptRun played{slide5_start_script() + hand(points, 122, 1) + name_it("Ada"), kWhen};
    played.options.insert(played.options.end(), {"--record", "rec.qbx"});
    played.timeout_seconds = 120;
    const ScriptResult original_run = run_script(played);
    ASSERT_EQ(original_run.status, 0) << original_run.err;
    const std::string original = read_file(original_run.root + "/rec.qbx");

    ScriptRun raced{hand(points, 122, 2) + name_it("Kim"), {"--race", "game/original.qbx", "--record", "answer.qbx"}};
    raced.files = {{"original.qbx", original}};
    raced.timeout_seconds = 120;
    const ScriptResult answer_run = run_script(raced);
    ASSERT_EQ(answer_run.status, 0) << answer_run.err;
    const std::string answer = read_file(answer_run.root + "/answer.qbx");

    const ScriptResult original_verified = verify(original);
    const ScriptResult answer_verified = verify(answer);
    ASSERT_EQ(original_verified.status, 0) << original_verified.err;
    ASSERT_EQ(answer_verified.status, 0) << answer_verified.err;
    EXPECT_NE(original_verified.out.find("solved in 02:"), std::string::npos) << original_verified.out;
    EXPECT_NE(answer_verified.out.find("solved in 02:"), std::string::npos) << answer_verified.out;

    // The answer's link, as the page shares it: the answer, then the original's digits.
    const std::string original_link = link_of(original);
    const std::string answer_link = link_of(answer);
    const std::string both = answer_link + "&vs=" + original_link.substr(3);
    EXPECT_LT(both.size(), kChatLink);

    // Each game replays from its link through the same pictures to the same end.
    for (const auto& [link, verified] :
         {std::pair{answer_link, &answer_verified}, {original_link, &original_verified}, {both, &answer_verified}}) {
        SCOPED_TRACE(link.substr(0, 40));
        const ScriptResult from_link = verify(link);
        ASSERT_EQ(from_link.status, 0) << from_link.err;
        EXPECT_EQ(from_link.out, verified->out);
        EXPECT_EQ(from_link.shot.pixels, verified->shot.pixels);
        EXPECT_EQ(from_link.dump, verified->dump);
    }
}

TEST(RunnerLongLinks, LinksMadeBeforeTheCodingStillOpen) {
    struct Case {
        const char* what;
        std::string link;
        std::string line;
    };
    const Case cases[] = {
        {"a game", kOldLink, "script.qbx: Slide 5 deal 6656-3243-A8F4 solved in 00:28, place 1, name \"Ada\"\n"},
        {"an answer with its original", kOldAnswerLink,
         "script.qbx: Slide 5 deal 6656-3243-A8F4 solved in 00:23, place 1, name \"Kim\"\n"},
        {"the original an answer carries", "#r=" + kOldAnswerLink.substr(kOldAnswerLink.find("&vs=") + 4),
         "script.qbx: Slide 5 deal 6656-3243-A8F4 solved in 00:28, place 1, name \"Ada\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScriptResult r = verify(c.link);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.line);
        // Made again, the link is in the coding that packs it shorter, and holds the same game.
        const std::string again = link_of(c.link);
        EXPECT_LE(again.size(), c.link.substr(0, c.link.find('&')).size());
        EXPECT_EQ(verify(again).out, c.line);
    }
}

// A coded link is read up to its bounds and no further: its recording's
// 1,048,576 bytes, and 2,097,152 bytes of coding (which a recording of up to
// 1,048,576 bytes never passes); a damaged one is refused with its reason.
TEST(RunnerLongLinks, ACodedLinkIsReadUpToItsBoundsAndADamagedOneIsRefused) {
    const std::string header = "quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable none\nsplash none\n";
    std::string size = header + "# ";
    size += std::string((1 << 20) - size.size() - 1, 'x') + "\n";
    std::string coding_bound(1 << 21, '\0');
    coding_bound[0] = 1;
    coding_bound[1] = 9;  // one line of no kind: damaged once read
    const std::string damaged = "script.qbx:1: the link is damaged (its recording's coding is broken)\n";
    const std::string too_long = "script.qbx:1: the link's recording is longer than 1048576 bytes\n";
    const std::string game = coded_link(kept_coding(header));
    struct Case {
        const char* what;
        std::string link;
        std::string err;  // empty: read, and no puzzle solved
    };
    const Case cases[] = {
        {"a recording of 1048576 bytes", coded_link(kept_coding(size)), ""},
        {"a recording of 1048577 bytes", coded_link(kept_coding(size + "\n")), too_long},
        {"2097152 bytes of coding", coded_link(coding_bound), damaged},
        {"2097153 bytes of coding", coded_link(coding_bound + "x"), too_long},
        {"~ written as %7E", "#r=%7E" + game.substr(4), ""},
        {"an answer's own recording before &vs=", game + "&vs=" + game.substr(3), ""},
        {"a coding with bytes left over", coded_link(kept_coding(header) + "x"), damaged},
        {"a coding cut short", game.substr(0, game.size() - 3),
         "script.qbx:1: the link is damaged (its recording does not inflate)\n"},
        {"~ and no base64url", "#r=~AAAA@", "script.qbx:1: the link is damaged (its recording is not base64url)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScriptResult r = verify(c.link);
        EXPECT_EQ(r.status, c.err.empty() ? 0 : 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, c.err.empty() ? "script.qbx: no puzzle solved\n" : "");
    }
}
