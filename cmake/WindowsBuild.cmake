# The Windows build's modules: the layers the player uses, from the same
# sources as on Linux; only the platform's own parts (files, threads, the
# window, drawing, pictures and sound) come from win32/ folders beside them.
# Whose tests run here under Wine: the layers whose behaviour is the same on
# both systems.
set(CORVALA_WINDOWS_TESTED kzoos engine/script engine/compiler archive)

function(corvala_add_windows_checks)
  file(RELATIVE_PATH module ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(BUILD_TESTING AND module IN_LIST CORVALA_WINDOWS_TESTED AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt)
    add_subdirectory(tests)
  endif()
endfunction()

add_subdirectory(base)
add_subdirectory(kzoos)
add_subdirectory(engine)
add_subdirectory(archive)
add_subdirectory(saver)
add_subdirectory(stub)
