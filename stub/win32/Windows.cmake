# The Windows installer (included from stub/CMakeLists.txt in the Windows
# build): the same package checks, copy and question as on Linux, from the same
# sources; the folder, the setting that makes a saver current and the dialog are
# Windows' own.
add_library(corvala_stub STATIC
  InstallPackage.cpp
  PackageProblem.cpp
  SaverFileName.cpp
  SetupDialog.cpp
  win32/SaverPlatform.cpp
  win32/UserSaverFolder.cpp
  win32/CurrentSaverSetting.cpp
  win32/WindowsSetupProgram.cpp
)
target_include_directories(corvala_stub PUBLIC ${PROJECT_SOURCE_DIR})
# Windows has one build of the engine (whose show parameters the archive reads).
target_link_libraries(corvala_stub PUBLIC CorvalaArchive CorvalaEngineLean CorvalaBase shell32 ole32 advapi32 user32)

# The version the program shows in its properties, as numbers and as text.
string(REPLACE "." "," corvala_version_numbers "${PROJECT_VERSION}.0")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/SetupVersion.h
     CONTENT "#define CORVALA_VERSION_NUMBERS ${corvala_version_numbers}\n#define CORVALA_VERSION_TEXT \"${PROJECT_VERSION}\"\n")

add_executable(corvala-setup WIN32
  win32/main.cpp
  win32/SetupDialogWindow.cpp
  win32/WindowIcon.cpp
  SetupIcon.cpp
  win32/Setup.rc
)
set_target_properties(corvala-setup PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CORVALA_PROGRAM_DIR})
target_compile_definitions(corvala-setup PRIVATE CORVALA_VERSION="${PROJECT_VERSION}")
# Setup.rc finds the manifest beside it and the version header in the build folder.
target_include_directories(corvala-setup PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/win32 ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(corvala-setup PRIVATE corvala_stub comctl32 gdi32)
# Every self-installing file carries this program: no symbols in it.
target_link_options(corvala-setup PRIVATE -s)

if(BUILD_TESTING)
  corvala_add_test(stub_win32_tests stub
    SOURCES win32/tests/WindowsSetupTest.cpp
    LIBS corvala_stub)
endif()
