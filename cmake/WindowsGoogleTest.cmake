# GoogleTest for the Windows build, compiled from the sources Debian's
# googletest package ships (no Windows build of it is packaged).
set(CORVALA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
# Its own code is not held to this project's warnings.
get_directory_property(corvala_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory(${CORVALA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${corvala_options}")
# The googletest sources name their targets GTest::gtest_main and GTest::gmock
# themselves, as the installed package does.

# The tests are listed when CTest runs (under Wine), not when they are built,
# so that building needs no Wine.
function(corvala_discover_windows_tests name label)
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
endfunction()
