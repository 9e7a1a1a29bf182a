// host_main.h: the start of a windowed game, after the system's own entry
// point has the arguments as UTF-8.
#pragma once

int host_main(int argc, char** argv);
