#pragma once
#include "engine/core/Instance.h"
#include "engine/scene/GameNode.h"
#include "game/script/ScriptPush.h"
#include "game/script/ScriptState.h"

#include <luabind/object.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

struct lua_State;
class Actor;
class B2Object;
class B2ObjectDesc;
class B2Person;
class B2Sprite;
class GridNode;
class Product;

// The game's script state of the running day; null while no day is loaded
// and after the state panicked.
extern lua_State* g_ScriptLuaState;

// The day's script host: it opens the game's script state, binds the game's
// classes into it, runs the restaurant's and the day's scripts and is the
// one door through which the game calls a script. Every call is protected:
// a missing hook is skipped, and a script error or an answer of the wrong
// kind is logged with its traceback, shown in a box at most once per hook
// and day, and counts as "not handled". The same failure of a hook call
// after call (an "onTick" that fails every frame) is logged once and then
// counted, and the count is logged when it stops or the day ends. Nothing
// thrown leaves the host.
// See README.md beside this file for binding a class and calling a hook.
class ScriptManager : public Qor2::GameNode, public Qor2::iInstance<ScriptManager> {
public:
    ScriptManager();
    ~ScriptManager() override;

    // Creates the state and registers the game's script API. While another
    // host's state lives this host stays empty: it logs and builds nothing.
    void InitLua();
    // "scripts/defaults.lua" when present, then the restaurant's and the
    // day's file of the current player's place. False when one of them, or
    // a file they include, was found but failed to load or run (reported):
    // such a day cannot open. A missing file is reported and the next one
    // runs.
    bool LoadRestaurantScripts();
    // Loads and runs one file; a failure is reported and the day goes on.
    void RunScriptFile(const std::string& path);
    // True when the global of that name is a function (a callable table is
    // no hook).
    bool IsFunction(const std::string& name) const;
    // Sets the global to nil; when it already is nil, script "warn" hears
    // name + " is already nil".
    void UnsetGlobal(const std::string& name);
    // The text of the error a failed call left above the stack height
    // base; pops that and nothing below it.
    std::string GetErrorMessage(int base) const;
    // "onTick" with the elapsed milliseconds.
    void Update(int32_t elapsedMs) override;

    void OnNotify(const std::string& message);
    // Nothing while no day is loaded.
    void OnPause(bool paused);
    void OnDeactivate();
    bool OnTaskHook(const std::string& actorType, const std::string& taskType);
    // Offers the click to the hooks of the sprite's kind; every one of them
    // runs, also after one answered true; true when any did.
    bool OnClickObject(B2Sprite& sprite);
    // "onLockToNode": the walker (a customer as its own class) has locked
    // onto the next cell of its path.
    void OnLockToNode(B2Person& walker, GridNode& node);
    // "onClick" with a released click's screen pixel; true when the script
    // took it.
    bool OnClick(int32_t x, int32_t y);
    // "onClickButton" with the scripted button's name.
    void OnClickButton(const std::string& name);

    // The create hooks: an object the script built, which the game owns
    // from now on; null when the hook is missing, answers nil or anything
    // else than such an object (reported), and the caller builds its own.
    B2Person* CreatePerson(const std::string& type);
    B2Sprite* CreateB2Sprite();
    B2Object* CreateObject(const B2ObjectDesc& description);
    Product* CreateProduct(const std::string& name);
    Product* CreateProductCopy(const Product& original);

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
        if (!function.IsValid() || function.GetRaw() != GetLiveState())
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
    // The report of a state that panicked; its hooks are absent from then on.
    static constexpr const char* kPanicText
        = "Luabind PANIC error occured.\nThe Lua state is now invalid and unusable! Please restart the application.";

    // Pushes the function and its arguments; answers the argument count.
    using Pusher = std::function<int(lua_State*)>;
    using Reader = std::function<void(lua_State*)>;
    // The protected call with the traceback: one result goes to read when
    // the call succeeded. False when the state is not live or the call, the
    // pushing or the reading failed; a failure is reported under label.
    bool Call(const std::string& label, const Pusher& push, const Reader& read);

private:
    template <class... Args> static Pusher PushGlobal(const std::string& name, const Args&... args)
    {
        return [&name, &args...](lua_State* raw) {
            PushGlobalValue(raw, name);
            (ScriptPush(raw, args), ...);
            return static_cast<int>(sizeof...(args));
        };
    }

    static void PushGlobalValue(lua_State* raw, const std::string& name);

    // This host's state while it is the game's live one; null for a second
    // host and after a panic.
    lua_State* GetLiveState() const;
    // The hook's yes or no; nil gives fallback, another kind of answer throws.
    static bool ReadBoolean(lua_State* raw, const std::string& name, bool fallback);
    // A create hook's answer taken over from the script, or null.
    template <class T, class... Args> T* CallCreateHook(const std::string& name, const Args&... args);
    void Report(const std::string& label, const std::string& text);
    // A failure that came again with the same text from the same hook: logged
    // the first time, then only counted.
    struct RepeatedFailure {
        std::string text;
        int32_t repeats = 0;
    };
    // The failure of label that kept coming back has stopped: its count goes
    // to the log.
    void EndRepeats(const std::string& label);
    static void LogRepeats(const std::string& label, const RepeatedFailure& failure);

    ScriptStatePtr m_State;
    // Files that were found but failed to load or run.
    int32_t m_FailedFiles = 0;
    // Hooks whose failure was already shown in a box this day.
    std::set<std::string> m_Boxed;
    // The last failure of each hook whose last call failed.
    std::map<std::string, RepeatedFailure> m_LastFailures;
};

inline constexpr Qor2::InstanceHandle<ScriptManager> g_ScriptManager {};
