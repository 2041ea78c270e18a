# One CTest test per GoogleTest suite, listed from the program after each
# build (see ListTestSuites.cmake).
function(brunchley_add_test_suites target)
  set(suites_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  # A hung test fails its suite after five minutes instead of holding the run.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TEST_PROGRAM=${target} -D TEST_EXECUTABLE=$<TARGET_FILE:${target}>
            -D CTEST_FILE=${suites_file} -D TEST_TIMEOUT=300 -P ${PROJECT_SOURCE_DIR}/cmake/ListTestSuites.cmake
    VERBATIM)
  file(WRITE "${include_file}"
    "if(EXISTS [=[${suites_file}]=])\n"
    "  include([=[${suites_file}]=])\n"
    "else()\n"
    "  add_test([=[${target}_NOT_BUILT]=] [=[${target}_NOT_BUILT]=])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
