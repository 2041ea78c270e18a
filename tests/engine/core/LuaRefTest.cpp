/*
 * Tests LuaRef, which lets C++ hold a Lua value or a slot of a table, together with LuaHandle,
 * LuaStackGuard and the typed readers in ScriptRef. The fixture gives each test its own LuaState,
 * and Eval turns a script expression into a reference. Script errors do not come back as C++
 * errors: the tests find them in the list of shown message boxes and in the captured log. Many
 * checks look at the height of the Lua stack, since a reference has to take what it stores off the
 * stack and leave the rest in place.
 */
#include "engine/core/LuaRef.h"
#include "engine/core/LuaState.h"
#include "engine/core/ScriptRef.h"
#include "platform/Log.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/RowNames.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <climits>
#include <functional>

namespace {

using Qor2::LuaRef;

class LuaRefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ClearShownMessageBoxes();
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture is destroyed.
        m_PreviousSink = Qor2::Platform::SetLogSink([this](const std::string& text) { m_Log += text; });
    }
    void TearDown() override { Qor2::Platform::SetLogSink(m_PreviousSink); }

    lua_State* Raw() const { return m_State->Raw(); }

    // The value of a script expression.
    LuaRef Eval(const std::string& expression)
    {
        // With "return" in front, the expression becomes a chunk with one result. Building the
        // LuaRef from index -1 takes that result off the stack, so Eval leaves the height
        // unchanged.
        const std::string chunk = "return " + expression;
        EXPECT_EQ(luaL_loadstring(Raw(), chunk.c_str()), LUA_OK) << expression;
        EXPECT_EQ(lua_pcall(Raw(), 0, 1, 0), LUA_OK) << expression;
        return LuaRef(m_State, -1);
    }

    // A failed ASSERT ends this helper but not the test that called it.
    void Run(const std::string& chunk) { ASSERT_EQ(luaL_dostring(Raw(), chunk.c_str()), LUA_OK) << chunk; }

    boost::shared_ptr<Qor2::LuaState> m_State = boost::make_shared<Qor2::LuaState>();
    std::string m_Log;
    Qor2::Platform::LogSink m_PreviousSink;
};

TEST_F(LuaRefTest, OwnedStateOpensTheLibrariesAndAlert)
{
    ASSERT_NE(Raw(), nullptr);
    EXPECT_TRUE(m_State->OwnsRawState());
    for (const char* library : { "string", "table", "math", "io", "os", "debug", "package", "coroutine" })
        EXPECT_TRUE(m_State->GetGlobals().GetField(library, false).IsTable()) << library;
    EXPECT_TRUE(m_State->GetGlobals().GetField("_ALERT", false).IsFunction());
    EXPECT_TRUE(m_State->GetGlobals().GetField("_ALERT", false).Call().IsNil());
}

struct ValueCase {
    const char* expression;
    bool isNil, isNumber, isString, isBoolean, isTable;
    double toDouble;
    int toInt;
    const char* toString;
    bool toBool;
};

class LuaRefValues : public LuaRefTest, public ::testing::WithParamInterface<ValueCase> { };

TEST_P(LuaRefValues, TypeTestsAndConversions)
{
    const ValueCase& c = GetParam();
    const LuaRef value = Eval(c.expression);
    EXPECT_EQ(value.IsNil(), c.isNil);
    EXPECT_EQ(value.IsNumber(), c.isNumber);
    EXPECT_EQ(value.IsString(), c.isString);
    EXPECT_EQ(value.IsBoolean(), c.isBoolean);
    EXPECT_EQ(value.IsTable(), c.isTable);
    EXPECT_DOUBLE_EQ(value.ToDouble(), c.toDouble);
    EXPECT_FLOAT_EQ(value.ToFloat(), static_cast<float>(c.toDouble));
    EXPECT_EQ(value.ToInt(), c.toInt);
    EXPECT_EQ(value.ToString(), c.toString);
    EXPECT_EQ(value.ToBool(), c.toBool);
}

