/*
 * Binds native functions to script globals with AssignFunction, calls them from Lua text and
 * checks what reached the C++ side. The fixture gives each test a fresh state and a global table
 * named probe, whose __cpp field holds the address of the fixture's own Probe. Capture writes the
 * arguments it received to g_Seen and returns g_Result, so a test reads the arguments from that
 * string and the result from the value of the script expression.
 */
#include "engine/core/LuaWrapper.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/RowNames.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <stdexcept>

namespace {

using Qor2::LuaRef;

// An engine object with a script table, as nodes have.
struct Probe {
    LuaRef script;
    const LuaRef& GetScriptObject() const { return script; }
};

// Capture is bound as a plain function pointer and cannot see the fixture, so its return value is
// handed over here. TearDown clears it because the probe dies with the fixture.
Probe* g_Result = nullptr;
std::string g_Seen;

std::string Describe(const LuaRef& value)
{
    if (value.IsNil())
        return "nil";
    if (value.IsTable())
        return "table";
    return value.ToString();
}

Probe* Capture(LuaRef first, const LuaRef& second)
{
    g_Seen = Describe(first) + "," + Describe(second);
    return g_Result;
}

// Throws on a null parent so that a test can follow an exception, with the name in its text, back
// into the script.
Probe* FindChild(Probe* parent, const std::string& name)
{
    if (!parent)
        throw std::runtime_error("no parent for " + name);
    return parent;
}

class LuaWrapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ClearShownMessageBoxes();
        g_Seen.clear();
        // Each lua_setfield pops the value pushed just before it, so index -2 is this table both
        // times.
        lua_newtable(Raw());
        lua_pushliteral(Raw(), "probe");
        lua_setfield(Raw(), -2, "name");
        // A light userdata is a bare address: Lua neither owns nor frees m_Probe.
        lua_pushlightuserdata(Raw(), &m_Probe);
        lua_setfield(Raw(), -2, "__cpp");
        // Making the reference takes the table off the stack, so it is pushed again for
        // lua_setglobal, which pops it in turn.
        m_Probe.script = LuaRef(m_State, -1);
        m_Probe.script.Push();
        lua_setglobal(Raw(), "probe");
        g_Result = &m_Probe;
    }

    void TearDown() override { g_Result = nullptr; }

    lua_State* Raw() const { return m_State->Raw(); }

    LuaRef Global(const char* name) { return m_State->GetGlobals().GetField(name, false); }

    // The added return leaves the expression's value on the stack for the LuaRef to take. After a
    // Lua error the message lies there instead, and the test goes on with that as the value.
    LuaRef Eval(const std::string& expression)
    {
        const std::string chunk = "return " + expression;
        EXPECT_EQ(luaL_dostring(Raw(), chunk.c_str()), LUA_OK) << lua_tostring(Raw(), -1);
        return LuaRef(m_State, -1);
    }

    // The bar separates two names for one parameter, and a table argument may use either. The
    // values 10 and 20 are the defaults.
    std::vector<Qor2::LuaArgument> Descriptors() { return { { "x|left", Eval("10") }, { "y|top", Eval("20") } }; }

    // Members are destroyed in reverse order, so m_Probe and its script reference go before this
    // handle.
    boost::shared_ptr<Qor2::LuaState> m_State = boost::make_shared<Qor2::LuaState>();
    Probe m_Probe;
};

struct ArgsCase {
    const char* call;
    bool withDescriptors;
    const char* seen;
};

class LuaWrapperArgs : public LuaWrapperTest, public ::testing::WithParamInterface<ArgsCase> { };

TEST_P(LuaWrapperArgs, GetArgsFollowsTheArgumentRules)
{
    const ArgsCase& c = GetParam();
    Global("f").AssignFunction(&Capture, c.withDescriptors ? Descriptors() : std::vector<Qor2::LuaArgument>());
    EXPECT_EQ(Eval(c.call).GetFieldAny("name").ToString(), "probe") << "the result is the object's script table";
    EXPECT_EQ(g_Seen, c.seen) << c.call;
    // A value left behind by the wrapper or by Eval would raise this count.
    EXPECT_EQ(lua_gettop(Raw()), 0);
}

// Plain arguments are matched from the end: f(5) fills only the second parameter and f(1, 2, 3)
// drops the 1. With descriptors, a lone table is opened up: a named field comes first, then the
// element at that position, then the default, so { y = 7 } gives 10,7. Without descriptors the
// table itself becomes the second argument.
INSTANTIATE_TEST_SUITE_P(LuaWrapper, LuaWrapperArgs,
    ::testing::Values(ArgsCase { "f()", true, "10,20" }, ArgsCase { "f()", false, "nil,nil" },
        ArgsCase { "f(5)", true, "nil,5" }, ArgsCase { "f(1, 2)", true, "1,2" }, ArgsCase { "f(1, 2, 3)", true, "2,3" },
        ArgsCase { "f({ x = 1, top = 2 })", true, "1,2" }, ArgsCase { "f({ left = 'a', y = 'b', 3, 4 })", true, "a,b" },
        ArgsCase { "f({ 3, 4 })", true, "3,4" }, ArgsCase { "f({ y = 7 })", true, "10,7" },
        ArgsCase { "f({})", true, "10,20" }, ArgsCase { "f({ 1, 2 })", false, "nil,table" }),
    [](const ::testing::TestParamInfo<ArgsCase>& info) {
        return TestSupport::RowName(
            info.index, std::string(info.param.call) + (info.param.withDescriptors ? " described" : " bare"));
    });

