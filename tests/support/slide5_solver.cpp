// slide5_solver.cpp: solving a Slide 5 board by three-cycles.
#include "support/slide5_solver.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

namespace {

int inverse(int arrow) { return (arrow - 30) % 10 < 5 ? arrow + 5 : arrow - 5; }

struct Commutator {
    std::vector<int> arrows;
    int a, b, c;   // the contents of a go to b, of b to c, of c to a
};

// Every row shift, column shift and their inverses, where the row and the
// column cross: each moves exactly three cells.
std::vector<Commutator> commutators() {
    std::vector<Commutator> found;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            for (const int h : {30 + r, 35 + r})
                for (const int v : {40 + c, 45 + c}) {
                    const std::vector<int> arrows = {h, v, inverse(h), inverse(v)};
                    std::vector<int> moved;
                    int to[25];
                    for (int p = 0; p < 25; ++p) {
                        int q = p;
                        for (const int a : arrows) q = slide5_moved_to(a, q);
                        to[p] = q;
                        if (q != p) moved.push_back(p);
                    }
                    if (moved.size() != 3) continue;
                    const int a = moved[0], b = to[a], c = to[b];
                    found.push_back({arrows, a, b, c});
                    // Played backwards it cycles the other way.
                    std::vector<int> back;
                    for (auto it = arrows.rbegin(); it != arrows.rend(); ++it) back.push_back(inverse(*it));
                    found.push_back({back, a, c, b});
                }
    return found;
}

// Arrows that move the contents of x to y, of y to z and of z to x.
bool three_cycle(int x, int y, int z, std::vector<int>* arrows) {
    static const std::vector<Commutator> all = commutators();
    std::map<std::array<int, 3>, const Commutator*> wanted;
    for (const Commutator& k : all) {
        wanted[{k.a, k.b, k.c}] = &k;
        wanted[{k.b, k.c, k.a}] = &k;
        wanted[{k.c, k.a, k.b}] = &k;
    }
    // Breadth first over setups: where the three cells are taken.
    std::map<std::array<int, 3>, std::pair<std::array<int, 3>, int>> from;
    std::deque<std::array<int, 3>> queue = {{x, y, z}};
    from[{x, y, z}] = {{-1, -1, -1}, 0};
    while (!queue.empty()) {
        const std::array<int, 3> at = queue.front();
        queue.pop_front();
        if (const auto hit = wanted.find(at); hit != wanted.end()) {
            std::vector<int> setup;
            for (std::array<int, 3> t = at; from[t].first[0] >= 0; t = from[t].first) setup.push_back(from[t].second);
            std::reverse(setup.begin(), setup.end());
            arrows->insert(arrows->end(), setup.begin(), setup.end());
            arrows->insert(arrows->end(), hit->second->arrows.begin(), hit->second->arrows.end());
            for (auto it = setup.rbegin(); it != setup.rend(); ++it) arrows->push_back(inverse(*it));
            return true;
        }
        for (int arrow = 30; arrow < 50; ++arrow) {
            const std::array<int, 3> next = {slide5_moved_to(arrow, at[0]), slide5_moved_to(arrow, at[1]),
                                             slide5_moved_to(arrow, at[2])};
            if (from.emplace(next, std::make_pair(at, arrow)).second) queue.push_back(next);
        }
    }
    return false;
}

}  // namespace

int slide5_moved_to(int arrow, int p) {
    int c = p / 5, r = p % 5;
    const int line = (arrow - 30) % 5;
    switch ((arrow - 30) / 5) {
    case 0: if (r == line) c = (c + 4) % 5; break;
    case 1: if (r == line) c = (c + 1) % 5; break;
    case 2: if (c == line) r = (r + 4) % 5; break;
    default: if (c == line) r = (r + 1) % 5; break;
    }
    return 5 * c + r;
}

Slide5Board slide5_play(const Slide5Board& board, const std::vector<int>& arrows) {
    Slide5Board b = board;
    for (const int arrow : arrows) {
        Slide5Board next{};
        for (int p = 0; p < 25; ++p) next[slide5_moved_to(arrow, p)] = b[p];
        b = next;
    }
    return b;
}

std::vector<int> slide5_solve(const Slide5Board& board, const Slide5Board& solution) {
    // goal[p]: where the content now at p must go. Cells already right stay.
    int goal[25];
    bool taken[25] = {};
    for (int p = 0; p < 25; ++p) goal[p] = -1;
    for (int p = 0; p < 25; ++p)
        if (board[p] == solution[p]) goal[p] = p, taken[p] = true;
    for (int p = 0; p < 25; ++p) {
        if (goal[p] >= 0) continue;
        for (int q = 0; q < 25 && goal[p] < 0; ++q)
            if (!taken[q] && solution[q] == board[p]) goal[p] = q, taken[q] = true;
        if (goal[p] < 0) return {};
    }
    // Shifts of five cells are even arrangements: an odd goal is made even by
    // exchanging the goals of two equal numbers.
    bool seen[25] = {};
    int transpositions = 0;
    for (int p = 0; p < 25; ++p) {
        int length = 0;
        for (int q = p; !seen[q]; q = goal[q]) seen[q] = true, ++length;
        if (length) transpositions += length - 1;
    }
    if (transpositions % 2) {
        bool swapped = false;
        for (int p = 0; p < 25 && !swapped; ++p)
            for (int q = p + 1; q < 25 && !swapped; ++q)
                if (board[p] == board[q]) std::swap(goal[p], goal[q]), swapped = true;
        if (!swapped) return {};
    }

    std::vector<int> arrows;
    while (true) {
        // A cycle of goals three or more long loses two cells a time; two
        // exchanges become one cycle of three.
        int start = -1, pair_a = -1, pair_c = -1;
        for (int p = 0; p < 25 && start < 0; ++p) {
            if (goal[p] == p) continue;
            if (goal[goal[p]] != p) start = p;
            else if (pair_a < 0) pair_a = p;
            else if (pair_c < 0 && p != goal[pair_a]) pair_c = p;
        }
        if (start >= 0) {
            const int x = start, y = goal[x], z = goal[y];
            if (!three_cycle(x, y, z, &arrows)) return {};
            const int after_z = goal[z];
            goal[y] = y;
            goal[z] = z;
            goal[x] = after_z == x ? x : after_z;
            continue;
        }
        if (pair_a < 0) break;
        if (pair_c < 0) return {};
        const int a = pair_a, b = goal[a], c = pair_c, d = goal[c];
        if (!three_cycle(a, b, c, &arrows)) return {};
        goal[b] = b;
        goal[c] = a;
        goal[a] = d;
    }
    return slide5_play(board, arrows) == solution ? arrows : std::vector<int>{};
}

void slide5_arrow_at(int arrow, int* x, int* y) {
    const int line = (arrow - 30) % 5;
    switch ((arrow - 30) / 5) {
    case 0: *x = 160, *y = 105 + 30 * line; break;
    case 1: *x = 480, *y = 105 + 30 * line; break;
    case 2: *x = 240 + 40 * line, *y = 45; break;
    default: *x = 240 + 40 * line, *y = 285; break;
    }
}
