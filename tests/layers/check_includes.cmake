# check_includes.cmake: the layers as the includes show them. A host folder
# (src/hosts/NAME) includes only its own headers, hosts/common and what lies
# below the hosts; hosts/common no single host's; and nothing below the hosts
# (recordings, files, the PC, the game) any host's at all. No include climbs
# with "../". Below the game (the PC, files, recordings) nothing includes the
# game; a host reaches the game only through shell/game.h (main), but for the
# five files HACKING gives the reason of: the page's check of a file of best
# times (hosts/web/web_load_check.cpp), the check of the table a recording
# carries (hosts/common/table_check/table_check.cpp), the hosts' names of puzzles, read
# from the game's table of them (hosts/common/names/deal_title.cpp), and the page's
# word of a save that kept nothing (hosts/web/web_saves.cpp), and a day's
# deal and its menu button, asked of the game (hosts/common/race/day_deals.cpp). The two
# floors at the bottom: src/files, the door to the disk, includes only its
# own headers and the ground floor's; src/ground includes only its own.
#   cmake -DSOURCE_DIR=src -P check_includes.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(faults "")
# own: the host folder's name, "common", or "" for a file below the hosts.
function(check_file file own)
  # A path that climbs out of its folder names no layer; it is a fault too.
  file(STRINGS ${file} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*\\.\\./")
  foreach(line ${climbing})
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    string(STRIP "${line}" line)
    string(APPEND faults "  ${shown}: ${line}\n")
  endforeach()
  file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
  if(NOT relative MATCHES "^(shell|ui|scores|puzzles|pcx)/")
    file(STRINGS ${file} game_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(shell|ui|scores|puzzles|pcx)/")
    foreach(line ${game_lines})
      set(allowed FALSE)
      if(relative MATCHES "^hosts/" AND line MATCHES "\"shell/game\\.h\"")
        set(allowed TRUE)
      elseif(relative MATCHES "^hosts/(web/web_load_check|common/table_check/table_check)\\.cpp$" AND line MATCHES "\"scores/hi_score\\.h\"")
        set(allowed TRUE)
      elseif(relative STREQUAL "hosts/common/names/deal_title.cpp" AND line MATCHES "\"puzzles/puzzles\\.h\"")
        set(allowed TRUE)
      elseif(relative STREQUAL "hosts/web/web_saves.cpp" AND line MATCHES "\"scores/table_save\\.h\"")
        set(allowed TRUE)
      elseif(relative STREQUAL "hosts/common/race/day_deals.cpp" AND line MATCHES "\"shell/first_deal\\.h\"")
        set(allowed TRUE)
      endif()
      if(NOT allowed)
        string(STRIP "${line}" line)
        string(APPEND faults "  ${relative}: ${line}\n")
      endif()
    endforeach()
  endif()
  # The bottom floors: what they include of the project is their own, or
  # for the files the ground floor's (the game's and the hosts' headers are
  # named above and below, once).
  if(relative MATCHES "^(files|ground)/")
    if(CMAKE_MATCH_1 STREQUAL "files")
      set(below "files|ground")
    else()
      set(below "ground")
    endif()
    file(STRINGS ${file} project_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${project_lines})
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"(${below}|shell|ui|scores|puzzles|pcx|hosts)/")
        string(STRIP "${line}" line)
        string(APPEND faults "  ${relative}: ${line}\n")
      endif()
    endforeach()
  endif()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"hosts/")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"hosts/([^/\"]+)/.*" "\\1" included "${line}")
    set(allowed FALSE)
    if(own STREQUAL "common" AND included STREQUAL "common")
      set(allowed TRUE)
    elseif(NOT own STREQUAL "" AND NOT own STREQUAL "common" AND included MATCHES "^(common|${own})$")
      set(allowed TRUE)
    endif()
    if(NOT allowed)
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
      string(STRIP "${line}" line)
      string(APPEND faults "  ${shown}: ${line}\n")
    endif()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(file ${sources})
  file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
  if(relative MATCHES "^hosts/([^/]+)/")
    check_file(${file} ${CMAKE_MATCH_1})
  else()
    check_file(${file} "")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "includes that cross the layers:\n${faults}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, no include across the layers")
