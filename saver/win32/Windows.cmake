# The Windows player (included from saver/CMakeLists.txt in the Windows build):
# the same command line, exit rules and show as on Linux; the window, the
# drawing surface, the mapped archive and the temporary folder are Windows' own.
add_library(corvala_saver STATIC
  SaverCommandLine.cpp
  SaverExitRules.cpp
  DisplayChangeMouseFilter.cpp
  TempFolderName.cpp
  win32/PrivateTempFolder.cpp
  win32/MappedFile.cpp
)
target_include_directories(corvala_saver PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(corvala_saver PUBLIC CorvalaEngineLean CorvalaArchive)

if(BUILD_TESTING)
  corvala_add_test(saver_win32_tests saver
    SOURCES win32/tests/TempAndMappingTest.cpp
    LIBS corvala_saver)
endif()
