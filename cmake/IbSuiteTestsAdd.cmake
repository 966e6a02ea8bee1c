# Run by CTest when it starts (see IbSuiteTests.cmake): lists the suites of
# IB_SUITE_PROGRAM and writes one add_test per suite to IB_SUITE_OUT.
if(NOT EXISTS "${IB_SUITE_PROGRAM}")
  file(WRITE "${IB_SUITE_OUT}" "add_test([==[${IB_SUITE_PROGRAM}_NOT_BUILT]==] [==[${IB_SUITE_PROGRAM}]==])\n")
  return()
endif()
# The list is made anew only when the program is newer than it.
if(EXISTS "${IB_SUITE_OUT}" AND "${IB_SUITE_OUT}" IS_NEWER_THAN "${IB_SUITE_PROGRAM}")
  return()
endif()

# Listing needs no screen: the window test programs start Qt offscreen.
set(scherm "$ENV{QT_QPA_PLATFORM}")
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${IB_SUITE_PROGRAM}" --gtest_list_tests
                WORKING_DIRECTORY "${IB_SUITE_DIR}"
                TIMEOUT 60
                OUTPUT_VARIABLE lijst
                RESULT_VARIABLE resultaat)
set(ENV{QT_QPA_PLATFORM} "${scherm}")
if(NOT resultaat EQUAL 0)
  message(FATAL_ERROR "Kan de tests van ${IB_SUITE_PROGRAM} niet opvragen (${resultaat}):\n${lijst}")
endif()

# The listing: a suite as "Suite." (maybe followed by a comment), its tests
# indented below it. Disabled suites and tests are not run.
string(REPLACE ";" "\\;" lijst "${lijst}")
string(REPLACE "\n" ";" regels "${lijst}")
set(suites "")
set(suite "")
foreach(regel IN LISTS regels)
  if(regel MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "(^|/)DISABLED_")
      set(suite "")
    endif()
  elseif(suite AND regel MATCHES "^  ([^ ]+)")
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      if(NOT DEFINED aantal_${suite})
        list(APPEND suites "${suite}")
        set(aantal_${suite} 0)
      endif()
      math(EXPR aantal_${suite} "${aantal_${suite}} + 1")
    endif()
  endif()
endforeach()

set(script "")
foreach(suite IN LISTS suites)
  math(EXPR tijd "${aantal_${suite}} * 300")
  string(APPEND script
    "add_test([==[${suite}]==] [==[${IB_SUITE_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${IB_SUITE_DIR}]==] TIMEOUT ${tijd})\n")
endforeach()
file(WRITE "${IB_SUITE_OUT}" "${script}")
