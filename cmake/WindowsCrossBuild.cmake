# The Windows build inside the normal one: when mingw-w64 and Wine are present,
# the tree is also cross-built (the "windows" preset's settings, in
# build/<preset>/windows) and its tests run under Wine as one test here,
# labelled "windows". Without them the build goes on and that test says what is
# missing and is reported as skipped. A build without tests (the package's)
# still cross-builds the Windows programs an export carries, and needs no Wine.
option(CORVALA_WINDOWS "Also cross-build the Windows programs when mingw-w64 and Wine are present" ON)
if(NOT CORVALA_WINDOWS)
  return()
endif()

find_program(CORVALA_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(CORVALA_WINE64 NAMES wine64 wine PATHS /usr/lib/wine)
set(corvala_windows_missing)
if(NOT CORVALA_MINGW_CXX)
  list(APPEND corvala_windows_missing "the mingw-w64 compiler (g++-mingw-w64-x86-64-posix)")
endif()
if(NOT CORVALA_WINE64 AND BUILD_TESTING)
  list(APPEND corvala_windows_missing "Wine (wine, wine64)")
endif()

if(corvala_windows_missing)
  list(JOIN corvala_windows_missing " and " what)
  set(reason "Windows build skipped: ${what} not installed (scripts/install-deps.sh installs them); no Windows player carrier (lib/corvala/windows/Somnara.exe) is made")
  message(STATUS "${reason}")
  if(NOT BUILD_TESTING)
    return()
  endif()
  add_test(NAME windows_tests COMMAND ${CMAKE_COMMAND} -E echo "${reason}")
  set_tests_properties(windows_tests PROPERTIES LABELS windows SKIP_REGULAR_EXPRESSION "Windows build skipped")
  return()
endif()

include(ExternalProject)
set(CORVALA_WINDOWS_BINARY_DIR ${CMAKE_BINARY_DIR}/windows)
ExternalProject_Add(windows_build
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CORVALA_WINDOWS_BINARY_DIR}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DCORVALA_WERROR=${CORVALA_WERROR}
    -DCORVALA_BENCHMARKS=OFF
    -DBUILD_TESTING=${BUILD_TESTING}
  INSTALL_COMMAND ""
  # The sources are this tree's: every build looks for changes in them.
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

# The Windows player beside the Linux carriers, where corvala-cli finds it.
ExternalProject_Add_Step(windows_build carrier
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVALA_CARRIER_DIR}/windows
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CORVALA_WINDOWS_BINARY_DIR}/bin/Somnara.exe
          ${CORVALA_CARRIER_DIR}/windows/Somnara.exe
  DEPENDEES build
  ALWAYS ON)

if(NOT BUILD_TESTING)
  return()
endif()
add_test(NAME windows_tests
  COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${CORVALA_WINDOWS_BINARY_DIR} --output-on-failure -j2 --timeout 300)
# Its camera test and the Windows player's tests (saver/tests) share the prefix of
# programs on an X server, and the installer's test (stub/tests) the nested build's
# own prefix: never at the same time.
set_tests_properties(windows_tests PROPERTIES LABELS windows TIMEOUT 900 RESOURCE_LOCK "corvala_wine_prefix;corvala_wine_display")
