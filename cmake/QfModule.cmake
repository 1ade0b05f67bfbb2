# Code modules: shared objects loaded at run time, each into a code domain of
# its own, and unloaded with all their code. What makes unloading real:
# hidden visibility, no GNU unique symbols (they pin a library in memory),
# only the entry point exported, no undefined symbols, and static libraries
# kept out of the export table. Shipped modules carry no debug information:
# it goes to NAME.qfm.debug beside the module, which names it in a debug link.

# GCC makes GNU unique symbols unless told not to; clang never makes them
# and does not know the option.
set(QF_NO_GNU_UNIQUE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)

# Compile settings for a static library that goes into modules.
function(qf_module_code target)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${target} PRIVATE ${QF_NO_GNU_UNIQUE})
endfunction()

# The same for one built on the runtime (hostapi, fixtures, games' libraries).
function(qf_module_library target)
  qf_module_code(${target})
  target_link_libraries(${target} PUBLIC qfrt)
endfunction()

# qf_add_module(NAME SOURCES ... [LIBS ...] [LIBRARY file] [OUTPUT_DIR dir] [FILE_NAME name]
#               [CHECK_REFUSES text])
# Builds NAME into OUTPUT_DIR/FILE_NAME (default: the application folder, NAME.qfm).
# LIBRARY puts a packed symbol library into the file, in a section of its
# own that no segment maps: the loader reads it from the file and never
# copies it with the code.
# CHECK_REFUSES (fixtures built wrong on purpose): the module check must
# refuse the file with a message containing `text`.
function(qf_add_module name)
  cmake_parse_arguments(M "" "OUTPUT_DIR;FILE_NAME;CHECK_REFUSES;LIBRARY" "SOURCES;LIBS" ${ARGN})
  if(NOT M_OUTPUT_DIR)
    set(M_OUTPUT_DIR ${QF_APP_DIR})
  endif()
  if(NOT M_FILE_NAME)
    set(M_FILE_NAME ${name}.qfm)
  endif()
  set(sources ${M_SOURCES})
  if(M_LIBRARY)
    set(asm ${CMAKE_CURRENT_BINARY_DIR}/${name}_library.S)
    # No "a" flag: the linker puts the section after everything loaded.
    # Every configure passes here (dev.sh configures on each call): written
    # only when its text changes, the file keeps its time stamp and the
    # module is not rebuilt.
    string(CONCAT asm_text
      ".section .qf_library,\"\",@progbits\n"
      ".incbin \"${M_LIBRARY}\"\n"
      ".section .note.GNU-stack,\"\",@progbits\n")
    file(CONFIGURE OUTPUT ${asm} CONTENT "${asm_text}" @ONLY)
    set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${M_LIBRARY})
    list(APPEND sources ${asm})
  endif()
  add_library(${name} MODULE ${sources})
  get_filename_component(stem ${M_FILE_NAME} NAME_WE)
  get_filename_component(ext ${M_FILE_NAME} LAST_EXT)
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${stem} SUFFIX "${ext}"
                        LIBRARY_OUTPUT_DIRECTORY ${M_OUTPUT_DIR}
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${name} PRIVATE ${QF_NO_GNU_UNIQUE})
  target_link_options(${name} PRIVATE -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/module.map
                      ${QF_NO_UNDEFINED} -Wl,--exclude-libs,ALL)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/module.map)
  target_link_libraries(${name} PRIVATE qfrt ${M_LIBS})
  # The loader copies what it maps into memory on every load; debug
  # information was most of it.
  set(module_file $<TARGET_FILE:${name}>)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${module_file} ${module_file}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=${module_file}.debug ${module_file}
    VERBATIM)
  add_test(NAME module_check_${name}
           COMMAND ${CMAKE_SOURCE_DIR}/tools/check-module.sh $<TARGET_FILE:${name}>)
  if(M_CHECK_REFUSES)
    # The check prints the message only when it refuses the file.
    set_tests_properties(module_check_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${M_CHECK_REFUSES}")
  endif()
endfunction()
