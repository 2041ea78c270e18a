#include "game/script/ScriptWrapper.h"

#include "game/script/ScriptManager.h"
#include "game/world/B2Task.h"
#include "game/world/GridNode.h"
#include "game/service/ServiceTasks.h"

#include <lua.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/object_rep.hpp>
#include <luabind/luabind.hpp>
#include <luabind/make_function.hpp>

#include <set>
#include <stdexcept>

namespace {

// The answer of the dispatcher when the script has no function of its own.
char g_UseDefault = 0;

// Runs in the protected call with (self, hook name, arguments...): the
// script's own function of that name (its fields, then its classes), with
// self and the arguments; a function of the game's binding, or none, is the
// class's default, which the caller runs.
int DispatchHook(lua_State* raw)
{
    lua_pushvalue(raw, 2);
    lua_gettable(raw, 1);
    if (lua_type(raw, -1) != LUA_TFUNCTION || luabind::detail::is_luabind_function(raw, -1)) {
        lua_pushlightuserdata(raw, &g_UseDefault);
        return 1;
    }
    lua_insert(raw, 1);
    lua_remove(raw, 3);
    lua_call(raw, lua_gettop(raw) - 1, 1);
    return 1;
}

std::string Kind(lua_State* raw)
{
    return lua_isnone(raw, -1) ? std::string("nothing") : std::string(luaL_typename(raw, -1));
}

// What reports call an object whose script class has no name.
constexpr const char* kUnnamedClass = "script object";

// One copy of each script class's name, which stays where it is while the
// program runs, whatever becomes of the objects and states that named it.
const std::string* KeepClassName(const char* name)
{
    static std::set<std::string> names;
    return &*names.insert(name).first;
}

} // namespace

ScriptWrapper::~ScriptWrapper()
{
    // The script object of an object the game owned outlives it: cut it off.
    if (m_Adopted && m_Holder)
        m_Holder->Invalidate();
    // The references go while the state they live in is surely open.
    luabind::wrapped_self_t& self = luabind::detail::wrap_access::ref(*this);
    luabind::handle().swap(self.m_strong_ref);
    luabind::weak_ref().swap(self);
}

void ScriptWrapper::OnOwnershipTaken()
{
    m_Adopted = true;
    if (g_ScriptManager)
        m_State = g_ScriptManager->GetState();
}

ScriptArgument ScriptWrapper::TaskArgument(B2Task* task)
{
    if (auto* table = dynamic_cast<TableTask*>(task))
        return MakeScriptArgument(MakeCheckedRef(table));
    if (auto* timed = dynamic_cast<TimedTask*>(task))
        return MakeScriptArgument(MakeCheckedRef(timed));
    return MakeScriptArgument(MakeCheckedRef(task));
}

void ScriptWrapper::SetScriptClass(const luabind::detail::object_rep* self)
{
    m_ClassName = KeepClassName(self && self->crep() ? self->crep()->name() : kUnnamedClass);
}

std::string ScriptWrapper::HookLabel(const std::string* className, const char* hook)
{
    return (className ? *className : std::string(kUnnamedClass)) + ":" + hook;
}

ScriptWrapper::HookCall ScriptWrapper::Dispatch(const char* hook, const Reader& read, const Pusher& pushArguments) const
{
    const luabind::wrapped_self_t& self = luabind::detail::wrap_access::ref(*this);
    lua_State* raw = g_ScriptLuaState;
    // Without a script object in the running day's state, the game's own
    // operation runs.
    const ScriptStatePtr day = g_ScriptManager ? g_ScriptManager->GetState() : ScriptStatePtr();
    if (!raw || self.state() != raw || !day || day->GetRaw() != raw)
        return HookCall::NoScript;
    bool useDefault = false;
    // The label is made, when a report needs it, of nothing the object owns:
    // the hook may have let go of its own object by then.
    const std::string* className = m_ClassName;
    const bool called = g_ScriptManager->Call([className, hook] { return HookLabel(className, hook); },
        [&](lua_State* state) {
            lua_pushcfunction(state, &DispatchHook);
            self.get(state);
            lua_pushstring(state, hook);
            return 2 + pushArguments(state);
        },
        [&](lua_State* state) {
            useDefault = lua_touserdata(state, -1) == &g_UseDefault;
            if (!useDefault && read)
                read(state);
        });
    if (!called)
        return HookCall::Failed;
    return useDefault ? HookCall::NoScript : HookCall::Answered;
}

ScriptWrapper::Reader ScriptWrapper::ReadBoolean(bool& answer)
{
    return [&answer](lua_State* raw) {
        if (!lua_isboolean(raw, -1))
            throw std::runtime_error("answered " + Kind(raw) + " where a boolean was expected");
        answer = lua_toboolean(raw, -1) != 0;
    };
}

ScriptWrapper::Reader ScriptWrapper::ReadText(std::string& answer)
{
    return [&answer](lua_State* raw) {
        if (lua_type(raw, -1) != LUA_TSTRING)
            throw std::runtime_error("answered " + Kind(raw) + " where a text was expected");
        answer = lua_tostring(raw, -1);
    };
}

ScriptWrapper::Reader ScriptWrapper::ReadNode(GridNode*& answer)
{
    return [&answer](lua_State* raw) {
        if (lua_isnil(raw, -1))
            return;
        const luabind::object value(luabind::from_stack(raw, -1));
        try {
            answer = luabind::object_cast<GridNode*>(value);
        } catch (const luabind::cast_failed&) {
            throw std::runtime_error("answered " + Kind(raw) + " where a grid cell or nil was expected");
        }
    };
}
