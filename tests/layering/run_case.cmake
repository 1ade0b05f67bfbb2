# cmake -DCASE=name -DSCRATCH=folder -DQF_CMAKE_DIR=folder -DGENERATOR=name -P run_case.cmake
# Copies the fixture into a fresh SCRATCH folder, plants the breach CASE of cases.cmake ("clean":
# none) and configures it: the clean copy must configure, a planted one must fail with exactly
# one layering error, the one the case says.
file(REMOVE_RECURSE ${SCRATCH})
file(COPY ${CMAKE_CURRENT_LIST_DIR}/fixture/ DESTINATION ${SCRATCH}/src)

set(expected "")
function(qf_layering_case name)
  cmake_parse_arguments(C "" "CMAKE" "FILE;SAYS" ${ARGN})
  if(NOT name STREQUAL CASE)
    return()
  endif()
  if(C_FILE)
    list(POP_FRONT C_FILE path)
    file(WRITE ${SCRATCH}/src/${path} "${C_FILE}")
  endif()
  file(WRITE ${SCRATCH}/src/plant.cmake "${C_CMAKE}\n")
  list(JOIN C_SAYS "; " says)
  string(REGEX REPLACE "[ \t\n]+" " " says "${says}")
  set(expected "${says}" PARENT_SCOPE)
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/cases.cmake)
if(NOT CASE STREQUAL "clean" AND NOT expected)
  message(FATAL_ERROR "cases.cmake has no case ${CASE}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SCRATCH}/src -B ${SCRATCH}/build -G ${GENERATOR}
                        -DQF_CMAKE_DIR=${QF_CMAKE_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
# Configure wraps its messages: compared with every run of white space as one space.
string(REGEX REPLACE "[ \t\n]+" " " said "${errors}")
string(REGEX MATCHALL "layering: " reported "${said}")
list(LENGTH reported count)
if(CASE STREQUAL "clean")
  if(NOT result EQUAL 0 OR count GREATER 0)
    message(FATAL_ERROR "the fixture as it is does not configure:\n${errors}")
  endif()
  return()
endif()
string(FIND "${said}" "layering: ${expected}" at)
if(result EQUAL 0 OR NOT count EQUAL 1 OR at LESS 0)
  message(FATAL_ERROR "with ${CASE} planted, configure should fail with the one error\n  layering: ${expected}\n"
                      "it ended with ${result} and said:\n${errors}")
endif()
