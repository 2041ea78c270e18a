// A script keeps a reference to a game object after the game released it:
// using it must raise a script error, never reach the freed memory.
#include "game/scriptkit/CheckedRef.h"

#include "engine/core/ScriptGuards.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <memory>
#include <string>

namespace {

class Widget : public ScriptTracked {
public:
    explicit Widget(int value)
        : m_Value(value)
    {
    }
    int GetValue() const { return m_Value; }

private:
    int m_Value;
};

class CheckedRefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        L = Qor2::NewGuardedState(nullptr);
        luaL_openlibs(L);
        luabind::open(L);
        luabind::module(L)[luabind::class_<Widget>("Widget").def("getValue", &Widget::GetValue)];
        ASSERT_EQ(luaL_dostring(L, "function read() return held:getValue() end"), LUA_OK);
    }
    void TearDown() override { Qor2::CloseGuardedState(L); }

    void Hold(Widget* widget) { luabind::globals(L)["held"] = MakeCheckedRef(widget); }

    // Runs read() protected: its number, or the error text.
    std::string Read()
    {
        lua_getglobal(L, "read");
        const bool ok = lua_pcall(L, 0, 1, 0) == LUA_OK;
        std::string text = ok ? std::to_string(lua_tointeger(L, -1)) : lua_tostring(L, -1);
        lua_pop(L, 1);
        return text;
    }

    lua_State* L = nullptr;
};

TEST_F(CheckedRefTest, AReleasedObjectRaisesAScriptErrorEvenWhenItsAddressIsReused)
{
    auto widget = std::make_unique<Widget>(42);
    Hold(widget.get());
    EXPECT_EQ(Read(), "42");

    // A new object at the same address must not revive the old reference.
    widget->~Widget();
    new (widget.get()) Widget(7);
    EXPECT_NE(Read().find(ObjectGoneError::kMessage), std::string::npos);

    Hold(widget.get());
    EXPECT_EQ(Read(), "7");
    widget.reset();
    EXPECT_NE(Read().find(ObjectGoneError::kMessage), std::string::npos);
}

TEST_F(CheckedRefTest, AScriptReferenceKeepsNothingAliveAndANullObjectArrivesAsNil)
{
    auto widget = std::make_unique<Widget>(1);
    const CheckedRef<Widget> ref = MakeCheckedRef(widget.get());
    Hold(widget.get());
    lua_gc(L, LUA_GCCOLLECT, 0);
    widget.reset();
    EXPECT_FALSE(ref.IsAlive());
    // Compared, not printed: the optimiser warns of a freed pointer's value
    // reaching the failure message.
    EXPECT_TRUE(ref.Get() == nullptr);

    luabind::globals(L)["nothing"] = MakeCheckedRef<Widget>(nullptr);
    lua_getglobal(L, "nothing");
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
}

} // namespace
