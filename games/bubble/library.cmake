# The module's symbol library, assembled in the build folder from the sounds
# the build synthesises and the font it draws with, then packed into one
# archive that the module embeds.
set(BUBBLE_FONT /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
if(NOT EXISTS ${BUBBLE_FONT})
  message(FATAL_ERROR "bubble needs ${BUBBLE_FONT}: install the Debian packages of deps/debian-packages.txt")
endif()

set(lib_dir ${CMAKE_CURRENT_BINARY_DIR}/library)
set(BUBBLE_LIBRARY ${CMAKE_CURRENT_BINARY_DIR}/bubble_library.dat)
set(sound_names SoundShoot SoundHit SoundGroup SoundWin SoundGameOver soundGliss MusicGame)
list(TRANSFORM sound_names PREPEND ${lib_dir}/sounds/ OUTPUT_VARIABLE sound_files)
list(TRANSFORM sound_files APPEND .wav)

add_custom_command(OUTPUT ${sound_files}
  COMMAND $<TARGET_FILE:soundsynth> bubble ${lib_dir}/sounds
  DEPENDS soundsynth
  COMMENT "Synthesising the bubble shooter's sounds")
add_custom_command(OUTPUT ${lib_dir}/fonts/Comfortaa-Bold.ttf ${lib_dir}/library.xml
  COMMAND ${CMAKE_COMMAND} -E copy ${BUBBLE_FONT} ${lib_dir}/fonts/Comfortaa-Bold.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/library/library.xml ${lib_dir}/library.xml
  DEPENDS ${BUBBLE_FONT} ${CMAKE_CURRENT_SOURCE_DIR}/library/library.xml)
add_custom_command(OUTPUT ${BUBBLE_LIBRARY}
  COMMAND $<TARGET_FILE:libpack> ${BUBBLE_LIBRARY} ${lib_dir}
  DEPENDS libpack ${sound_files} ${lib_dir}/fonts/Comfortaa-Bold.ttf ${lib_dir}/library.xml
  COMMENT "Packing the bubble shooter's library")
add_custom_target(bubble_library DEPENDS ${BUBBLE_LIBRARY})
