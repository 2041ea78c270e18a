#pragma once
#include "engine/core/Instance.h"
#include "engine/scene/GameNode.h"
#include "game/scriptkit/ScriptHost.h"
#include "game/scriptkit/ScriptState.h"

#include <luabind/object.hpp>

#include <cstdint>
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
// kind is logged (a hook's error with the innermost frames of the script's
// stack, ScriptTraceback.h), shown in a box at most once per hook and day,
// and counts as "not handled". The same failure of a hook call
// after call (an "onTick" that fails every frame) is logged once and then
// counted, and the count is logged when it stops or the day ends. Nothing
// thrown leaves the host.
// See README.md beside this file for binding a class and calling a hook.
class ScriptManager : public Qor2::GameNode, public ScriptHost, public Qor2::iInstance<ScriptManager> {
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
    bool LoadRestaurantScripts() override;
    // Loads and runs one file; a failure is reported and the day goes on.
    void RunScriptFile(const std::string& path);
    // True when the global of that name is a function (a callable table is
    // no hook).
    bool IsFunction(const std::string& name) const override;
    // Sets the global to nil; when it already is nil, script "warn" hears
    // name + " is already nil".
    void UnsetGlobal(const std::string& name) override;
    // The text of the error a failed call left above the stack height
    // base; pops that and nothing below it.
    std::string GetErrorMessage(int base) const;
    // "onTick" with the elapsed milliseconds.
    void Update(int32_t elapsedMs) override;

    void OnNotify(const std::string& message) override;
    // Nothing while no day is loaded.
    void OnPause(bool paused) override;
    void OnDeactivate() override;
    bool OnTaskHook(const std::string& actorType, const std::string& taskType) override;
    // Offers the click to the hooks of the sprite's kind; every one of them
    // runs, also after one answered true; true when any did.
    bool OnClickObject(B2Sprite& sprite) override;
    // "onLockToNode": the walker (a customer as its own class) has locked
    // onto the next cell of its path.
    void OnLockToNode(B2Person& walker, GridNode& node) override;
    // "onClick" with a released click's screen pixel; true when the script
    // took it.
    bool OnClick(int32_t x, int32_t y) override;
    // "onClickButton" with the scripted button's name.
    void OnClickButton(const std::string& name) override;

    // The create hooks: an object the script built, which the game owns
    // from now on; null when the hook is missing, answers nil or anything
    // else than such an object (reported), and the caller builds its own.
    B2Person* CreatePerson(const std::string& type) override;
    B2Sprite* CreateB2Sprite();
    B2Object* CreateObject(const B2ObjectDesc& description) override;
    Product* CreateProduct(const std::string& name) override;
    Product* CreateProductCopy(const Product& original) override;

    // The state, for objects that keep script values.
    const ScriptStatePtr& GetState() const { return m_State; }
    ScriptValue Keep(const luabind::object& value) const override { return ScriptValue(m_State, value); }
    Qor2::GameNode* GetNode() override { return this; }

    // The caption of every script error box.
    static constexpr const char* kErrorCaption = "luabind::error";
    // The report of a state that panicked; its hooks are absent from then on.
    static constexpr const char* kPanicText
        = "Luabind PANIC error occured.\nThe Lua state is now invalid and unusable! Please restart the application.";

    using ScriptHost::Call;
    bool Call(const Labeler& label, const Pusher& push, const Reader& read) override;

private:
    // This host's state while it is the game's live one; null for a second
    // host and after a panic.
    lua_State* GetLiveState() const override;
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

// ScriptManager as the source of the day's ScriptHost, which the program
// hands to the floors below when it starts (SetScriptHostSource).
ScriptHostSource GetScriptManagerSource();
