# The Windows build's audio (included from engine/audio/CMakeLists.txt): the
# channels' shared logic over DirectShow's player. The player program links
# corvala_audio.
add_library(corvala_audio OBJECT
  ${corvala_audio_shared_sources}
  win32/DirectShowChannelPlayer.cpp
)
target_include_directories(corvala_audio PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(corvala_audio PUBLIC CorvalaBase strmiids dsound ole32 oleaut32 uuid)

if(BUILD_TESTING)
  add_subdirectory(win32/tests)
  add_subdirectory(win32/bench)
endif()
