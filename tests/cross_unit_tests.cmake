# A cross build (Windows) builds the unit tests only, with GoogleTest from
# Debian's source package, and runs them through the emulator (wine). The
# runner and window tests run on this machine against its programs, from
# scripts/suites/30-windows.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

add_library(qbx_test_host OBJECT support/test_host.cpp support/draw_feed.cpp)
target_link_libraries(qbx_test_host PUBLIC qbx_pc)
target_include_directories(qbx_test_host PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

file(GLOB unit_test_sources CONFIGURE_DEPENDS unit/*.cpp)
# With them, Windows' own rule of links (its junction tool made alongside).
add_executable(unit_tests ${unit_test_sources} windows/link_owner_test.cpp)
target_link_libraries(unit_tests PRIVATE qbx_game qbx_pc qbx_daily qbx_recordings qbx_files qbx_test_host gtest gtest_main)
# The PCX test pictures come from the native build's splash tool.
target_compile_definitions(unit_tests PRIVATE QBX_PCX_FIXTURES="${QBX_NATIVE_BUILD}/tests/pcx_fixtures")
# A junction, and another owner for it, as a stranger would make (the link
# rule's test starts it beside itself).
add_executable(junction windows/junction.cpp)
target_link_options(junction PRIVATE -municode)
add_dependencies(unit_tests junction)
add_test(NAME unit_tests COMMAND unit_tests)
set_tests_properties(unit_tests PROPERTIES TIMEOUT 300)

# Helpers of the save's tests under wine (scripts/suites/30-windows): one
# save through the game's own code, and a program holding the file meanwhile.
add_executable(save_once windows/save_once.cpp)
target_link_libraries(save_once PRIVATE qbx_game qbx_pc qbx_null_host)
add_executable(hold_file windows/hold_file.cpp)
# And what a player sees: a message box or an installer's page, and a
# command prompt.
add_executable(read_box windows/read_box.cpp)
target_link_options(read_box PRIVATE -municode)
add_executable(in_console windows/in_console.cpp)
target_link_options(in_console PRIVATE -municode)
