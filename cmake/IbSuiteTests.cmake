# Registers a GoogleTest program with CTest, one CTest test per test suite.
#
#   ib_gtest_suites(<target>)
#
# Every CTest test starts the program once with --gtest_filter=<Suite>.*, so
# the suite's tests share one process start: with the sanitizers a start of a
# large test program costs a second or more of loading, which per single test
# was most of the suite's time. The suites are listed when CTest starts (the
# program's --gtest_list_tests), so a new test needs no CMake run. A suite
# gets 300 seconds a test and 900 more.
set(IB_SUITE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/IbSuiteTestsAdd.cmake)

function(ib_gtest_suites target)
  set(ctest_include "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${ctest_include}" CONTENT
"set(IB_SUITE_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(IB_SUITE_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(IB_SUITE_OUT [==[${ctest_file}]==])
include([==[${IB_SUITE_SCRIPT}]==])
include([==[${ctest_file}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${ctest_include}")
endfunction()
