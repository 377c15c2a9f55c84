# The Windows player's engine: the same script machine and compiler as on
# Linux, in one static library like CorvalaEngineLean.
foreach(part script compiler)
  add_subdirectory(${part})
endforeach()

add_library(CorvalaEngineLean STATIC)
foreach(part script compiler)
  target_link_libraries(CorvalaEngineLean PUBLIC corvala_${part})
endforeach()
target_link_libraries(CorvalaEngineLean PUBLIC CorvalaBase KzoOsStatic)
# Windows has only this build of the engine; what links "the engine" gets it.
add_library(CorvalaEngine ALIAS CorvalaEngineLean)
