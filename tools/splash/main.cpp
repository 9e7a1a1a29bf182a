// main.cpp: qbx_splash writes the game's splash picture, or the loader's test
// pictures.
//   qbx_splash picture FILE.PCX
//   qbx_splash fixtures DIR
#include <cstdio>
#include <string>

#include "fixtures.h"
#include "pcx_write.h"
#include "splash_picture.h"

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode == "picture") {
        if (write_file(argv[2], encode(draw_splash()))) return 0;
    } else if (mode == "fixtures") {
        if (write_fixtures(argv[2])) return 0;
    } else {
        std::fprintf(stderr, "usage: qbx_splash picture FILE.PCX | fixtures DIR\n");
        return 2;
    }
    std::fprintf(stderr, "qbx_splash: cannot write %s\n", argv[2]);
    return 1;
}
