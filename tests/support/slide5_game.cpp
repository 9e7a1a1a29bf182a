// slide5_game.cpp: from the dealt board to the clicks that solve it.
#include "support/slide5_game.h"

#include "support/slide5_solver.h"

namespace {

// The press comes a little after the pointer is in place, as a player's does.
std::string press(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\ndown\nwait 50\nup\nwait 200\n";
}

Slide5Board board_of(const nlohmann::json& grid) {
    Slide5Board b{};
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) b[5 * c + r] = grid.at(c).at(r).get<int>();
    return b;
}

}  // namespace

std::string slide5_start_script() { return "wait 500\n" + press(160, 132) + "wait 300\n"; }  // the menu's "Slide 5"

std::string slide5_solved_script(const std::vector<std::string>& options, const std::string& before) {
    const std::string start = before + slide5_start_script();
    const ScriptResult dealt = run_script(ScriptRun{start, options});
    if (dealt.status != 0 || !dealt.dump.contains("N")) return "";
    std::string script = start;
    for (const int arrow : slide5_solve(board_of(dealt.dump["N"]), board_of(dealt.dump["S"]))) {
        int x, y;
        slide5_arrow_at(arrow, &x, &y);
        script += press(x, y);
    }
    return script + press(500, 335);  // Check
}
