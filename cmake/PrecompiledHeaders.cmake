# Third-party headers that cost more to read than most of our sources cost to
# compile: luabind's alone (its preprocessor loops) takes most of a binding
# source's compile, boost's pointers and GoogleTest a second or so each.
# ./test.sh precompiles them in its sanitized build. Its Release build, like
# ./run.sh, compiles every source on its own includes, so a source that
# forgets one of these still fails there. A precompiled header holds the
# paths of its checkout, so ccache finds the compiles that read one again in
# that checkout only, never in another.
option(BRUNCHLEY_PRECOMPILED_HEADERS "Precompile the heaviest third-party headers per target" OFF)

set(BRUNCHLEY_ENGINE_HEADERS <algorithm> <functional> <map> <memory> <string> <vector>
  <boost/make_shared.hpp> <boost/shared_ptr.hpp>)
set(BRUNCHLEY_GAME_HEADERS ${BRUNCHLEY_ENGINE_HEADERS} <luabind/object.hpp>)
set(BRUNCHLEY_BINDING_HEADERS ${BRUNCHLEY_GAME_HEADERS} <luabind/luabind.hpp>)

# brunchley_precompile(<target> <header>...)
function(brunchley_precompile target)
  if(NOT BRUNCHLEY_PRECOMPILED_HEADERS)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${ARGN})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Without its time stamp a header ccache hands back is as good as one
    # compiled in place.
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()
