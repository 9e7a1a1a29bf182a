# check_one_door_catches.cmake: the one-door check run on sources made to
# test it (one_door/faults): it must fail and name every line of code in
# hosts/ways.cpp, and nothing of hosts/fine.cpp or of files/, where the door is.
#   cmake -DCHECK=check_one_door.cmake -DFIXTURES=one_door/faults -P check_one_door_catches.cmake
if(NOT CHECK OR NOT FIXTURES)
  message(FATAL_ERROR "CHECK and FIXTURES must be set")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURES} -P ${CHECK}
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed sources that reach the disk by name:\n${said}")
endif()

# Read as lines whatever they hold (";", "[" and "]" mean something to a
# CMake list).
file(READ ${FIXTURES}/hosts/ways.cpp text)
string(REPLACE ";" "@SEMICOLON@" text "${text}")
string(REPLACE "[" "@OPEN@" text "${text}")
string(REPLACE "]" "@CLOSE@" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(missed "")
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line STREQUAL "" OR line MATCHES "^[ \t]*//")
    continue()
  endif()
  string(FIND "${said}" "hosts/ways.cpp:${number}: " at)
  if(at EQUAL -1)
    string(REPLACE "@SEMICOLON@" ";" line "${line}")
    string(REPLACE "@OPEN@" "[" line "${line}")
    string(REPLACE "@CLOSE@" "]" line "${line}")
    string(APPEND missed "  ways.cpp:${number}: ${line}\n")
  endif()
endforeach()
if(missed)
  message(FATAL_ERROR "the check missed these ways to the disk:\n${missed}")
endif()
foreach(fine "hosts/fine.cpp:" "files/")
  string(FIND "${said}" "${fine}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check named code that reaches no disk by name (${fine}):\n${said}")
  endif()
endforeach()
message(STATUS "the one-door check names every way in ways.cpp, and nothing else")
