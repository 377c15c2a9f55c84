# The Windows player (included from saver/CMakeLists.txt in the Windows build):
# the same command line, exit rules and show as on Linux; the window, the
# drawing surface, the text screens, the mapped archive and the temporary folder
# are Windows' own.
add_library(corvala_saver STATIC
  SaverCommandLine.cpp
  SaverExitRules.cpp
  DisplayChangeMouseFilter.cpp
  TempFolderName.cpp
  CSomnaraWnd.cpp
  CShowSaverWnd.cpp
  CArchiveSaverWnd.cpp
  CSaverAboutLines.cpp
  ShowActorList.cpp
  ArchiveShowCompiler.cpp
  MappedArchiveCamera.cpp
  SaverStats.cpp
  win32/PrivateTempFolder.cpp
  win32/MappedFile.cpp
  win32/CSomnaraWndErase.cpp
  win32/SaverScreenWindow.cpp
  TextScreenLayout.cpp
  win32/TextScreen.cpp
  win32/PeakMemory.cpp
  win32/CSaverAboutDlg.cpp
  win32/Win32SaverLibrary.cpp
  win32/SaverMain.cpp
)
target_include_directories(corvala_saver PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(corvala_saver PUBLIC CorvalaEngineLean CorvalaArchive gdi32 psapi)

# The player: a program of the windows subsystem, like every screen saver, with
# the show archive appended to it by the export.
add_executable(Somnara main.cpp)
target_link_libraries(Somnara PRIVATE corvala_saver)
target_compile_definitions(Somnara PRIVATE CORVALA_VERSION="${PROJECT_VERSION}")
# Stripped: every exported screen saver carries it.
target_link_options(Somnara PRIVATE -mwindows -s)
set_target_properties(Somnara PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CORVALA_PROGRAM_DIR})

if(BUILD_TESTING)
  corvala_add_test(saver_win32_tests saver
    SOURCES win32/tests/TempAndMappingTest.cpp
    LIBS corvala_saver)
endif()
