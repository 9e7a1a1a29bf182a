// table_check.h: the game's own rule of which bytes of QBX.SAV load as best
// times, handed down to what lies below the game (a recording's header).
#pragma once

#include <string>

bool table_loads(const std::string& bytes);
