# The module's symbol library, assembled in the build folder from files the
# build makes (the word-list picture, the sounds) and the font it draws with,
# then packed into one archive that the module embeds.
set(WORDGAME_WORD_SOURCE /usr/share/dict/american-english-small)
set(WORDGAME_FONT /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
foreach(input ${WORDGAME_WORD_SOURCE} ${WORDGAME_FONT})
  if(NOT EXISTS ${input})
    message(FATAL_ERROR "wordgame needs ${input}: install the Debian packages of deps/debian-packages.txt")
  endif()
endforeach()

set(lib_dir ${CMAKE_CURRENT_BINARY_DIR}/library)
set(WORDGAME_LIBRARY ${CMAKE_CURRENT_BINARY_DIR}/wordgame_library.dat)
set(WORDGAME_WORD_PICTURE ${lib_dir}/words.png)
set(sound_names type backspace scramble found noword heartbeat bird1 bird2 bird3 monkey music)
list(TRANSFORM sound_names PREPEND ${lib_dir}/sounds/ OUTPUT_VARIABLE sound_files)
list(TRANSFORM sound_files APPEND .wav)

add_custom_command(OUTPUT ${WORDGAME_WORD_PICTURE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${lib_dir}
  COMMAND $<TARGET_FILE:wordpack> --trim ${WORDGAME_WORD_SOURCE} ${WORDGAME_WORD_PICTURE}
  DEPENDS wordpack ${WORDGAME_WORD_SOURCE}
  COMMENT "Packing the word list into its picture")
add_custom_command(OUTPUT ${sound_files}
  COMMAND $<TARGET_FILE:soundsynth> wordgame ${lib_dir}/sounds
  DEPENDS soundsynth
  COMMENT "Synthesising the word game's sounds")
add_custom_command(OUTPUT ${lib_dir}/fonts/Comfortaa-Bold.ttf ${lib_dir}/library.xml
  COMMAND ${CMAKE_COMMAND} -E copy ${WORDGAME_FONT} ${lib_dir}/fonts/Comfortaa-Bold.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/library/library.xml ${lib_dir}/library.xml
  DEPENDS ${WORDGAME_FONT} ${CMAKE_CURRENT_SOURCE_DIR}/library/library.xml)
add_custom_command(OUTPUT ${WORDGAME_LIBRARY}
  COMMAND $<TARGET_FILE:libpack> ${WORDGAME_LIBRARY} ${lib_dir}
  DEPENDS libpack ${WORDGAME_WORD_PICTURE} ${sound_files} ${lib_dir}/fonts/Comfortaa-Bold.ttf ${lib_dir}/library.xml
  COMMENT "Packing the word game's library")
add_custom_target(wordgame_library DEPENDS ${WORDGAME_LIBRARY})
