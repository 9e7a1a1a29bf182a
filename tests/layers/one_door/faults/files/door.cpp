// door.cpp: src/files itself, where every way to the disk belongs.
FILE* a = fopen("x", "r");
