// fine.cpp: code that only looks like a way to the disk. The check names
// none of it. Never built. fopen("x") in a comment is no call.
struct stat info {};
int a = fstat(fd, &info);
queue.remove(item);
file->open(kind);
KeptFile save_file;
std::FILE* b = open_to_read("x");
bool c = enter_folder(dir);
auto d = std::remove_if(names.begin(), names.end(), hidden);
int e = reopen(kind);
HANDLE f = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