// A string that reads as a number, such as '12' or '0x10', answers false to both IsNumber and
// IsString, yet converts to 12 or 16. '12a' and the empty string do count as strings and convert
// to 0. ToInt cuts towards zero, so -2.7 gives -2, and it clamps 1e300 to INT_MAX. A boolean has
// no number or text form, and just nil and false read as false. A function such as print fails all
// five type tests.
INSTANTIATE_TEST_SUITE_P(LuaRef, LuaRefValues,
    ::testing::Values( // expression, nil, number, string, boolean, table, double, int, text, bool
        ValueCase { "nil", true, false, false, false, false, 0, 0, "", false },
        ValueCase { "12", false, true, false, false, false, 12, 12, "12", true },
        ValueCase { "'12'", false, false, false, false, false, 12, 12, "12", true },
        ValueCase { "'0x10'", false, false, false, false, false, 16, 16, "0x10", true },
        ValueCase { "'12a'", false, false, true, false, false, 0, 0, "12a", true },
        ValueCase { "''", false, false, true, false, false, 0, 0, "", true },
        ValueCase { "-2.7", false, true, false, false, false, -2.7, -2, "-2.7", true },
        ValueCase { "1e300", false, true, false, false, false, 1e300, INT_MAX, "1e+300", true },
        ValueCase { "-1e300", false, true, false, false, false, -1e300, INT_MIN, "-1e+300", true },
        ValueCase { "false", false, false, false, true, false, 0, 0, "", false },
        ValueCase { "true", false, false, false, true, false, 0, 0, "", true },
        ValueCase { "{}", false, false, false, false, true, 0, 0, "", true },
        ValueCase { "print", false, false, false, false, false, 0, 0, "", true }),
    TestSupport::RowsNamedBy(&ValueCase::expression));

TEST_F(LuaRefTest, NotANumberConvertsToZero)
{
    // In Lua 0/0 is not a number, and casting that to int is undefined in C++, so ToInt has to
    // handle it before the cast.
    EXPECT_EQ(Eval("0/0").ToInt(), 0);
}

