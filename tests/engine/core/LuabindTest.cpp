// The game's per-day scripting binds its classes with luabind; this proves the
// library builds and links with the engine's settings.
#include <gtest/gtest.h>
#include <lua.hpp>
#include <luabind/function.hpp>
#include <luabind/luabind.hpp>

namespace {

int Twice(int value)
{
    return 2 * value;
}

TEST(Luabind, BindsANativeFunctionAndCallsScriptFunctions)
{
    lua_State* raw = luaL_newstate();
    ASSERT_NE(raw, nullptr);
    luaL_openlibs(raw);
    luabind::open(raw);
    luabind::module(raw)[luabind::def("twice", &Twice)];
    ASSERT_EQ(luaL_dostring(raw,
                  "function answer(x) return twice(x) + 1 end\n"
                  "function fail() error('from script') end"),
        LUA_OK);
    const int answer = luabind::call_function<int>(raw, "answer", 20);
    EXPECT_EQ(answer, 41);
    bool raised = false;
    try {
        luabind::call_function<void>(raw, "fail");
    } catch (const luabind::error& error) {
        raised = true;
        EXPECT_NE(std::string(lua_tostring(error.state(), -1)).find("from script"), std::string::npos);
        lua_pop(error.state(), 1);
    }
    EXPECT_TRUE(raised);
    lua_close(raw);
}

} // namespace
