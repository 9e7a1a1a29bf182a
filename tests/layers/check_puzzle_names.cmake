# check_puzzle_names.cmake: the puzzles are named in one table (TABLE, a path
# from SOURCE_DIR: src/puzzles/puzzles.cpp), which the game, the hosts and
# the page read. Anywhere else in FOLDERS, a string that is a puzzle's name,
# title or command-line word ('Equals 6', "equal6"), or a deal's name begun
# with one ("Slide 5 deal "), is a copy of the table and a fault. Sentences
# that speak of the puzzles (help pages, descriptions) are not copies;
# comments are not looked at.
#   cmake -DSOURCE_DIR=DIR -DFOLDERS=src,web -DTABLE=src/puzzles/puzzles.cpp -P check_puzzle_names.cmake
if(NOT SOURCE_DIR OR NOT FOLDERS OR NOT TABLE)
  message(FATAL_ERROR "SOURCE_DIR, FOLDERS and TABLE must be set")
endif()
string(REPLACE "," ";" FOLDERS "${FOLDERS}")

# The names, as the table's rows give them: {game, "name", "title", "word", ...
file(STRINGS ${SOURCE_DIR}/${TABLE} rows REGEX "^[ \t]*{[0-9]+, \"[^\"]+\", \"[^\"]+\", \"[^\"]+\",")
set(names "")
foreach(row ${rows})
  string(REGEX MATCH "^[ \t]*{[0-9]+, \"([^\"]+)\", \"([^\"]+)\", \"([^\"]+)\"," row "${row}")
  list(APPEND names "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" "${CMAKE_MATCH_3}")
endforeach()
list(REMOVE_DUPLICATES names)
if(NOT names)
  message(FATAL_ERROR "no puzzle's row in ${TABLE}")
endif()
string(REPLACE ";" "|" either "${names}")
set(copy_regex "[\"'`>](${either})([\"'`<]| deal)")

set(faults "")
set(count 0)
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*)
  foreach(file ${sources})
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
    if(relative STREQUAL TABLE OR NOT relative MATCHES "\\.(cpp|h|js|html|css|webmanifest|json)$")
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
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*(//|/?\\*|<!--)")
        continue()
      endif()
      string(REGEX REPLACE "[ \t]// .*" "" code "${line}")
      if(code MATCHES "${copy_regex}")
        string(STRIP "${line}" shown)
        string(REPLACE "@SEMICOLON@" ";" shown "${shown}")
        string(REPLACE "@OPEN@" "[" shown "${shown}")
        string(REPLACE "@CLOSE@" "]" shown "${shown}")
        string(REPLACE "@BACKSLASH@" "\\" shown "${shown}")
        string(APPEND faults "  ${relative}:${number}: ${shown}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "puzzles named outside their table (${TABLE}; read it: puzzles/puzzles.h in the game, "
    "hosts/common/names/deal_title.h in a host, the state's \"puzzles\" in the page):\n${faults}")
endif()
message(STATUS "${count} files, the puzzles named only in ${TABLE}")
