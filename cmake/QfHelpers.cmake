# qf_add_test(NAME SOURCES... LIBS ...)
# One GoogleTest executable, registered with ctest case by case.
include(GoogleTest)
function(qf_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QF_TEST_BIN_DIR})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${QF_TEST_BIN_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QF_APP_DIR=${QF_APP_DIR};QF_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# qf_add_bench(NAME SOURCES... LIBS ...)
function(qf_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QF_BENCH_BIN_DIR})
endfunction()
