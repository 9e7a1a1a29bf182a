// shared.cpp: storage of the globals every screen shares.
#include "ui/shared.h"

#include <string>

#include "platform/inspect.h"

int16_t Game;
unsigned char* Screenstore;
unsigned char* Scrnstr;

INSPECT("Game", [] { return std::to_string(Game); });