// Every operation but the pushes leaves the stack as it found it, on every
// kind of reference: plain values, table slots, slots of values that cannot
// be indexed, and a reference bound to no state.
TEST_F(LuaRefTest, EveryReadAndTestLeavesTheStackAsItFoundIt)
{
    // The table has a field for each typed reader below, a nested table for GetIndex, and a
    // function with several results for Call.
    Run("t = { n = 12, s = '12', b = true, sub = { 1, 2 }, anchorPoint = 3, f = function(a) return a, 2, 3 end }");
    // Reading a missing key of this table raises a script error, which makes the operations go
    // through their error path too.
    Run("failing = setmetatable({}, { __index = function() error('no such key') end })");
    LuaRef globals = m_State->GetGlobals();
    const std::vector<std::pair<const char*, LuaRef>> references = {
        { "unbound", LuaRef() },
        { "nil", LuaRef(m_State) },
        { "number", Eval("5") },
        { "string", Eval("'text'") },
        { "table", globals.GetField("t", false) },
        { "table slot", globals.GetField("t", false).GetField("n", false) },
        { "missing slot", globals.GetField("t", false).GetField("missing", false) },
        { "index slot", globals.GetField("t", false).GetField("sub", false).GetIndex(2) },
        { "slot of a number", Eval("5").GetField("x", false) },
        { "failing __index slot", globals.GetField("failing", false).GetField("x", false) },
        { "function", globals.GetField("t", false).GetField("f", false) },
    };
    const char* const names[] = { "a", "12", nullptr };
    int dummyInt = 0;
    float dummyFloat = 0;
    double dummyDouble = 0;
    bool dummyBool = false;
    std::string dummyText;
    // Some operations take their LuaRef by value, so what they do to the reference itself ends
    // with the call. The loop below compares stack heights and ignores the results.
    const std::vector<std::pair<const char*, std::function<void(LuaRef&)>>> operations = {
        { "IsNil", [](LuaRef& r) { r.IsNil(); } },
        { "IsNumber", [](LuaRef& r) { r.IsNumber(); } },
        { "IsString", [](LuaRef& r) { r.IsString(); } },
        { "IsBoolean", [](LuaRef& r) { r.IsBoolean(); } },
        { "IsTable", [](LuaRef& r) { r.IsTable(); } },
        { "IsFunction", [](LuaRef& r) { r.IsFunction(); } },
        { "ToDouble", [](LuaRef& r) { r.ToDouble(); } },
        { "ToInt", [](LuaRef& r) { r.ToInt(); } },
        { "ToFloat", [](LuaRef& r) { r.ToFloat(); } },
        { "ToString", [](LuaRef& r) { r.ToString(); } },
        { "ToBool", [](LuaRef& r) { r.ToBool(); } },
        { "IndexIn", [&](LuaRef& r) { r.IndexIn(names); } },
        { "GetFieldAny", [](LuaRef& r) { r.GetFieldAny("anchorpoint|anchorPoint").ToInt(); } },
        { "GetField", [](LuaRef copy) { copy.GetField("made").IsNil(); } },
        { "GetIndex", [](LuaRef& r) { r.GetIndex(1).IsNil(); } },
        { "GetMetatable", [](LuaRef& r) { r.GetMetatable(); } },
        { "GetOrCreateMetatable", [](LuaRef copy) { copy.GetOrCreateMetatable(); } },
        { "NewTable", [](LuaRef& r) { r.NewTable(); } },
        { "copy and assign",
            [](LuaRef& r) {
                // The last assignment goes from the reference to itself, through an alias.
                LuaRef copy(r);
                copy = r;
                const LuaRef& self = copy;
                copy = self;
            } },
        { "AssignNumber", [](LuaRef copy) { copy.AssignNumber(4); } },
        { "Assign", [this](LuaRef copy) { copy.Assign(LuaRef(m_State)); } },
        { "Call", [](LuaRef& r) { r.Call(); } },
        { "Call(bool)", [](LuaRef& r) { r.Call(true); } },
        { "GetIntField", [&](LuaRef& r) { Qor2::ScriptRef::GetIntField(r, "n", dummyInt); } },
        { "GetFloatField", [&](LuaRef& r) { Qor2::ScriptRef::GetFloatField(r, "n", dummyFloat); } },
        { "GetNumberField", [&](LuaRef& r) { Qor2::ScriptRef::GetNumberField(r, "n", dummyDouble); } },
        { "GetBoolField", [&](LuaRef& r) { Qor2::ScriptRef::GetBoolField(r, "b", dummyBool); } },
        { "GetStringField", [&](LuaRef& r) { Qor2::ScriptRef::GetStringField(r, "s", dummyText); } },
        { "ToStdString", [&](LuaRef& r) { Qor2::ScriptRef::ToStdString(r, dummyText); } },
        { "GetCppObject", [](LuaRef& r) { Qor2::ScriptRef::GetCppObject(r); } },
    };
    // The marker shows more than a wrong height would: an operation that popped it and pushed
    // something else would keep the height but fail the text check at the end.
    lua_pushliteral(Raw(), "below");
    const int height = lua_gettop(Raw());
    for (const auto& reference : references) {
        for (const auto& operation : operations) {
            // A fresh copy for each operation, so that one which rebinds its reference does not
            // change what the next one is tried on.
            LuaRef target = reference.second;
            operation.second(target);
            EXPECT_EQ(lua_gettop(Raw()), height) << operation.first << " on " << reference.first;
        }
    }
    EXPECT_STREQ(lua_tostring(Raw(), -1), "below");
}

TEST_F(LuaRefTest, ConstructionFromAnIndexTakesThatValueOnly)
{
    // The stack holds 10, 20, 30, 40. Taking index 3 removes the 30 from the middle, and the 40
    // slides down from position 4 to 3.
    for (int i = 1; i <= 4; ++i)
        lua_pushinteger(Raw(), i * 10);
    const LuaRef third(m_State, 3);
    ASSERT_EQ(lua_gettop(Raw()), 3);
    EXPECT_EQ(lua_tointeger(Raw(), 1), 10);
    EXPECT_EQ(lua_tointeger(Raw(), 2), 20);
    EXPECT_EQ(lua_tointeger(Raw(), 3), 40);
    EXPECT_EQ(third.ToInt(), 30);
    // A reference can also be built from the raw state. Taking the 40 from the top leaves the 10
    // and the 20.
    const LuaRef top(Raw(), -1);
    EXPECT_EQ(top.ToInt(), 40);
    EXPECT_EQ(lua_gettop(Raw()), 2);
}

