# check_page_names.cmake: every call the game's script makes on the page's
# host object (Module.qbxHost.NAME in src/hosts/web) is named in the
# externs Closure keeps (src/hosts/web/closure_externs.js). Closure renames
# what it is not told of, and the page's method is then never called: the
# game goes on and nothing says so.
#   cmake -DSOURCE_DIR=... -P check_page_names.cmake
file(GLOB_RECURSE sources "${SOURCE_DIR}/src/hosts/web/*.cpp" "${SOURCE_DIR}/src/hosts/web/*.h"
  "${SOURCE_DIR}/src/hosts/web/*.js")
file(READ "${SOURCE_DIR}/src/hosts/web/closure_externs.js" externs)
set(missing "")
foreach(source IN LISTS sources)
  if(source MATCHES "closure_externs\\.js$")
    continue()
  endif()
  file(READ "${source}" text)
  string(REGEX MATCHALL "Module\\.qbxHost\\.[A-Za-z_][A-Za-z0-9_]*" calls "${text}")
  foreach(call IN LISTS calls)
    string(REGEX REPLACE "^Module\\.qbxHost\\." "" name "${call}")
    string(REGEX MATCH "QuibbexShared\\.${name};" kept "${externs}")
    if(NOT kept)
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
      list(APPEND missing "${shown}: ${call}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES missing)
if(missing)
  list(JOIN missing "\n  " listed)
  message(FATAL_ERROR "not in src/hosts/web/closure_externs.js, so Closure renames them:\n  ${listed}")
endif()
