# Our own targets compile with these; third-party headers come in as SYSTEM.
function(brunchley_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
