# check_settings_untouched.cmake: the tests that meet the kernel's settings
# of links, run under strace as the ordinary run runs them (without
# QBX_TEST_KERNEL_SETTINGS), open nothing under /proc/sys to write: they
# leave every machine-wide setting as they found it. Where strace is missing
# or may not trace, the check says it is skipped.
#   cmake -DSTRACE=strace -DLOG=FILE -DPROGRAMS="PROGRAM FILTER|PROGRAM FILTER" -P check_settings_untouched.cmake
# Without PROGRAMS, only the log LOG is read (a fixture of the check).
if(NOT LOG)
  message(FATAL_ERROR "LOG is not set")
endif()

if(PROGRAMS)
  if(NOT STRACE)
    message("SKIPPED: no strace here to watch the run")
    return()
  endif()
  file(REMOVE ${LOG})
  string(REPLACE "|" ";" programs "${PROGRAMS}")
  foreach(program ${programs})
    separate_arguments(words UNIX_COMMAND "${program}")
    list(GET words 0 binary)
    list(GET words 1 filter)
    execute_process(COMMAND ${STRACE} -f -qq -a1 -e trace=open,openat,openat2,creat,truncate -o ${LOG}.part
                            ${CMAKE_COMMAND} -E env --unset=QBX_TEST_KERNEL_SETTINGS ${binary} --gtest_filter=${filter}
      RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(said MATCHES "PTRACE_TRACEME|ptrace.*Operation not permitted|attach: ")
      message("SKIPPED: strace may not trace here:\n${said}")
      return()
    endif()
    # A test that fails says so itself; here only what it opened counts.
    if(NOT status EQUAL 0)
      message("${binary} --gtest_filter=${filter} ended with ${status} under strace")
    endif()
    file(READ ${LOG}.part part)
    file(APPEND ${LOG} "${part}")
    file(REMOVE ${LOG}.part)
  endforeach()
endif()

file(STRINGS ${LOG} calls REGEX "/proc/sys/")
set(written "")
set(read FALSE)
foreach(call ${calls})
  if(call MATCHES "O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\\(|truncate\\(")
    string(APPEND written "  ${call}\n")
  elseif(call MATCHES "protected_symlinks")
    set(read TRUE)
  endif()
endforeach()
if(written)
  message(FATAL_ERROR "opened under /proc/sys to write:\n${written}")
endif()
if(NOT read)
  message(FATAL_ERROR "the run never read fs.protected_symlinks: it did not run what it should watch (${LOG})")
endif()
message(STATUS "nothing under /proc/sys opened to write (${LOG})")
