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

# The camera and its GL path: the same sources as on Linux, with the context,
# the window and the display modes through WGL and GDI (render/wgl). The
# Khronos headers give the GLES 2 names and types on every system; the cross
# build takes the host's copies (only those folders, so no other host header is
# ever seen).
set(corvala_khronos_dir ${CMAKE_BINARY_DIR}/khronos-include)
foreach(folder EGL GLES2 KHR)
  file(COPY /usr/include/${folder} DESTINATION ${corvala_khronos_dir})
endforeach()
add_library(corvala_render OBJECT
  render/RenderEngine.cpp
  render/DisplaySettings.cpp
  render/GlContextInfo.cpp
  render/GlRetiredTextures.cpp
  render/GlDeviceResources.cpp
  render/GlRenderTarget.cpp
  render/ScreenVertexProgram.cpp
  render/StageFitting.cpp
  render/D3DScreenCamera.cpp
  render/D3DScreenCameraBackground.cpp
  render/TexturedQuad.cpp
  render/TexturedImage.cpp
  render/TextureImage.cpp
  render/TextureSettings.cpp
  render/FileBytes.cpp
  render/ImageLoadedQueue.cpp
  render/ImageStore.cpp
  render/ImageIo.cpp
  render/ImageCache.cpp
  render/wgl/WglApi.cpp
  render/GlApiOnce.cpp
  render/wgl/WglContext.cpp
  render/wgl/WglDevice.cpp
  render/wgl/WglRenderEngine.cpp
  render/wgl/GdiModeSource.cpp
  render/wgl/Win32ScreenWindow.cpp
)
target_include_directories(corvala_render PUBLIC ${PROJECT_SOURCE_DIR})
target_include_directories(corvala_render SYSTEM PUBLIC ${corvala_khronos_dir})
target_link_libraries(corvala_render PUBLIC corvala_render_pictures CorvalaBase KzoOsStatic opengl32 gdi32)

# The animator; the sound layer (audio/win32, DirectShow) was added above.
add_subdirectory(animator)

add_library(CorvalaEngineLean STATIC)
foreach(part script compiler render_pictures render animator audio)
  target_link_libraries(CorvalaEngineLean PUBLIC corvala_${part})
endforeach()
target_link_libraries(CorvalaEngineLean PUBLIC CorvalaBase KzoOsStatic)
# Windows has only this build of the engine; what links "the engine" gets it.
add_library(CorvalaEngine ALIAS CorvalaEngineLean)

if(BUILD_TESTING)
  add_subdirectory(render/wic/tests)
  add_subdirectory(render/wgl/tests)
endif()
