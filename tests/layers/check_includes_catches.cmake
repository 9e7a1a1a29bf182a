# check_includes_catches.cmake: the check of the layers' includes run on
# sources made to test it (includes/): it must fail, name every include
# marked "fault" there, and no other.
#   cmake -DCHECK=check_includes.cmake -DFIXTURES=includes -P check_includes_catches.cmake
if(NOT CHECK OR NOT FIXTURES)
  message(FATAL_ERROR "CHECK and FIXTURES must be set")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURES} -P ${CHECK}
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed includes that cross the layers:\n${said}")
endif()

set(missed "")
set(named_wrongly "")
file(GLOB_RECURSE fixtures RELATIVE ${FIXTURES} ${FIXTURES}/*)
foreach(fixture ${fixtures})
  file(STRINGS ${FIXTURES}/${fixture} includes REGEX "^#include ")
  foreach(line ${includes})
    # The check names a file and its include as written, each once.
    string(FIND "${said}" "  ${fixture}: ${line}\n" at)
    if(line MATCHES " // fault$")
      if(at EQUAL -1)
        string(APPEND missed "  ${fixture}: ${line}\n")
      endif()
    elseif(NOT at EQUAL -1)
      string(APPEND named_wrongly "  ${fixture}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(missed)
  message(FATAL_ERROR "the check missed these includes across the layers:\n${missed}")
endif()
if(named_wrongly)
  message(FATAL_ERROR "the check named includes that cross no layer:\n${named_wrongly}")
endif()
message(STATUS "the check of the layers' includes names every fault in ${FIXTURES}, and nothing else")
