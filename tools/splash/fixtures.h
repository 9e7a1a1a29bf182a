// fixtures.h: the small PCX files the loader's tests draw.
#pragma once

#include <string>

// Writes every fixture into dir (NAME.pcx, and NAME.pbm with the picture it
// holds where there is one). False when a file cannot be written.
bool write_fixtures(const std::string& dir);
