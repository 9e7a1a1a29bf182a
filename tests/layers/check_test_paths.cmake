# check_test_paths.cmake: no test aims a link, a swap or a comparison at a
# file of the system. The tests run as root: a test that plants a link to
# /etc/passwd and checks the file is unchanged destroys the machine the day
# the save follows the link. A link's target, a swapped-in file and a file a
# test reads back to compare are always the test's own, in its own folder.
#
# A statement (a line of code, or a call or a command wrapped over lines)
# that names a system path (/etc, /root, /home, /usr, /var, /proc/sys, ~/,
# $HOME and the like) is a fault when it links, moves, copies, reads,
# writes or compares files. A device (/dev/null) is a fault only as a link's
# target on the same line: elsewhere it is the empty stream of a program
# run. Comments are not looked at. A path that climbs from the
# test's folder (../etc) or a request to a server that names one
# ('/..%2fetc/passwd') is no system path here: no file of the system is
# reached by it.
#   cmake -DSOURCE_DIR=DIR [-DFOLDERS=a,b/c] [-DSKIP=REGEX] -P check_test_paths.cmake
# FOLDERS (of SOURCE_DIR, all of it by default) are looked through; files
# whose path from SOURCE_DIR matches SKIP are not.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
if(NOT FOLDERS)
  set(FOLDERS ".")
endif()
string(REPLACE "," ";" FOLDERS "${FOLDERS}")

set(before "(^|[^A-Za-z0-9_.%~$-])")
set(after "([^A-Za-z0-9_.-]|$)")
set(system "etc|root|home|boot|usr|var|bin|sbin|lib|lib32|lib64|opt|srv|proc/sys|sys|run|mnt|media|snap")
set(path_regex "${before}/(${system})${after}|${before}~/|\\$HOME|\\$\\{HOME\\}|getenv\\(\"HOME\"\\)")
set(device_regex "${before}/dev/")

# Links and swaps: C++, the shell, Python, JavaScript, Windows.
set(link_words "create_symlink|create_directory_symlink|create_hard_link|copy_symlink|symlink|symlinkat|link")
string(APPEND link_words "|linkat|rename|renameat|renameat2|mknod|mkfifo|os\\.replace|CreateSymbolicLink[A-Z]*")
string(APPEND link_words "|CreateHardLink[A-Z]*|MoveFile[A-Za-z]*|symlinkSync|linkSync|renameSync")
set(link_regex "(^|[^A-Za-z0-9_])(${link_words})[ \t]*\\(")
string(APPEND link_regex "|(^|[^A-Za-z0-9_-])(ln|mv|mklink|junction)[ \t]")
# Reading, writing, copying and comparing files.
set(read_words "read_file|read_file_bytes|file_bytes|write_file|write_text|fopen|open|stat_of|stat|lstat")
string(APPEND read_words "|equivalent|is_character_file|is_regular_file|exists|copy_file|readFileSync|readFile")
string(APPEND read_words "|writeFileSync|writeFile|copyFileSync|copyFile")
set(read_regex "(^|[^A-Za-z0-9_])(${read_words})[ \t]*\\(|std::(i|o)?fstream|(^|[^A-Za-z0-9_])(i|o)fstream")
string(APPEND read_regex "|(^|[^A-Za-z0-9_-])(cp|cat|cmp|diff|sha256sum|md5sum|tee|dd|truncate)[ \t]")
string(APPEND read_regex "|[<>][ \t]*[\"']?/")

set(faults "")
set(count 0)
set(sources "")
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE more ${SOURCE_DIR}/${folder}/*)
  list(APPEND sources ${more})
endforeach()
foreach(file ${sources})
  file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
  if(relative MATCHES "/node_modules/")
    continue()
  endif()
  if(SKIP AND relative MATCHES "${SKIP}")
    continue()
  endif()
  get_filename_component(name ${file} NAME)
  # Sources and scripts: named .cpp and the like, or with no dot at all.
  if(NOT name MATCHES "\\.(cpp|h|c|js|mjs|py|sh)$" AND name MATCHES "\\.")
    continue()
  endif()
  math(EXPR count "${count} + 1")
  # Read as lines whatever they hold (";", "[", "]" and "\" mean something
  # to a CMake list).
  file(READ ${file} text)
  string(REPLACE ";" "@SEMICOLON@" text "${text}")
  string(REPLACE "[" "@OPEN@" text "${text}")
  string(REPLACE "]" "@CLOSE@" text "${text}")
  string(REPLACE "\\" "@BACKSLASH@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  # Statement by statement: a line whose code ends in "(", ",", "+", "=",
  # "&&", "|" or "\" goes on on the next line of code.
  set(number 0)
  set(paths "")
  set(acts FALSE)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*(//|#|/?\\*)")
      continue()
    endif()
    # A comment at the end of a line says nothing either.
    string(REGEX REPLACE "[ \t](//|#) .*" "" line "${line}")
    set(code "${line}")
    if(code MATCHES "${device_regex}" AND code MATCHES "${link_regex}")
      list(APPEND paths ${number})
      set(acts TRUE)
    elseif(code MATCHES "${path_regex}")
      list(APPEND paths ${number})
    endif()
    set(line_${number} "${line}")
    if(code MATCHES "${link_regex}" OR code MATCHES "${read_regex}")
      set(acts TRUE)
    endif()
    if(NOT code MATCHES "(\\(|,|\\+|=|&&|\\||@BACKSLASH@|@OPEN@)[ \t]*$")
      if(acts)
        foreach(at ${paths})
          string(STRIP "${line_${at}}" shown)
          string(REPLACE "@SEMICOLON@" ";" shown "${shown}")
          string(REPLACE "@OPEN@" "[" shown "${shown}")
          string(REPLACE "@CLOSE@" "]" shown "${shown}")
          string(REPLACE "@BACKSLASH@" "\\" shown "${shown}")
          string(APPEND faults "  ${relative}:${at}: ${shown}\n")
        endforeach()
      endif()
      set(paths "")
      set(acts FALSE)
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "tests that aim a link, a swap or a comparison at a file of the system (aim it at a "
    "decoy: a file the test made in its own folder, with bytes it knows):\n${faults}")
endif()
message(STATUS "${count} files, no link, swap or comparison aimed at a file of the system")
