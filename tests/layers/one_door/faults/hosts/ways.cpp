// ways.cpp: each line below that is code reaches the disk by a name without
// src/files, and the one-door check must name it. Never built.
FILE* a = fopen("x", "r");
FILE* b = std::fopen("x", "r");
FILE* c = freopen("x", "r", stdin);
std::ifstream d("x");
std::ofstream e("x");
std::fstream f("x");
std::wifstream g("x");
std::wofstream h("x");
std::basic_ifstream<char> i("x");
std::filebuf j;
bool k = std::filesystem::exists("x");
namespace fs = std::filesystem;
bool l = filesystem::is_regular_file("x");
#include <filesystem>
#include <experimental/filesystem>
#include <fstream>
int m = open("x", O_RDONLY);
int n = ::openat(dir, "x", O_RDONLY);
int o = open64("x", O_RDONLY);
FILE* p = fopen64("x", "r");
int q = chdir("x");
int r = std::rename("a", "b");
int s = renameat2(dir, "a", dir, "b", 0);
int t = std::remove("a");
int u = unlink("a");
int v = mkdir("a", 0700);
int w = mkdirat(dir, "a", 0700);
int x = scandir(".", &names, nullptr, nullptr);
int y = nftw(".", visit, 4, 0);
int z = statx(dir, "x", 0, STATX_ALL, &info);
HANDLE a1 = CreateFileW(L"x", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
FILE* b1 = _wfopen(L"x", L"rb");
errno_t c1 = fopen_s(&file, "x", "rb");
errno_t d1 = _wfopen_s(&file, L"x", L"rb");
FILE* e1 = _wfsopen(L"x", L"rb", _SH_DENYNO);
errno_t f1 = _wsopen_s(&fd, L"x", _O_RDONLY, _SH_DENYNO, 0);
int g1 = _wrename(L"a", L"b");
int h1 = _wremove(L"a");
int i1 = _wunlink(L"a");
int j1 = _waccess(L"x", 0);
int k1 = _wstat64(L"x", &info);
BOOL l1 = DeleteFileW(L"x");
BOOL m1 = MoveFileExW(L"a", L"b", MOVEFILE_REPLACE_EXISTING);
BOOL n1 = SetFileAttributesW(L"x", FILE_ATTRIBUTE_NORMAL);
BOOL o1 = CreateHardLinkW(L"a", L"b", nullptr);
SDL_RWops* p1 = SDL_RWFromFile("x", "rb");
void* q1 = SDL_LoadFile("x", &size);
SDL_Surface* r1 = SDL_LoadBMP("x");
int s1 = SDL_SaveBMP(surface, "x");
// Rows [out.y, out.y + out.h) of the box: a range in a comment hides nothing.
FILE* t1 = fopen("x", "r");
int u1 = 0; FILE* v1 = fopen("x", "r");
