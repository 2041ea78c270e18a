# Run after a test program is built: writes the program's CTest tests. A
# sanitized test program spends more on starting than most suites spend on
# testing, so the suites of a few neighbouring test sources run together in
# one process: one CTest test per group, named after its folder and its first
# and last source (a group's output names every failing test by its suite).
# The suites in SOLO_SUITES (comma-separated: the long ones, which carry
# labels and costs of their own) keep a test each, named <program>.<suite>.
#   -D TEST_PROGRAM=<name> -D TEST_EXECUTABLE=<path> -D CTEST_FILE=<out>
#   -D TEST_TIMEOUT=<seconds> -D SOURCES_PER_GROUP=<count>
#   -D TESTS_FOLDER=<the tests' source folder> -D SOURCE_FOLDER=<the top of the checkout>
#   -D SOLO_SUITES=<suite>,<suite>...
cmake_minimum_required(VERSION 3.25)
set(listing_file "${CTEST_FILE}.json")
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests "--gtest_output=json:${listing_file}"
  OUTPUT_QUIET
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} could not list its tests (${status}):\n${errors}")
endif()
file(READ "${listing_file}" listing)
file(REMOVE "${listing_file}")

string(REPLACE "," ";" solo_suites "${SOLO_SUITES}")
get_filename_component(tests_folder "${TESTS_FOLDER}" REALPATH)

function(add_suites_test name filter)
  string(APPEND content
    "add_test([=[${name}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${filter}]=])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT SDL_AUDIODRIVER=dummy TIMEOUT ${TEST_TIMEOUT})\n")
  set(content "${content}" PARENT_SCOPE)
endfunction()

# A suite belongs to the source of its first test, which the listing gives
# relative to the top of the checkout (see -fmacro-prefix-map).
set(content "")
set(sources "")
string(JSON suite_count LENGTH "${listing}" testsuites)
math(EXPR last_suite "${suite_count} - 1")
foreach(index RANGE ${last_suite})
  string(JSON suite_listing GET "${listing}" testsuites ${index})
  string(JSON suite GET "${suite_listing}" name)
  if(suite IN_LIST solo_suites)
    add_suites_test("${TEST_PROGRAM}.${suite}" "${suite}.*")
    continue()
  endif()
  string(JSON source GET "${suite_listing}" testsuite 0 file)
  get_filename_component(source "${source}" REALPATH BASE_DIR "${SOURCE_FOLDER}")
  file(RELATIVE_PATH source "${tests_folder}" "${source}")
  string(MAKE_C_IDENTIFIER "${source}" key)
  if(NOT DEFINED suites_of_${key})
    list(APPEND sources "${source}")
  endif()
  list(APPEND suites_of_${key} "${suite}.*")
endforeach()

# Sources are grouped within their folder, in name order.
list(SORT sources)
set(group_sources "")
set(group_folder "")
function(close_group)
  if(NOT group_sources)
    return()
  endif()
  set(filter "")
  foreach(source ${group_sources})
    string(MAKE_C_IDENTIFIER "${source}" key)
    list(APPEND filter ${suites_of_${key}})
  endforeach()
  string(REPLACE ";" ":" filter "${filter}")
  list(GET group_sources 0 first)
  list(GET group_sources -1 last)
  get_filename_component(first "${first}" NAME_WE)
  get_filename_component(last "${last}" NAME_WE)
  # The folder without the program's own area (game/shell: shell).
  set(folder "")
  if(group_folder MATCHES "^[^/]+/(.+)$")
    set(folder "${CMAKE_MATCH_1}/")
  endif()
  if(first STREQUAL last)
    set(name "${TEST_PROGRAM}.${folder}${first}")
  else()
    set(name "${TEST_PROGRAM}.${folder}${first}..${last}")
  endif()
  add_suites_test("${name}" "${filter}")
  set(content "${content}" PARENT_SCOPE)
  set(group_sources "" PARENT_SCOPE)
endfunction()
foreach(source ${sources})
  get_filename_component(folder "${source}" DIRECTORY)
  list(LENGTH group_sources group_size)
  if(NOT folder STREQUAL group_folder OR group_size EQUAL SOURCES_PER_GROUP)
    close_group()
    set(group_folder "${folder}")
  endif()
  list(APPEND group_sources "${source}")
endforeach()
close_group()
file(WRITE "${CTEST_FILE}" "${content}")
