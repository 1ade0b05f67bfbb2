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