TEST_F(LuaRefTest, GetFieldTurnsANilSlotIntoATable)
{
    // A reference to nil becomes an empty table as soon as a field is asked for, unless false is
    // passed as the second argument.
    LuaRef config(m_State);
    LuaRef width = config.GetField("width");
    EXPECT_TRUE(config.IsTable());
    // The field has no value yet. The reference remembers the table and the key, so the assignment
    // below lands in config.
    EXPECT_TRUE(width.IsKeyed());
    width.AssignNumber(640);
    EXPECT_EQ(config.GetFieldAny("width").ToInt(), 640);

    // Through the globals: options.size.w = 3 builds both tables.
    LuaRef globals = m_State->GetGlobals();
    globals.GetField("options").GetField("size").GetField("w").AssignNumber(3);
    EXPECT_EQ(Eval("options.size.w").ToInt(), 3);

    // Without the nil step nothing is created.
    EXPECT_TRUE(globals.GetField("absent", false).GetField("x", false).IsNil());
    EXPECT_TRUE(Eval("absent").IsNil());
}

TEST_F(LuaRefTest, KeyedReferencesReadTheSlotAtReadTime)
{
    Run("slot = { value = 1 }");
    // The reference holds the table and the key "value" rather than the number 1, so each read
    // looks the slot up again.
    const LuaRef value = m_State->GetGlobals().GetField("slot", false).GetField("value", false);
    EXPECT_EQ(value.ToInt(), 1);
    Run("slot.value = 2");
    EXPECT_EQ(value.ToInt(), 2);
    Run("slot = nil"); // the reference keeps its table
    EXPECT_EQ(value.ToInt(), 2);
}

