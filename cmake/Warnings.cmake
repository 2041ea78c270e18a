# Our own targets compile with these; third-party headers come in as SYSTEM.
# ./test.sh turns warnings into errors, so none lands.
option(BRUNCHLEY_WARNINGS_AS_ERRORS "Fail the build on a warning in our own code" OFF)
function(brunchley_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(BRUNCHLEY_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
