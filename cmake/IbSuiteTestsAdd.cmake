# Run by CTest when it starts (see IbSuiteTests.cmake): lists the suites of
# IB_SUITE_PROGRAM and writes one add_test per suite to IB_SUITE_OUT, named
# "<program>.<suite>": two programs may have a suite of the same name, and
# CTest reads the lists of all programs in one scope.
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
get_filename_component(programma "${IB_SUITE_PROGRAM}" NAME_WE)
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
      list(FIND suites "${suite}" plek)
      if(plek EQUAL -1)
        list(APPEND suites "${suite}")
        set(aantal_${programma}_${suite} 0)
      endif()
      math(EXPR aantal_${programma}_${suite} "${aantal_${programma}_${suite}} + 1")
    endif()
  endif()
endforeach()

set(script "")
foreach(suite IN LISTS suites)
  # 300 seconds a test, and 900 more for a suite that starts the program: a
  # test waits up to 600 seconds for a child on a loaded machine.
  math(EXPR tijd "${aantal_${programma}_${suite}} * 300 + 900")
  set(naam "${programma}.${suite}")
  # A name that another program's list already gave would be lost to CTest.
  string(APPEND script
    "list(FIND IB_TESTNAMEN [==[${naam}]==] plek)\n"
    "if(NOT plek EQUAL -1)\n"
    "  message(FATAL_ERROR [==[Test ${naam} is al geregistreerd; hij zou niet draaien]==])\n"
    "endif()\n"
    "list(APPEND IB_TESTNAMEN [==[${naam}]==])\n"
    "add_test([==[${naam}]==] [==[${IB_SUITE_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${naam}]==] PROPERTIES WORKING_DIRECTORY [==[${IB_SUITE_DIR}]==] TIMEOUT ${tijd})\n")
endforeach()
file(WRITE "${IB_SUITE_OUT}" "${script}")
