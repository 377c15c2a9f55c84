# Where PictureFilesTest finds its pictures: its own folder and the decoders'
# fuzzing corpus. The Windows build runs the same test (engine/render/wic/tests).
function(corvala_picture_fixtures target)
  target_compile_definitions(${target} PRIVATE
    CORVALA_PICTURE_FIXTURES="${PROJECT_SOURCE_DIR}/engine/render/tests/pictures"
    CORVALA_PICTURE_CORPUS="${PROJECT_SOURCE_DIR}/engine/render/fuzz/corpus")
endfunction()
