# The CTest tests of a test program, listed from the program after each build
# (see ListTestSuites.cmake): the suites of ${sources_per_group} neighbouring
# test sources share a test, and each suite in ${solo_suites} has one of its
# own.
function(brunchley_add_test_suites target sources_per_group solo_suites)
  set(suites_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  set(list_script ${PROJECT_SOURCE_DIR}/cmake/ListTestSuites.cmake)
  string(REPLACE ";" "," solo_suites "${solo_suites}")
  # A hung test fails its group after five minutes instead of holding the run.
  # The listing is part of the link step, so a change of its arguments or of
  # the script links and lists again.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TEST_PROGRAM=${target} -D TEST_EXECUTABLE=$<TARGET_FILE:${target}>
            -D CTEST_FILE=${suites_file} -D TEST_TIMEOUT=300 -D SOURCES_PER_GROUP=${sources_per_group}
            -D TESTS_FOLDER=${CMAKE_CURRENT_SOURCE_DIR} -D SOURCE_FOLDER=${PROJECT_SOURCE_DIR}
            -D SOLO_SUITES=${solo_suites} -P ${list_script}
    VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${list_script})
  file(WRITE "${include_file}"
    "if(EXISTS [=[${suites_file}]=])\n"
    "  include([=[${suites_file}]=])\n"
    "else()\n"
    "  add_test([=[${target}_NOT_BUILT]=] [=[${target}_NOT_BUILT]=])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
