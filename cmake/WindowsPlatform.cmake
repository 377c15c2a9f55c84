# What every target of the Windows build shares: how its programs link and run.

# Programs carry their C and C++ runtimes, so that a screen saver sent to
# someone needs no DLL beside it.
add_link_options(-static)

# Files are opened in binary mode by default (see base/win32/BinaryFileMode.cpp).
add_library(corvala_binary_files OBJECT ${PROJECT_SOURCE_DIR}/base/win32/BinaryFileMode.cpp)
link_libraries(corvala_binary_files)

# The C runtime knows inheritable descriptors by another name; a descriptor a
# child process inherits would keep a file open after its owner is done.
add_compile_definitions(O_CLOEXEC=_O_NOINHERIT _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX)

# The build's programs run here under Wine, in a prefix of the build folder's
# own (made on first use), never in the user's ~/.wine.
set(CORVALA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${CORVALA_WINE_PREFIX})

# Every test here carries the label "windows" beside its layer's.
set_property(DIRECTORY PROPERTY LABELS windows)
