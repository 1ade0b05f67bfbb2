# The module's symbol library: library.xml with the SVG art of library/art,
# the word-list picture the build makes, the sounds it synthesises and the
# font it draws with, packed into one archive that the module embeds.
set(WORDGAME_WORD_SOURCE /usr/share/dict/american-english-small)
if(NOT EXISTS ${WORDGAME_WORD_SOURCE})
  message(FATAL_ERROR "wordgame needs ${WORDGAME_WORD_SOURCE}: install the Debian packages of deps/debian-packages.txt")
endif()

set(WORDGAME_WORD_PICTURE ${CMAKE_CURRENT_BINARY_DIR}/library/words.png)
add_custom_command(OUTPUT ${WORDGAME_WORD_PICTURE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/library
  COMMAND $<TARGET_FILE:wordpack> --trim ${WORDGAME_WORD_SOURCE} ${WORDGAME_WORD_PICTURE}
  DEPENDS wordpack ${WORDGAME_WORD_SOURCE}
  COMMENT "Packing the word list into its picture")

file(GLOB WORDGAME_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/library/art/*.svg)
list(TRANSFORM WORDGAME_ART_SOURCES REPLACE "^${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_CURRENT_BINARY_DIR}/"
     OUTPUT_VARIABLE WORDGAME_ART)
add_custom_command(OUTPUT ${WORDGAME_ART}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/library/art
  COMMAND ${CMAKE_COMMAND} -E copy ${WORDGAME_ART_SOURCES} ${CMAKE_CURRENT_BINARY_DIR}/library/art
  DEPENDS ${WORDGAME_ART_SOURCES}
  COMMENT "Copying the word game's art")

qf_game_library(NAME wordgame TITLE "the word game's"
  FONT /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  SOUNDS type backspace scramble found noword heartbeat bird1 bird2 bird3 monkey music
  INPUTS ${WORDGAME_WORD_PICTURE} ${WORDGAME_ART})