TEST_F(LuaRefTest, GetFieldAnyTriesTheAlternativesInOrder)
{
    // The whole text is tried as a key before its parts: with both 'a|b' and b present, "a|b"
    // finds 7 and not 2. After that the parts are tried from left to right, and empty parts, as in
    // "||b|", do no harm. The lookup follows __index, which is how x gives 5.
    EXPECT_EQ(Eval("{ anchorPoint = 3 }").GetFieldAny("anchorpoint|anchorPoint").ToInt(), 3);
    EXPECT_EQ(Eval("{ anchorpoint = 1, anchorPoint = 3 }").GetFieldAny("anchorpoint|anchorPoint").ToInt(), 1);
    EXPECT_EQ(Eval("{ ['a|b'] = 7, b = 2 }").GetFieldAny("a|b").ToInt(), 7);
    EXPECT_EQ(Eval("{ b = 2 }").GetFieldAny("||b|").ToInt(), 2);
    EXPECT_TRUE(Eval("{}").GetFieldAny("anchorpoint|anchorPoint").IsNil());
    EXPECT_EQ(Eval("setmetatable({}, { __index = { x = 5 } })").GetFieldAny("x").ToInt(), 5);
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

TEST_F(LuaRefTest, ValuesThatCannotBeIndexedReadAsNilWithoutAnError)
{
    for (const char* expression : { "nil", "5", "true", "print" }) {
        EXPECT_TRUE(Eval(expression).GetFieldAny("x|y").IsNil()) << expression;
        EXPECT_TRUE(Eval(expression).GetIndex(1).IsNil()) << expression;
    }
    // All strings share a metatable whose __index is the string library, so this looks for
    // string.x, finds nothing and gives nil without an error.
    EXPECT_TRUE(Eval("'text'").GetFieldAny("x").IsNil()) << "strings index their library";
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

TEST_F(LuaRefTest, FailingIndexFunctionIsReportedAndReadsAsNil)
{
    const LuaRef failing = Eval("setmetatable({}, { __index = function() error('no such key') end })");
    // The error raised inside __index is caught and shown in a box, and the caller simply sees
    // nil.
    EXPECT_TRUE(failing.GetFieldAny("x").IsNil());
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(TestSupport::ShownMessageBoxes()[0].caption, "Script Error");
    EXPECT_NE(TestSupport::ShownMessageBoxes()[0].text.find("no such key"), std::string::npos);
}

TEST_F(LuaRefTest, AssignmentsIntoSlotsAndValues)
{
    LuaRef globals = m_State->GetGlobals();
    // False keeps this lookup from creating anything. The reference still names the global slot
    // "target", and the Assign below fills it.
    LuaRef target = globals.GetField("target", false);
    target.Assign(Eval("{ 1, 2 }"));
    EXPECT_EQ(Eval("#target").ToInt(), 2);
    target.AssignNumber(7.5);
    EXPECT_DOUBLE_EQ(Eval("target").ToDouble(), 7.5);

    // This reference holds a value of its own and no slot, so assigning replaces what it holds and
    // touches no table.
    LuaRef plain = Eval("1");
    plain.Assign(Eval("'now text'"));
    EXPECT_EQ(plain.ToString(), "now text");

    // A handle is another possible source for Assign. It takes its value from the top of the
    // stack.
    Qor2::LuaHandle handle(m_State);
    lua_pushliteral(Raw(), "from a handle");
    handle.SetFromTop();
    target.Assign(handle);
    EXPECT_EQ(Eval("target").ToString(), "from a handle");

    // Writing into a value that cannot be indexed is reported and changes nothing.
    Eval("5").GetField("x", false).AssignNumber(1);
    // The count covers the whole test, so it also shows that none of the assignments before this
    // one was reported.
    EXPECT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
}

TEST_F(LuaRefTest, CopiesHoldTheirOwnSlot)
{
    LuaRef original = Eval("{ 1 }");
    LuaRef copy(original);
    // Replacing the value of the original must not reach the copy, which still holds the table.
    original.Assign(Eval("'replaced'"));
    EXPECT_TRUE(copy.IsTable());
    copy = original;
    EXPECT_EQ(copy.ToString(), "replaced");
    // Assigned to itself (through a reference, which the compiler does not flag).
    const LuaRef& self = copy;
    copy = self;
    EXPECT_EQ(copy.ToString(), "replaced");

    // Reset leaves the reference at nil but bound to the state, so StoreTop can use it. StoreTop
    // also pops what it stores, hence the empty stack at the end.
    copy.Reset(m_State);
    EXPECT_TRUE(copy.IsNil());
    lua_pushinteger(Raw(), 9);
    copy.StoreTop();
    EXPECT_EQ(copy.ToInt(), 9);
    EXPECT_EQ(lua_gettop(Raw()), 0);
}

TEST_F(LuaRefTest, CallCollectsNoneOneOrSeveralResults)
{
    // No result gives nil, and a single result is returned as it is. Several are gathered in a
    // table that counts from 1, where a nil in the middle keeps its place: 'a', nil, 3 puts the 3
    // at index 3.
    EXPECT_TRUE(Eval("function() end").Call().IsNil());
    EXPECT_EQ(Eval("function() return 'one' end").Call().ToString(), "one");
    const LuaRef three = Eval("function() return 'a', nil, 3 end").Call();
    ASSERT_TRUE(three.IsTable());
    EXPECT_EQ(three.GetIndex(1).ToString(), "a");
    EXPECT_TRUE(three.GetIndex(2).IsNil());
    EXPECT_EQ(three.GetIndex(3).ToInt(), 3);
    EXPECT_EQ(Eval("function(flag) return not flag end").Call(true).ToBool(), false);
    EXPECT_EQ(lua_gettop(Raw()), 0);

    // Collecting straight from the stack: the values above the height only.
    lua_pushliteral(Raw(), "kept");
    // The height separates older values from results. The 1 and 2 pushed after it are collected
    // into a table, while "kept" stays.
    const int height = lua_gettop(Raw());
    lua_pushinteger(Raw(), 1);
    lua_pushinteger(Raw(), 2);
    LuaRef collected(m_State);
    LuaRef::CollectResults(collected, height);
    EXPECT_EQ(lua_gettop(Raw()), height);
    EXPECT_EQ(collected.GetIndex(2).ToInt(), 2);
    // Nothing lies above the height now, so the reference is set to nil instead of keeping the
    // earlier table.
    LuaRef::CollectResults(collected, height);
    EXPECT_TRUE(collected.IsNil());
}

// The least that Call needs from an engine object: a GetScriptObject whose reference is passed as
// the argument.
struct Probe {
    LuaRef script;
    const LuaRef& GetScriptObject() const { return script; }
};

TEST_F(LuaRefTest, CallsWithAnEngineObjectPassItsScriptTable)
{
    Probe probe { Eval("{ name = 'probe' }") };
    EXPECT_EQ(Eval("function(node) return node.name end").Call(&probe).ToString(), "probe");
    EXPECT_EQ(Eval("function(node, ms) return node.name .. ms end").Call(&probe, 16).ToString(), "probe16");
    // The cast gives the null pointer an object type. A null object reaches the script as nil.
    EXPECT_TRUE(Eval("function(node) return node end").Call(static_cast<Probe*>(nullptr)).IsNil());

    // A script table of another state is never pushed here.
    auto other = boost::make_shared<Qor2::LuaState>();
    // Values cannot be moved between independent Lua states, so the script must see nil instead of
    // this table.
    lua_newtable(other->Raw());
    Probe stranger { LuaRef(other, -1) };
    EXPECT_TRUE(Eval("function(node) return node end").Call(&stranger).IsNil());
}

TEST_F(LuaRefTest, ScriptErrorInACallIsReportedWithATracebackAndGivesNil)
{
    const LuaRef failing = Eval("function() local x = nil; return x.field end");
    // The box carries the error message, while the traceback is looked for in the log. The stack
    // must be empty again even after a failed call.
    EXPECT_TRUE(failing.Call().IsNil());
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(TestSupport::ShownMessageBoxes()[0].caption, "Script Error");
    EXPECT_NE(TestSupport::ShownMessageBoxes()[0].text.find("attempt to index"), std::string::npos);
    EXPECT_NE(m_Log.find("stack traceback"), std::string::npos) << m_Log;
    EXPECT_EQ(lua_gettop(Raw()), 0);

    EXPECT_TRUE(LuaRef(m_State).Call().IsNil()) << "calling nil is an error too";
    EXPECT_EQ(TestSupport::ShownMessageBoxes().size(), 2u);
    EXPECT_TRUE(LuaRef().Call().IsNil()) << "no state: nothing to call, nothing to report";
    EXPECT_EQ(TestSupport::ShownMessageBoxes().size(), 2u);
}

TEST_F(LuaRefTest, IndexInFindsTheTextInANullTerminatedList)
{
    // The null at the end stops the search, since the array carries no length.
    const char* const anchors[] = { "topleft", "top", "1", nullptr };
    EXPECT_EQ(Eval("'top'").IndexIn(anchors), 1);
    // The number is compared by its text, so 1 matches "1" at position 2. A value with no text,
    // such as a table, gives -1.
    EXPECT_EQ(Eval("1").IndexIn(anchors), 2);
    EXPECT_EQ(Eval("'middle'").IndexIn(anchors), -1);
    EXPECT_EQ(Eval("{}").IndexIn(anchors), -1);
}

TEST_F(LuaRefTest, MetatablesAreMadeOnlyWhereTheyBelongToOneValue)
{
    const LuaRef table = Eval("{}");
    EXPECT_TRUE(table.GetMetatable().IsNil());
    LuaRef made = table.GetOrCreateMetatable();
    ASSERT_TRUE(made.IsTable());
    // The marker identifies the metatable: finding it again below shows that the second
    // GetOrCreateMetatable returned the existing one and did not replace it.
    made.GetField("marker", false).AssignNumber(1);
    EXPECT_EQ(table.GetMetatable().GetFieldAny("marker").ToInt(), 1);
    EXPECT_EQ(table.GetOrCreateMetatable().GetFieldAny("marker").ToInt(), 1);

    // A metatable on a number would be the metatable of every number.
    EXPECT_TRUE(Eval("5").GetOrCreateMetatable().IsNil());
    // Another number is asked on purpose, because numbers share one metatable and a stray one
    // would show up here.
    EXPECT_TRUE(Eval("6").GetMetatable().IsNil());
}

TEST_F(LuaRefTest, ReferencesKeepTheirStateAliveAndNothingMore)
{
    // A weak pointer observes the state without keeping it alive, so expired tells when the last
    // owner has gone.
    boost::weak_ptr<Qor2::LuaState> watch = m_State;
    lua_newtable(Raw());
    // Built from the raw state as a native function would: it still holds the owner.
    auto reference = std::make_unique<LuaRef>(Raw(), -1);
    EXPECT_EQ(reference->GetState(), m_State);
    // From here on m_State is null and Raw must not be called. The state now lives through the
    // reference alone and ends with it.
    m_State.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_TRUE(reference->IsTable());
    reference.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(LuaRefTest, StackGuardDropsWhatWasPushedSince)
{
    lua_pushinteger(Raw(), 1);
    {
        // The guard notes the height when it is built. It starts at 1, two pushes make it 3, and
        // the end of the scope brings it back to 1.
        Qor2::LuaStackGuard guard(m_State);
        lua_pushinteger(Raw(), 2);
        lua_pushinteger(Raw(), 3);
    }
    EXPECT_EQ(lua_gettop(Raw()), 1);
    {
        Qor2::LuaStackGuard guard(m_State);
        // This takes the stack below the noted height. Raising it again would add a nil in place
        // of the popped value, so the height stays 0.
        lua_pop(Raw(), 1);
    }
    EXPECT_EQ(lua_gettop(Raw()), 0) << "a stack below the mark is left alone";
}

TEST_F(LuaRefTest, HandlesMoveAndRelease)
{
    Qor2::LuaHandle first(m_State);
    lua_pushliteral(Raw(), "held");
    first.SetFromTop();
    // The value moves to the second handle, which can push it from now on.
    Qor2::LuaHandle second(std::move(first));
    second.Push();
    EXPECT_STREQ(lua_tostring(Raw(), -1), "held");
    // Push adds to the stack and the handle keeps its value, so the caller has to pop.
    lua_pop(Raw(), 1);

    auto other = boost::make_shared<Qor2::LuaState>();
    lua_pushliteral(other->Raw(), "elsewhere");
    // Given a state, SetFromTop reads from that state's stack and binds the handle to it, though
    // the handle belonged to another before.
    second.SetFromTop(other);
    EXPECT_EQ(second.GetState(), other);
    second.Push();
    EXPECT_STREQ(lua_tostring(other->Raw(), -1), "elsewhere");
}

TEST_F(LuaRefTest, TypedFieldReadersAcceptOnlyTheirType)
{
    const LuaRef options = Eval("{ b = true, n = 2.75, s = 'text', ns = '12', x = 0 }");
    // Each output starts with a value that differs from the expected one, so a reader that
    // succeeds without writing would be noticed.
    bool flag = false;
    int whole = -1;
    float single = -1;
    double number = -1;
    std::string text = "unchanged";
    EXPECT_TRUE(Qor2::ScriptRef::GetBoolField(options, "b", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(Qor2::ScriptRef::GetIntField(options, "n", whole));
    // The fraction is cut off, so 2.75 is stored as 2.
    EXPECT_EQ(whole, 2);
    EXPECT_TRUE(Qor2::ScriptRef::GetFloatField(options, "n", single));
    EXPECT_FLOAT_EQ(single, 2.75f);
    // The readers take alternatives separated by a bar as well, and skip the missing one.
    EXPECT_TRUE(Qor2::ScriptRef::GetNumberField(options, "missing|n", number));
    EXPECT_DOUBLE_EQ(number, 2.75);
    EXPECT_TRUE(Qor2::ScriptRef::GetStringField(options, "s", text));
    EXPECT_EQ(text, "text");

    text = "unchanged";
    EXPECT_FALSE(Qor2::ScriptRef::GetStringField(options, "ns", text)) << "a numeric string is not a string";
    EXPECT_FALSE(Qor2::ScriptRef::GetIntField(options, "ns", whole)) << "nor a number";
    EXPECT_FALSE(Qor2::ScriptRef::GetBoolField(options, "x", flag));
    EXPECT_FALSE(Qor2::ScriptRef::GetNumberField(options, "missing", number));
    EXPECT_FALSE(Qor2::ScriptRef::GetBoolField(Eval("7"), "b", flag));
    // All the failed reads above must have left their outputs as they were, so callers can preset
    // a default.
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(flag);
    EXPECT_EQ(whole, 2);
}

TEST_F(LuaRefTest, GetCppObjectReadsOnlyALightPointer)
{
    // The address of this variable serves as an identity to compare. Nothing reads through it.
    int object = 0;
    lua_newtable(Raw());
    lua_pushlightuserdata(Raw(), &object);
    lua_setfield(Raw(), -2, "__cpp");
    const LuaRef table(m_State, -1);
    EXPECT_EQ(Qor2::ScriptRef::GetCppObject(table), &object);
    // The pointer may also be given directly, without a table around it.
    lua_pushlightuserdata(Raw(), &object);
    EXPECT_EQ(Qor2::ScriptRef::GetCppObject(LuaRef(m_State, -1)), &object);

    EXPECT_EQ(Qor2::ScriptRef::GetCppObject(Eval("{ __cpp = 'text' }")), nullptr);
    EXPECT_EQ(Qor2::ScriptRef::GetCppObject(Eval("{}")), nullptr);
    EXPECT_EQ(Qor2::ScriptRef::GetCppObject(Eval("io.stdout")), nullptr) << "a full userdata is no engine object";
    EXPECT_EQ(
        Qor2::ScriptRef::GetCppObject(Eval("setmetatable({}, { __index = function() error('x') end })")), nullptr);
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty()) << "the field is read without metamethods";
}

} // namespace
