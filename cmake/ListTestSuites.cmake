# Run after a test program is built: writes one CTest test per test suite of
# the program (a suite's tests run together in one process), so the run
# starts a few hundred processes instead of one per test.
#   -D TEST_PROGRAM=<name> -D TEST_EXECUTABLE=<path> -D CTEST_FILE=<out>
#   -D TEST_TIMEOUT=<seconds>
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} could not list its tests (${status}):\n${errors}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end their name with a dot;
  # test lines are indented.
  if(line MATCHES "^([^ \t]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${TEST_PROGRAM}.${suite}")
    string(APPEND content
      "add_test([=[${name}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT SDL_AUDIODRIVER=dummy TIMEOUT ${TEST_TIMEOUT})\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${content}")
