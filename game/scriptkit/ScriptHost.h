#pragma once
#include "game/scriptkit/ScriptPush.h"
#include "game/scriptkit/ScriptState.h"

#include <luabind/object.hpp>

#include <cstdint>
#include <functional>
#include <string>

struct lua_State;
class B2Object;
class B2ObjectDesc;
class B2Person;
class B2Sprite;
class GridNode;
class Product;

namespace Qor2 {
class GameNode;
}

// What the game asks of the day's script host (ScriptManager fills it): is
// there a function of that name, call one protected with arguments and read
// its results; the hook-call helpers below are built on those. The named
// hooks of the day are here too, so that every floor calls a script through
// this one door. See ScriptManager.h for what a failing call does.
class ScriptHost {
public:
    // Pushes the function and its arguments; answers the argument count.
    using Pusher = std::function<int(lua_State*)>;
    using Reader = std::function<void(lua_State*)>;
    // Makes the label of a call, which only its reports need.
    using Labeler = std::function<std::string()>;

    // True when the global of that name is a function (a callable table is
    // no hook).
    virtual bool IsFunction(const std::string& name) const = 0;
    // The protected call, whose failure names where the script stood: one
    // result goes to read when the call succeeded. False when the state is
    // not live or the call, the pushing or the reading failed; a failure is
    // reported under label.
    bool Call(const std::string& label, const Pusher& push, const Reader& read)
    {
        return Call(Labeler([&label] { return label; }), push, read);
    }
    // The same call, whose label is made only when a report needs it: when
    // the call fails, or when it succeeds while some call's failure is still
    // being counted. Most calls make none.
    virtual bool Call(const Labeler& label, const Pusher& push, const Reader& read) = 0;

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

    // A script value kept by the game; it keeps the state open.
    virtual ScriptValue Keep(const luabind::object& value) const = 0;
    // Sets the global to nil; when it already is nil, script "warn" hears
    // name + " is already nil".
    virtual void UnsetGlobal(const std::string& name) = 0;
    // The restaurant's and the day's scripts; false when one of them was
    // found but failed (such a day cannot open).
    virtual bool LoadRestaurantScripts() = 0;

    // The day's named hooks (ScriptManager.h tells each).
    virtual void OnNotify(const std::string& message) = 0;
    virtual void OnPause(bool paused) = 0;
    virtual void OnDeactivate() = 0;
    virtual bool OnTaskHook(const std::string& actorType, const std::string& taskType) = 0;
    virtual bool OnClickObject(B2Sprite& sprite) = 0;
    virtual void OnLockToNode(B2Person& walker, GridNode& node) = 0;
    virtual bool OnClick(int32_t x, int32_t y) = 0;
    virtual void OnClickButton(const std::string& name) = 0;
    virtual B2Person* CreatePerson(const std::string& type) = 0;
    virtual B2Object* CreateObject(const B2ObjectDesc& description) = 0;
    virtual Product* CreateProduct(const std::string& name) = 0;
    virtual Product* CreateProductCopy(const Product& original) = 0;

    // The host as a node of the level's tree, which updates it every frame.
    virtual Qor2::GameNode* GetNode() = 0;

protected:
    ~ScriptHost() = default;

    // This host's state while it is the game's live one; null otherwise.
    virtual lua_State* GetLiveState() const = 0;
    // Pushes the global of that name, read raw (a script's guard on
    // undefined globals does not raise).
    static void PushGlobalValue(lua_State* raw, const std::string& name);
    // The hook's yes or no; nil gives fallback, another kind of answer throws.
    static bool ReadBoolean(lua_State* raw, const std::string& name, bool fallback);
    template <class... Args> static Pusher PushGlobal(const std::string& name, const Args&... args)
    {
        return [&name, &args...](lua_State* raw) {
            PushGlobalValue(raw, name);
            (ScriptPush(raw, args), ...);
            return static_cast<int>(sizeof...(args));
        };
    }
};

// How the day's host is made, found and let go of; the program sets the
// script host's own floor as the source when it starts.
struct ScriptHostSource {
    // Builds a host and makes it the running one.
    ScriptHost* (*make)() = nullptr;
    // The running host, or null.
    ScriptHost* (*running)() = nullptr;
    // The running host lets go when it is host.
    void (*release)(ScriptHost* host) = nullptr;
};
void SetScriptHostSource(const ScriptHostSource& source);

// Whether the program has set a source.
bool HasScriptHostSource();
// The day's host, made for Level::CreateScriptManager; null without a
// source.
ScriptHost* MakeScriptHost();
// Lets go of host when it is still the running one.
void ReleaseScriptHost(ScriptHost* host);

// The running day's host, for the floors below the script host: reads like
// a pointer, null while no day is loaded.
struct ScriptHostHandle {
    ScriptHost* Get() const;
    ScriptHost* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
};
inline constexpr ScriptHostHandle g_ScriptHost {};
