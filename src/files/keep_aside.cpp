// keep_aside.cpp: the names a table kept aside is given.
#include "files/keep_aside.h"

#include <cstdio>

std::string aside_name(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "QBXBAD%02d.SAV", number);
    return name;
}
