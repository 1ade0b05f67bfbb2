# The module's symbol library, assembled in the build folder from the sounds
# the build synthesises and the font it draws with, then packed into one
# archive that the module embeds.
set(PIECEPUZZLE_FONT /usr/share/fonts/truetype/noto/NotoSansDisplay-Bold.ttf)
if(NOT EXISTS ${PIECEPUZZLE_FONT})
  message(FATAL_ERROR "piecepuzzle needs ${PIECEPUZZLE_FONT}: install the Debian packages of deps/debian-packages.txt")
endif()

set(lib_dir ${CMAKE_CURRENT_BINARY_DIR}/library)
set(PIECEPUZZLE_LIBRARY ${CMAKE_CURRENT_BINARY_DIR}/piecepuzzle_library.dat)
set(sound_names menu_music switch_sound press wrong increase)
list(TRANSFORM sound_names PREPEND ${lib_dir}/sounds/ OUTPUT_VARIABLE sound_files)
list(TRANSFORM sound_files APPEND .wav)

add_custom_command(OUTPUT ${sound_files}
  COMMAND $<TARGET_FILE:soundsynth> piecepuzzle ${lib_dir}/sounds
  DEPENDS soundsynth
  COMMENT "Synthesising the piece puzzle's sounds")
add_custom_command(OUTPUT ${lib_dir}/fonts/NotoSansDisplay-Bold.ttf ${lib_dir}/library.xml
  COMMAND ${CMAKE_COMMAND} -E copy ${PIECEPUZZLE_FONT} ${lib_dir}/fonts/NotoSansDisplay-Bold.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/library/library.xml ${lib_dir}/library.xml
  DEPENDS ${PIECEPUZZLE_FONT} ${CMAKE_CURRENT_SOURCE_DIR}/library/library.xml)
add_custom_command(OUTPUT ${PIECEPUZZLE_LIBRARY}
  COMMAND $<TARGET_FILE:libpack> ${PIECEPUZZLE_LIBRARY} ${lib_dir}
  DEPENDS libpack ${sound_files} ${lib_dir}/fonts/NotoSansDisplay-Bold.ttf ${lib_dir}/library.xml
  COMMENT "Packing the piece puzzle's library")
add_custom_target(piecepuzzle_library DEPENDS ${PIECEPUZZLE_LIBRARY})