TEST_F(LuaWrapperTest, OneDescriptorLeavesTheSecondTableArgumentToItsElement)
{
    Global("f").AssignFunction(&Capture, { { "x", Eval("10") } });
    Eval("f({ 'first', 'second' })");
    EXPECT_EQ(g_Seen, "first,second");
    Eval("f({ x = 'named' })");
    EXPECT_EQ(g_Seen, "named,nil") << "no descriptor and no element: nil";
    Eval("f()");
    EXPECT_EQ(g_Seen, "nil,nil") << "one descriptor is not enough for the defaults";
}

TEST_F(LuaWrapperTest, NoObjectGivesNil)
{
    Global("f").AssignFunction(&Capture);
    g_Result = nullptr;
    EXPECT_TRUE(Eval("f(1, 2)").IsNil());
    EXPECT_EQ(g_Seen, "1,2");
}

// FindChild receives the pointer stored in the table's __cpp field. Nothing else creates kora, so
// binding the function has to bring that table into being.
TEST_F(LuaWrapperTest, ObjectArgumentsComeFromTheirScriptTable)
{
    m_State->GetGlobals().GetField("kora").GetField("find").AssignFunction(&FindChild);
    EXPECT_EQ(Eval("kora.find(probe, 'a')").GetFieldAny("name").ToString(), "probe");
}

// The empty table has no __cpp field, so FindChild gets a null parent and throws; pcall must see
// that as an ordinary Lua error.
TEST_F(LuaWrapperTest, NativeExceptionsBecomeScriptErrors)
{
    Global("find").AssignFunction(&FindChild);
    luaL_dostring(Raw(), "ok, message = pcall(find, {}, 'door')");
    EXPECT_FALSE(Global("ok").ToBool());
    EXPECT_NE(Global("message").ToString().find("no parent for door"), std::string::npos)
        << Global("message").ToString();
}

// A coroutine has its own Lua stack. Arguments read from the main stack, or a result pushed there,
// would be lost.
TEST_F(LuaWrapperTest, CallsFromACoroutineReturnOnItsStack)
{
    Global("f").AssignFunction(&Capture);
    EXPECT_EQ(Eval("coroutine.wrap(function() local r = f('co', 'routine'); return r.name end)()").ToString(), "probe");
    EXPECT_EQ(g_Seen, "co,routine");
}

// The wrapper's finaliser is out of reach of scripts: the metatable is
// hidden, and even reached through the debug library it acts once and only
// on the wrapper's own userdata.
TEST_F(LuaWrapperTest, ScriptsCannotDestroyWrappersOrObjects)
{
    Global("f").AssignFunction(&Capture, Descriptors());
    // Upvalue 1 of f is the userdata holding the wrapper. The finaliser must ignore the table, the
    // file handle and the number, and its second call on the box must find nothing left to
    // destroy.
    ASSERT_EQ(luaL_dostring(Raw(),
                  "local _, box = debug.getupvalue(f, 1)\n"
                  "hidden = getmetatable(box) == false\n"
                  "local gc = debug.getmetatable(box).__gc\n"
                  "gc(probe); gc(io.stdout); gc(42)\n"
                  "gc(box); gc(box)\n"
                  "ok, message = pcall(f, 1, 2)\n"),
        LUA_OK)
        << lua_tostring(Raw(), -1);
    EXPECT_TRUE(Global("hidden").ToBool());
    EXPECT_FALSE(Global("ok").ToBool());
    EXPECT_NE(Global("message").ToString().find("is gone"), std::string::npos);
    EXPECT_EQ(Global("probe").GetFieldAny("name").ToString(), "probe");
    lua_gc(Raw(), LUA_GCCOLLECT, 0);
}

TEST_F(LuaWrapperTest, WrappersDoNotKeepTheirStateAlive)
{
    Global("f").AssignFunction(&Capture, Descriptors());
    Global("g").AssignFunction(&FindChild);
    boost::weak_ptr<Qor2::LuaState> watch = m_State;
    // The probe's reference goes first, so that only the wrappers could still keep the state
    // alive.
    m_Probe.script = LuaRef();
    m_State.reset();
    EXPECT_TRUE(watch.expired()) << "closing the state destroys the wrappers with their defaults";
}

} // namespace
