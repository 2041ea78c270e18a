find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.2)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
pkg_check_modules(OPENJPEG REQUIRED IMPORTED_TARGET libopenjp2)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)

find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
add_library(tinyxml_lib INTERFACE)
target_include_directories(tinyxml_lib SYSTEM INTERFACE ${TINYXML_INCLUDE_DIR})
target_link_libraries(tinyxml_lib INTERFACE ${TINYXML_LIBRARY})

find_library(LUABIND_LIBRARY NAMES luabind REQUIRED)
add_library(luabind_lib INTERFACE)
target_compile_definitions(luabind_lib INTERFACE LUABIND_USE_CXX11 BOOST_BIND_GLOBAL_PLACEHOLDERS)
target_link_libraries(luabind_lib INTERFACE ${LUABIND_LIBRARY} PkgConfig::LUA)

# The session and power messages come from the login manager over D-Bus;
# full screen is confirmed against the X server's own idea of the window.
pkg_check_modules(SYSTEMD REQUIRED IMPORTED_TARGET libsystemd)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
