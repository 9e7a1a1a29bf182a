// console_text.h: words for a person on standard output or error, UTF-8 in
// the program. A Windows console is written in its own wide characters, so
// it shows them whatever its code page (437, 850, ...); a file or a pipe
// gets the UTF-8 bytes as they are, on every system.
#pragma once

#include <cstdio>
#include <string>

void say_text(std::FILE* stream, const std::string& utf8);
