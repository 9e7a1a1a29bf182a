// slide5_presses.cpp: pressing a Slide 5 solve into the window.
#include "slide5_presses.h"

#include "support/slide5_solver.h"

bool press_slide5_arrows(const Game& game, const std::vector<int>& arrows) {
    std::string presses;
    for (const int arrow : arrows) {
        int x, y, rx, ry;
        slide5_arrow_at(arrow, &x, &y);
        // A point that fails here returns before xdotool has run, so no part of the solve is
        // pressed.
        if (!game.root_point(x, y, &rx, &ry)) return false;
        presses += " mousemove " + std::to_string(rx) + " " + std::to_string(ry) + " mousedown 1 mouseup 1";
    }
    // No arrows gives false; tested first, as substr(1), which drops the leading space, would
    // throw on an empty string.
    return !presses.empty() && game.xdotool(presses.substr(1));
}

size_t left_releases_in(const std::string& path) {
    const std::string script = read_text_file(path);
    size_t ups = 0;
    // Searching on from at + 1 keeps one match from being found forever.
    for (size_t at = script.find("up left"); at != std::string::npos; at = script.find("up left", at + 1)) ++ups;
    return ups;
}
