#include "engine/core/LuaWrapper.h"

#include <boost/make_shared.hpp>
#include <lua.hpp>

namespace Qor2 {
namespace {

// Registry name of the metatable that marks a live wrapper userdata.
const char* const kWrapperMetatable = "Qor2.LuaWrapper";

// The metatable alone is not proof: a script may put another userdata's
// metatable under the registry name. A wrapper is at least this big.
LuaWrapperBase* LiveWrapper(lua_State* raw, int index)
{
    void* block = luaL_testudata(raw, index, kWrapperMetatable);
    if (!block || lua_rawlen(raw, index) < sizeof(LuaWrapperBase))
        return nullptr;
    return static_cast<LuaWrapperBase*>(block);
}

// A table whose "__gc" is the wrapper's own, so every wrapper is destroyed.
bool IsWrapperMetatable(lua_State* raw, int index)
{
    if (!lua_istable(raw, index))
        return false;
    const int table = lua_absindex(raw, index);
    lua_pushliteral(raw, "__gc");
    lua_rawget(raw, table);
    const bool ours = lua_tocfunction(raw, -1) == LuaWrapperBase::OnGc;
    lua_pop(raw, 1);
    return ours;
}

} // namespace

LuaWrapperBase::LuaWrapperBase(const boost::shared_ptr<LuaState>& state, const std::vector<LuaArgument>& arguments)
    : m_State(state)
{
    // The defaults live inside the state; holding the owner from in there
    // would keep it alive for ever, so they go through a borrower.
    lua_State* raw = state->Raw();
    const boost::shared_ptr<LuaState> borrower = boost::make_shared<LuaState>(raw);
    for (const LuaArgument& argument : arguments) {
        Descriptor descriptor { argument.names, LuaHandle(borrower) };
        if (argument.defaultValue.Raw() == raw)
            argument.defaultValue.Push();
        else
            lua_pushnil(raw);
        descriptor.defaultValue.SetFromTop();
        m_Arguments.push_back(std::move(descriptor));
    }
}

LuaWrapperBase::~LuaWrapperBase() = default;

LuaRef LuaWrapperBase::DefaultOf(size_t index) const
{
    const LuaHandle& handle = m_Arguments[index].defaultValue;
    handle.Push();
    return LuaRef(handle.GetState()->Raw(), -1);
}

LuaRef LuaWrapperBase::FromTable(const LuaRef& table, size_t index) const
{
    if (index < m_Arguments.size()) {
        LuaRef field = table.GetFieldAny(m_Arguments[index].names);
        if (!field.IsNil())
            return field;
    }
    const LuaRef element = table.GetIndex(static_cast<int>(index) + 1);
    if (!element.IsNil()) {
        element.Push();
        return LuaRef(element.Raw(), -1);
    }
    return index < m_Arguments.size() ? DefaultOf(index) : LuaRef(table.GetState());
}

void LuaWrapperBase::GetArgs(lua_State* raw, LuaRef& first, LuaRef& second) const
{
    const int count = lua_gettop(raw);
    if (count == 0 && m_Arguments.size() >= 2) {
        first = DefaultOf(0);
        second = DefaultOf(1);
        return;
    }
    if (count == 1 && lua_istable(raw, 1) && !m_Arguments.empty()) {
        lua_pushvalue(raw, 1);
        const LuaRef table(raw, -1);
        second = FromTable(table, 1);
        first = FromTable(table, 0);
        return;
    }
    const boost::shared_ptr<LuaState> state = LuaState::FromRaw(raw);
    auto argument = [&](int index) {
        if (index < 1)
            return LuaRef(state);
        lua_pushvalue(raw, index);
        return LuaRef(raw, -1);
    };
    second = argument(count);
    first = argument(count - 1);
}

int LuaWrapperBase::OnGc(lua_State* raw)
{
    if (LuaWrapperBase* wrapper = LiveWrapper(raw, 1)) {
        wrapper->~LuaWrapperBase();
        lua_pushnil(raw);
        lua_setmetatable(raw, 1);
    }
    return 0;
}

int LuaWrapperBase::OnCall(lua_State* raw)
{
    LuaWrapperBase* wrapper = LiveWrapper(raw, lua_upvalueindex(1));
    if (!wrapper)
        return luaL_error(raw, "the native function of this closure is gone");
    const int results = wrapper->Invoke(raw);
    if (results < 0)
        return lua_error(raw);
    return results;
}

void* LuaWrapperBase::NewUserdata(lua_State* raw, size_t size)
{
    return lua_newuserdata(raw, size);
}

void LuaWrapperBase::MakeClosure(lua_State* raw)
{
    lua_getfield(raw, LUA_REGISTRYINDEX, kWrapperMetatable);
    if (!IsWrapperMetatable(raw, -1)) {
        // The first wrapper, or a script replaced the registry entry (the
        // wrappers made before then stop working).
        lua_pop(raw, 1);
        lua_newtable(raw);
        lua_pushcfunction(raw, OnGc);
        lua_setfield(raw, -2, "__gc");
        // Hidden from getmetatable, so scripts cannot reach "__gc".
        lua_pushboolean(raw, 0);
        lua_setfield(raw, -2, "__metatable");
        lua_pushvalue(raw, -1);
        lua_setfield(raw, LUA_REGISTRYINDEX, kWrapperMetatable);
    }
    lua_setmetatable(raw, -2);
    lua_pushcclosure(raw, OnCall, 1);
}

void MoveTopValue(lua_State* from, lua_State* to)
{
    if (from != to)
        lua_xmove(from, to, 1);
}

void PushWrapperError(lua_State* raw, const char* text)
{
    luaL_where(raw, 1);
    lua_pushstring(raw, text);
    lua_concat(raw, 2);
}

} // namespace Qor2
