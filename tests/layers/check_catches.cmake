# check_catches.cmake: a check of the sources run on sources made to test it
# (FIXTURES): it must fail, name every line marked "fault" there (by its file
# and line, "FILE:LINE: "), and no other line. A fault is marked at the end
# of its line: "// fault", "# fault" or "<!-- fault -->".
#   cmake -DCHECK=check_test_paths.cmake -DFIXTURES=test_paths
#         [-DCHECK_OPTIONS=FOLDERS=src,web|TABLE=src/puzzles/puzzles.cpp] -P check_catches.cmake
# CHECK_OPTIONS are the check's own, NAME=VALUE, split by "|".
if(NOT CHECK OR NOT FIXTURES)
  message(FATAL_ERROR "CHECK and FIXTURES must be set")
endif()
set(options "")
if(CHECK_OPTIONS)
  string(REPLACE "|" ";" given "${CHECK_OPTIONS}")
  foreach(option ${given})
    list(APPEND options "-D${option}")
  endforeach()
endif()
get_filename_component(check_name ${CHECK} NAME)

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURES} ${options} -P ${CHECK}
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(status EQUAL 0)
  message(FATAL_ERROR "${check_name} passed the faults made for it:\n${said}")
endif()

set(missed "")
set(named_wrongly "")
file(GLOB_RECURSE fixtures RELATIVE ${FIXTURES} ${FIXTURES}/*)
foreach(fixture ${fixtures})
  # Read as lines whatever they hold (";", "[" and "]" mean something to a
  # CMake list).
  file(READ ${FIXTURES}/${fixture} text)
  string(REPLACE ";" "@SEMICOLON@" text "${text}")
  string(REPLACE "[" "@OPEN@" text "${text}")
  string(REPLACE "]" "@CLOSE@" text "${text}")
  string(REPLACE "\\" "@BACKSLASH@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(FIND "${said}" "${fixture}:${number}: " at)
    string(REPLACE "@SEMICOLON@" ";" line "${line}")
    string(REPLACE "@OPEN@" "[" line "${line}")
    string(REPLACE "@CLOSE@" "]" line "${line}")
    string(REPLACE "@BACKSLASH@" "\\" line "${line}")
    if(line MATCHES "[ \t](//|#) fault$" OR line MATCHES "[ \t]<!-- fault -->$")
      if(at EQUAL -1)
        string(APPEND missed "  ${fixture}:${number}: ${line}\n")
      endif()
    elseif(NOT at EQUAL -1)
      string(APPEND named_wrongly "  ${fixture}:${number}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(missed)
  message(FATAL_ERROR "${check_name} missed these lines marked as faults:\n${missed}")
endif()
if(named_wrongly)
  message(FATAL_ERROR "${check_name} named lines that are no fault:\n${named_wrongly}")
endif()
message(STATUS "${check_name} names every fault in ${FIXTURES}, and nothing else")
