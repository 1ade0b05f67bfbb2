# The game's songs: text scores turned into XM modules (kept beside the build for listening in
# other players) and packed into the game's music container, in the order the game's song ids
# expect: menu, time running out, game over, in-game.
set(FALLINGBLOCKS_SONG_SCORES menu time gameover ingame)
set(FALLINGBLOCKS_MUSIC ${QF_APP_DIR}/content/fallingblocks/music.vq CACHE INTERNAL "The falling-blocks music container")

set(song_xms)
foreach(song ${FALLINGBLOCKS_SONG_SCORES})
  set(score ${CMAKE_CURRENT_LIST_DIR}/${song}.score)
  set(xm ${CMAKE_BINARY_DIR}/songs/${song}.xm)
  add_custom_command(OUTPUT ${xm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/songs
    COMMAND $<TARGET_FILE:songcompose> ${score} ${xm}
    DEPENDS songcompose ${score}
    COMMENT "Composing ${song}.xm")
  list(APPEND song_xms ${xm})
endforeach()

add_custom_command(OUTPUT ${FALLINGBLOCKS_MUSIC}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QF_APP_DIR}/content/fallingblocks
  COMMAND $<TARGET_FILE:xm2vq> -o ${FALLINGBLOCKS_MUSIC} ${song_xms}
  DEPENDS xm2vq ${song_xms}
  COMMENT "Packing the falling-blocks music container")
add_custom_target(fallingblocks_music ALL DEPENDS ${FALLINGBLOCKS_MUSIC})
