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

set(calls "open|openat|creat|fopen|freopen|_wfopen|_wfreopen|_open|_wopen|opendir|fdopendir|chdir|fchdir|_chdir")
string(APPEND calls "|_wchdir|mkdir|_mkdir|_wmkdir|rmdir|unlink|unlinkat|remove|rename|renameat|stat|lstat|fstatat")
string(APPEND calls "|access|faccessat|mkfifo|mknod|symlink|symlinkat|link|linkat|readlink|readlinkat|realpath")
string(APPEND calls "|truncate|mkdtemp|mkstemp|tmpfile|tmpnam|chmod|chown|lchown|utime|utimes|_wstat|_stat")
set(call_regex "(^|[^A-Za-z0-9_.>:])((std)?::)?(${calls})[ \t]*\\(")
set(name_regex "std::(i|o)?fstream|std::filesystem|#[ \t]*include[ \t]*<(filesystem|fstream)>")
string(APPEND name_regex "|(CreateFile|SetCurrentDirectory|MoveFile|DeleteFile|GetFileAttributes|FindFirstFile)")
string(APPEND name_regex "|(CreateDirectory|RemoveDirectory|CopyFile|ReplaceFile|PathFileExists)[A-Za-z]*[ \t]*\\(")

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
  file(STRINGS ${file} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*//" OR line MATCHES "${exceptions}")
      continue()
    endif()
    if(line MATCHES "${call_regex}" OR line MATCHES "${name_regex}")
      string(STRIP "${line}" line)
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
