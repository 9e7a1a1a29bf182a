// pcx_scrn.h: the splash picture reader. A run-length encoded PCX picture of
// one bit plane is drawn 50 rows at a time at (120, 25), set pixels ORed on in
// colour 8; the picture's own palette is not used.
#pragma once

#include <cstdint>
#include <cstdio>

// 1 when the file could be opened (whether or not it held a picture), else 0.
int16_t Draw_a_pcx_screen(const char* filename);

// Decodes the picture from just after the header, band by band into buffer,
// and draws each band.
void UnpackPcxFile(unsigned char* buffer, std::FILE* file);

// Decodes one picture row into the row slot at line; the bytes written.
int16_t ReadPcxLine(unsigned char* line, std::FILE* file);
