# The Windows player's engine: the same script machine and compiler as on
# Linux, in one static library like CorvalaEngineLean, and the lean picture
# path with the Windows Imaging Component in place of libjpeg-turbo and libpng.
foreach(part script compiler audio)
  add_subdirectory(${part})
endforeach()

add_library(corvala_render_pictures OBJECT
  render/PictureDecoder.cpp
  render/ExifOrientation.cpp
  render/PictureTransforms.cpp
  render/wic/WicCodecs.cpp
)
target_include_directories(corvala_render_pictures PUBLIC ${PROJECT_SOURCE_DIR})
set_source_files_properties(render/PictureTransforms.cpp PROPERTIES COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O3>")
target_link_libraries(corvala_render_pictures PUBLIC CorvalaBase windowscodecs ole32 uuid)

add_library(CorvalaEngineLean STATIC)
foreach(part script compiler render_pictures)
  target_link_libraries(CorvalaEngineLean PUBLIC corvala_${part})
endforeach()
target_link_libraries(CorvalaEngineLean PUBLIC CorvalaBase KzoOsStatic)
# Windows has only this build of the engine; what links "the engine" gets it.
add_library(CorvalaEngine ALIAS CorvalaEngineLean)

if(BUILD_TESTING)
  add_subdirectory(render/wic/tests)
endif()
