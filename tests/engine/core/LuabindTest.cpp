// The game's per-day scripting binds its classes with luabind; this proves the
// library builds and links with the engine's settings, and that the objects
// scripts make live where luabind expects them.
#include "engine/core/ScriptGuards.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <luabind/function.hpp>
#include <luabind/luabind.hpp>

#include <cstdint>
#include <string>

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

struct Point {
    double x = 0;
    double y = 0;
};

// luabind keeps each script-made object's record in a userdata and declares
// that record 16-byte aligned; optimised code relies on it.
TEST(Luabind, ObjectsMadeByScriptsLieAsAlignedAsTheirRecordsAsk)
{
    lua_State* raw = Qor2::NewGuardedState(nullptr);
    ASSERT_NE(raw, nullptr);
    luaL_openlibs(raw);
    luabind::open(raw);
    luabind::module(raw)[luabind::class_<Point>("Point").def(luabind::constructor<>()).def_readwrite("x", &Point::x)];
    // Strings and tables of many sizes between the objects move the heap's
    // blocks around; the objects keep their values through a collection.
    ASSERT_EQ(luaL_dostring(raw,
                  "made, filler = {}, {}\n"
                  "for i = 1, 200 do\n"
                  "  filler[i] = string.rep('x', i)\n"
                  "  made[i] = Point()\n"
                  "  made[i].x = i\n"
                  "end\n"
                  "filler = nil\n"
                  "collectgarbage()\n"
                  "for i = 1, 200 do assert(made[i].x == i) end\n"),
        LUA_OK)
        << lua_tostring(raw, -1);
    lua_getglobal(raw, "made");
    for (int i = 1; i <= 200; ++i) {
        lua_rawgeti(raw, -1, i);
        const auto at = reinterpret_cast<uintptr_t>(lua_touserdata(raw, -1));
        EXPECT_EQ(at % alignof(luabind::detail::object_rep), 0u) << "object " << i;
        lua_pop(raw, 1);
    }
    Qor2::CloseGuardedState(raw);
}

} // namespace
