#pragma once
#include "engine/core/Instance.h"
#include "engine/scene/GameNode.h"
#include "game/script/ScriptPush.h"
#include "game/script/ScriptState.h"

#include <luabind/object.hpp>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

struct lua_State;
class Actor;
class GridNode;

// The game's script state of the running day; null while no day is loaded.
extern lua_State* g_ScriptLuaState;

// The script hooks a click on a game object is offered to, in order, and
// the object as those hooks receive it.
struct ClickHooks {
    std::vector<std::string> names;
    ScriptArgument object;
};

// The day's script host: it opens the game's script state, binds the game's
// classes into it, runs the restaurant's and the day's scripts and is the
// one door through which the game calls a script. Every call is protected:
// a missing hook is skipped, and a script error or an answer of the wrong
// kind is logged with its traceback, shown in a box at most once per hook
// and day, and counts as "not handled". Nothing thrown leaves the host.
// See README.md beside this file for binding a class and calling a hook.
class ScriptManager : public Qor2::GameNode, public Qor2::iInstance<ScriptManager> {
public:
    ScriptManager();
    ~ScriptManager() override;

    // Creates the state and registers the game's script API; does nothing
    // while a state exists.
    void InitLua();
    // "scripts/defaults.lua" when present, then the restaurant's and the
    // day's file of the current player's place.
    void LoadRestaurantScripts();
    // Loads and runs one file; a failure is reported and the day goes on.
    void RunScriptFile(const std::string& path);
    // True when the global of that name is a function (a callable table is
    // no hook).
    bool IsFunction(const std::string& name) const;
    // Sets the global to nil; when it already is nil, script "warn" hears
    // name + " is already nil".
    void UnsetGlobal(const std::string& name);
    // "onTick" with the elapsed milliseconds.
    void Update(int32_t elapsedMs) override;

    // Hooks of the task system and the playing scene; a task hook with a
    // target is called through CallHook.
    void OnNotify(const std::string& message);
    void OnPause(bool paused);
    void OnDeactivate();
    bool OnTaskHook(const std::string& actorType, const std::string& taskType);
    // Every hook of the list is called, also after one answered true; true
    // when any did.
    bool OnClickObject(const ClickHooks& hooks);
    // "onLockToNode": the walker has reached the cell (column, row).
    void OnLockToNode(Actor& walker, const GridNode& node);
    // "onClick" with a released click's screen pixel; true when the script
    // took it.
    bool OnClick(int32_t x, int32_t y);
    // "onClickButton" with the scripted button's name.
    void OnClickButton(const std::string& name);

    // Calls the global function name with the arguments. False when it is
    // missing or failed (the failure was reported).
    template <class... Args> bool CallHook(const std::string& name, const Args&... args)
    {
        return IsFunction(name) && Call(name, PushGlobal(name, args...), nullptr);
    }

    // A hook that answers yes or no. Missing, failing, answering nothing or
    // answering something else than a boolean (reported) gives fallback.
    template <class... Args> bool CallBoolHook(const std::string& name, bool fallback, const Args&... args)
    {
        bool answer = fallback;
        if (IsFunction(name))
            Call(name, PushGlobal(name, args...), [&](lua_State* raw) { answer = ReadBoolean(raw, name, fallback); });
        return answer;
    }

    // Calls a function value the game keeps (a script callback); label
    // names it in reports.
    template <class... Args>
    bool CallFunction(const ScriptValue& function, const std::string& label, const Args&... args)
    {
        if (!function.IsValid() || function.GetRaw() != g_ScriptLuaState)
            return false;
        return Call(label, Pusher([&](lua_State* raw) {
            function.Get().push(raw);
            (ScriptPush(raw, args), ...);
            return static_cast<int>(sizeof...(args));
        }),
            nullptr);
    }

    // The state, for objects that keep script values.
    const ScriptStatePtr& GetState() const { return m_State; }
    ScriptValue Keep(const luabind::object& value) const { return ScriptValue(m_State, value); }

    // The caption of every script error box.
    static constexpr const char* kErrorCaption = "luabind::error";

private:
    // Pushes the function and its arguments; answers the argument count.
    using Pusher = std::function<int(lua_State*)>;
    using Reader = std::function<void(lua_State*)>;

    template <class... Args> static Pusher PushGlobal(const std::string& name, const Args&... args)
    {
        return [&name, &args...](lua_State* raw) {
            PushGlobalValue(raw, name);
            (ScriptPush(raw, args), ...);
            return static_cast<int>(sizeof...(args));
        };
    }

    static void PushGlobalValue(lua_State* raw, const std::string& name);

    // The protected call: one result goes to read when the call succeeded.
    bool Call(const std::string& label, const Pusher& push, const Reader& read);
    bool ReadBoolean(lua_State* raw, const std::string& name, bool fallback);
    void Report(const std::string& label, const std::string& text);

    ScriptStatePtr m_State;
    // Hooks whose failure was already shown in a box this day.
    std::set<std::string> m_Boxed;
};

inline constexpr Qor2::InstanceHandle<ScriptManager> g_ScriptManager {};
