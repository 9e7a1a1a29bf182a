# check_one_door.cmake: only src/files turns a name into an open file or a
# folder. Anywhere else in src/, a call that opens, makes, tests, renames or
# removes a file by its name, enters a folder, or the C++ streams and
# std::filesystem that do the same, is a fault: such code would bypass the
# rules of links, file types, locks and held folders that src/files applies.
# Tests and build tools are not looked at.
#   cmake -DSOURCE_DIR=src -P check_one_door.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(calls "open|openat|openat2|open64|openat64|creat|creat64|fopen|fopen64|freopen|freopen64|fopen_s")
string(APPEND calls "|_wfopen|_wfopen_s|_wfreopen|_fsopen|_wfsopen|_open|_wopen|_sopen|_sopen_s|_wsopen|_wsopen_s")
string(APPEND calls "|opendir|fdopendir|_wopendir|scandir|scandirat|nftw|ftw|glob|_findfirst|_wfindfirst")
string(APPEND calls "|_findfirst64|_wfindfirst64|chdir|fchdir|_chdir|_wchdir|mkdir|mkdirat|_mkdir|_wmkdir|rmdir")
string(APPEND calls "|_rmdir|_wrmdir|unlink|unlinkat|_unlink|_wunlink|remove|_wremove|rename|renameat|renameat2")
string(APPEND calls "|_wrename|stat|stat64|lstat|lstat64|fstatat|fstatat64|statx|_stat|_stat64|_stati64|_wstat")
string(APPEND calls "|_wstat64|_wstati64|access|faccessat|euidaccess|_access|_waccess|mkfifo|mkfifoat|mknod|mknodat")
string(APPEND calls "|symlink|symlinkat|link|linkat|readlink|readlinkat|realpath|canonicalize_file_name|truncate")
string(APPEND calls "|truncate64|mkdtemp|mkstemp|mkostemp|tmpfile|tmpnam|chmod|fchmodat|_chmod|_wchmod|chown")
string(APPEND calls "|fchownat|lchown|utime|utimes|utimensat|_utime|_wutime|name_to_handle_at")
set(call_regex "(^|[^A-Za-z0-9_.>:])((std)?::)?(${calls})[ \t]*\\(")
set(name_regex "std::(basic_|w)?(i|o)?fstream|std::(basic_|w)?filebuf|std::filesystem|filesystem::")
string(APPEND name_regex "|#[ \t]*include[ \t]*<([a-z]+/)?(filesystem|fstream)>")
string(APPEND name_regex "|(CreateFile|SetCurrentDirectory|MoveFile|DeleteFile|GetFileAttributes|FindFirstFile)")
string(APPEND name_regex "|(CreateDirectory|RemoveDirectory|CopyFile|ReplaceFile|PathFileExists|SetFileAttributes)")
string(APPEND name_regex "|(CreateHardLink|CreateSymbolicLink)[A-Za-z]*[ \t]*\\(")
# SDL's own ways to a file by its name.
string(APPEND name_regex "|SDL_(RWFromFile|LoadFile|LoadBMP|SaveBMP|LoadWAV)")

# Named exceptions, each with its reason: a line holding one of these.
#   "CONOUT$": the Windows console a windowed program attaches to, no file.
set(exceptions "\"CONOUT\\$\"")

set(faults "")
file(GLOB_RECURSE sources ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.c)
foreach(file ${sources})
  file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
  if(relative MATCHES "^files/")
    continue()
  endif()
  # Read as lines whatever they hold: file(STRINGS) would join every line
  # after a "[" left open (a range in a comment, "[0, 10)") into one.
  file(READ ${file} text)
  string(REPLACE ";" "@SEMICOLON@" text "${text}")
  string(REPLACE "[" "@OPEN@" text "${text}")
  string(REPLACE "]" "@CLOSE@" text "${text}")
  string(REPLACE "\\" "@BACKSLASH@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*//" OR line MATCHES "${exceptions}")
      continue()
    endif()
    if(line MATCHES "${call_regex}" OR line MATCHES "${name_regex}")
      string(STRIP "${line}" line)
      string(REPLACE "@SEMICOLON@" ";" line "${line}")
      string(REPLACE "@OPEN@" "[" line "${line}")
      string(REPLACE "@CLOSE@" "]" line "${line}")
      string(REPLACE "@BACKSLASH@" "\\" line "${line}")
      string(APPEND faults "  ${relative}:${number}: ${line}\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "files or folders reached by name outside src/files (use src/files: open_file.h, "
    "replace_file.h, kept_file.h, folder.h):\n${faults}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, every name turned into a file or a folder by src/files")
