// write_fully.h: all of a text to a file descriptor, unbuffered, so that
// what the program said is out even if it is stopped right after.
#pragma once

void write_fully(int fd, const char* text);
