// puzzle_games.cpp: the dealt solution typed in, the turned triangles turned back.
#include "support/puzzle_games.h"

namespace {

std::string click(int x, int y) { return click_script(x, y, 250); }

}  // namespace

std::string equal6_start_script() { return "wait 500\n" + click(320, 132) + "wait 300\n"; }
std::string tri7_start_script() { return "wait 500\n" + click(480, 132) + "wait 100\n"; }

// The squares run down each column before the next one: k = 5 is column 1, row 2, so the point is
// (195, 160).
void equal6_square_at(int k, int* x, int* y) {
    *x = 85 + 110 * (k / 3);
    *y = 40 + 60 * (k % 3);
}

// Every square typed from the dealt solution, then Check.
std::string equal6_solved_script(const std::vector<std::string>& options, const std::string& before) {
    const std::string start = before + equal6_start_script();
    // This run only learns the deal; the returned script plays the same start, so it meets the
    // same board under the same options.
    const ScriptResult dealt = run_script(ScriptRun{start, options});
    if (dealt.status != 0 || !dealt.dump.contains("EQUISTORE")) return "";
    std::string script = start;
    for (int k = 0; k < 9; ++k) {
        int x, y;
        equal6_square_at(k, &x, &y);
        script += click(x, y);
        // Each digit is a key of its own: 12 is typed as '1', then '2'.
        for (const char digit : std::to_string(dealt.dump["EQUISTORE"][k].get<int>())) {
            script += "key '";
            script += digit;
            script += "'\nwait 200\n";
        }
        script += "key Enter\nwait 200\n";
    }
    return script + click(500, 335);
}

// Each turned triangle clicked until it stands as dealt, then Check.
std::string tri7_solved_script(const std::vector<std::string>& options, const std::string& before) {
    const std::string start = before + tri7_start_script();
    const ScriptResult dealt = run_script(ScriptRun{start, options});
    if (dealt.status != 0 || !dealt.dump.contains("TRI")) return "";
    std::string script = start;
    for (int i = 0; i < 49; ++i) {
        // Row 0 is the top one, yet the indices start at the bottom: row r begins at 49 - (r + 1)²
        // and holds 2r + 1 triangles. For i = 40 the loop stops at row 2, place 0, so the click is
        // at (240, 117).
        int row = 0;
        while (i < 49 - (row + 1) * (row + 1)) ++row;
        const int place = i - (49 - (row + 1) * (row + 1));
        const int x = 320 - 40 * row + 40 * place;
        const int y = place % 2 == 0 ? 10 + 40 * row + 27 : 50 + 40 * row - 27;
        // Three turns make a full circle, so 1 turn needs two clicks, 2 turns need one and 0 none.
        for (int k = dealt.dump["TRI"][i]["turns"].get<int>(); k > 0 && k < 3; ++k) script += click(x, y);
    }
    return script + click(500, 335);
}
