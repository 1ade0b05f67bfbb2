# qf_pack_library(TARGET name SOURCE_DIR dir OUTPUT file)
# Packs the folder `dir` (library.xml and the media it names) into the data
# module `file` with libpack whenever a file in the folder changes; `name` is
# a target that is part of the default build. A relative OUTPUT is taken
# inside the application folder.
include_guard(GLOBAL)

function(qf_pack_library)
  cmake_parse_arguments(P "" "TARGET;SOURCE_DIR;OUTPUT" "" ${ARGN})
  if(NOT P_TARGET OR NOT P_SOURCE_DIR OR NOT P_OUTPUT)
    message(FATAL_ERROR "qf_pack_library needs TARGET, SOURCE_DIR and OUTPUT")
  endif()
  get_filename_component(source ${P_SOURCE_DIR} ABSOLUTE)
  if(IS_ABSOLUTE ${P_OUTPUT})
    set(output ${P_OUTPUT})
  else()
    set(output ${QF_APP_DIR}/${P_OUTPUT})
  endif()
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${source}/*)
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND $<TARGET_FILE:libpack> ${output} ${source}
    DEPENDS libpack ${inputs}
    COMMENT "Packing symbol library ${output}"
    VERBATIM)
  add_custom_target(${P_TARGET} ALL DEPENDS ${output})
endfunction()

# qf_game_library(NAME game TITLE text FONT file SOUNDS name... [INPUTS file...])
# The symbol library a game module embeds, assembled in the build folder's
# `library` folder from the game's library/library.xml, the sounds soundsynth
# makes for `game` (one NAME.wav each), a copy of the font and any INPUTS
# the caller's own commands make there, then packed by target <game>_library.
# Sets <GAME>_LIBRARY (upper case) to the packed file. TITLE names the game
# in the build's messages ("the bubble shooter's").
function(qf_game_library)
  cmake_parse_arguments(G "" "NAME;TITLE;FONT" "SOUNDS;INPUTS" ${ARGN})
  if(NOT G_NAME OR NOT G_TITLE OR NOT G_FONT OR NOT G_SOUNDS)
    message(FATAL_ERROR "qf_game_library needs NAME, TITLE, FONT and SOUNDS")
  endif()
  if(NOT EXISTS ${G_FONT})
    message(FATAL_ERROR "${G_NAME} needs ${G_FONT}: install the Debian packages of deps/debian-packages.txt")
  endif()
  set(lib_dir ${CMAKE_CURRENT_BINARY_DIR}/library)
  set(packed ${CMAKE_CURRENT_BINARY_DIR}/${G_NAME}_library.dat)
  get_filename_component(font ${G_FONT} NAME)
  set(font ${lib_dir}/fonts/${font})
  list(TRANSFORM G_SOUNDS PREPEND ${lib_dir}/sounds/ OUTPUT_VARIABLE sound_files)
  list(TRANSFORM sound_files APPEND .wav)

  add_custom_command(OUTPUT ${sound_files}
    COMMAND $<TARGET_FILE:soundsynth> ${G_NAME} ${lib_dir}/sounds
    DEPENDS soundsynth
    COMMENT "Synthesising ${G_TITLE} sounds")
  add_custom_command(OUTPUT ${font} ${lib_dir}/library.xml
    COMMAND ${CMAKE_COMMAND} -E copy ${G_FONT} ${font}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/library/library.xml ${lib_dir}/library.xml
    DEPENDS ${G_FONT} ${CMAKE_CURRENT_SOURCE_DIR}/library/library.xml)
  add_custom_command(OUTPUT ${packed}
    COMMAND $<TARGET_FILE:libpack> ${packed} ${lib_dir}
    DEPENDS libpack ${G_INPUTS} ${sound_files} ${font} ${lib_dir}/library.xml
    COMMENT "Packing ${G_TITLE} library")
  add_custom_target(${G_NAME}_library DEPENDS ${packed})
  string(TOUPPER ${G_NAME} upper)
  set(${upper}_LIBRARY ${packed} PARENT_SCOPE)
endfunction()
