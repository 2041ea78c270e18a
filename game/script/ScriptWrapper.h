#pragma once
#include "game/scriptkit/CheckedRef.h"
#include "game/scriptkit/ScriptPush.h"
#include "game/scriptkit/ScriptState.h"

#include <luabind/luabind.hpp>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>

struct lua_State;
class GridNode;

// The script half of a game object built by a script class derived from
// one of the game's overridable classes (a person, an object, an appliance,
// a product). The game calls the object's hooks as virtual operations; the
// wrapper sends each to the script's function of the hook's name when the
// script defines one, else runs the class's own operation.
//
// Ownership: the script object owns the wrapper until the game takes it
// over through a create hook; from then on the wrapper holds its script
// table (and so its script fields) and the script state for as long as the
// game keeps the object. When the game destroys it, the script object is
// cut off: a later method call raises "object no longer exists".
//
// Every hook call is protected: a script error, or an answer of the wrong
// kind, is reported once per hook and day and gives the hook's fallback.
class ScriptWrapper : public luabind::wrap_base {
public:
    enum class HookCall {
        // The script defines no function of the hook: run the default.
        NoScript,
        Answered,
        // Reported; the caller takes its fallback.
        Failed,
    };
    using Reader = std::function<void(lua_State*)>;

    // The holder calls these.
    void OnOwnershipTaken();
    void SetScriptHolder(class ScriptWrapperHolderBase* holder) { m_Holder = holder; }
    // The script constructor calls this with the script object it builds.
    void SetScriptClass(const luabind::detail::object_rep* self);

protected:
    ScriptWrapper() = default;
    ~ScriptWrapper();
    ScriptWrapper(const ScriptWrapper&) = delete;
    ScriptWrapper& operator=(const ScriptWrapper&) = delete;

    // The script's function of the hook with the arguments; read receives
    // its one result.
    template <class... Args> HookCall CallHook(const char* hook, const Reader& read, const Args&... args) const
    {
        return Dispatch(hook, read, [&args...]([[maybe_unused]] lua_State* raw) {
            (ScriptPush(raw, args), ...);
            return static_cast<int>(sizeof...(args));
        });
    }

    template <class Default, class... Args> void VoidHook(const char* hook, Default fallback, const Args&... args) const
    {
        if (CallHook(hook, nullptr, args...) == HookCall::NoScript)
            fallback();
    }

    // A failed call, or an answer that is no boolean (nil included), is false.
    template <class Default, class... Args> bool BoolHook(const char* hook, Default fallback, const Args&... args) const
    {
        bool answer = false;
        const HookCall call = CallHook(hook, ReadBoolean(answer), args...);
        return call == HookCall::NoScript ? fallback() : answer;
    }

    // A failed call, or an answer that is no text, gives the default's text.
    template <class Default, class... Args>
    std::string TextHook(const char* hook, Default fallback, const Args&... args) const
    {
        std::string answer;
        const HookCall call = CallHook(hook, ReadText(answer), args...);
        return call == HookCall::Answered ? answer : fallback();
    }

    // nil answers no cell; a failed call too.
    template <class Default> GridNode* NodeHook(const char* hook, Default fallback) const
    {
        GridNode* answer = nullptr;
        const HookCall call = CallHook(hook, ReadNode(answer));
        return call == HookCall::NoScript ? fallback() : answer;
    }

    // Tasks go as their own kind, the most specific first.
    static ScriptArgument TaskArgument(class B2Task* task);

private:
    using Pusher = std::function<int(lua_State*)>;
    HookCall Dispatch(const char* hook, const Reader& read, const Pusher& pushArguments) const;
    // What reports call the hook: the script's class and the hook
    // ("Courier:onTick"), apart from the global hook of the same name.
    static std::string HookLabel(const std::string* className, const char* hook);
    static Reader ReadBoolean(bool& answer);
    static Reader ReadText(std::string& answer);
    static Reader ReadNode(GridNode*& answer);

    ScriptWrapperHolderBase* m_Holder = nullptr;
    // Held once the game owns the object, so its script table outlives
    // nothing it needs.
    ScriptStatePtr m_State;
    bool m_Adopted = false;
    // The name of the script object's class, read from the script when it is
    // built (an object keeps its class). The name lives apart from the
    // object: a hook may let go of its own object before its failure is
    // reported.
    const std::string* m_ClassName = nullptr;
};

// The script object's hold on a wrapper: it owns the wrapper until the game
// takes it over, then only points at it, and points at nothing once the
// game has destroyed it.
class ScriptWrapperHolderBase : public luabind::detail::instance_holder {
public:
    ScriptWrapperHolderBase()
        : luabind::detail::instance_holder(false)
    {
    }
    virtual void Invalidate() = 0;
};

template <class Wrapper> class ScriptWrapperHolder final : public ScriptWrapperHolderBase {
public:
    explicit ScriptWrapperHolder(std::unique_ptr<Wrapper> owned)
        : m_Owned(std::move(owned))
        , m_Object(m_Owned.get())
    {
        m_Object->SetScriptHolder(this);
    }
    ~ScriptWrapperHolder() override
    {
        if (m_Owned)
            m_Owned->SetScriptHolder(nullptr);
    }

    std::pair<void*, int> get(luabind::detail::cast_graph const& casts, luabind::detail::class_id target) const override
    {
        if (!m_Object)
            throw ObjectGoneError();
        const luabind::detail::class_id own = luabind::detail::registered_class<Wrapper>::id;
        return casts.cast(m_Object, own, target, own, m_Object);
    }

    void release() override
    {
        m_Owned.release();
        m_Object->OnOwnershipTaken();
    }

    void Invalidate() override { m_Object = nullptr; }

private:
    std::unique_ptr<Wrapper> m_Owned;
    Wrapper* m_Object;
};

// The script constructor of a wrapper class: builds the wrapper from the
// arguments and gives it to the script object being built (self).
//
// The holder never goes into the record's own instance buffer: the record
// lives in a Lua userdata, which only the guarded states' memory aligns as
// the buffer is declared (16 bytes; Lua itself gives 8), and an optimised
// build writes into the buffer with aligned vector stores. Heap storage is
// aligned for anything; the record frees whatever is not its own buffer with
// std::free.
template <class Wrapper, class... Args> void ConstructScriptWrapper(const luabind::argument& self, Args... args)
{
    auto* rep = luabind::touserdata<luabind::detail::object_rep>(self);
    std::unique_ptr<Wrapper> made(new Wrapper(args...));
    made->SetScriptClass(rep);
    luabind::detail::inject_backref(self.interpreter(), made.get(), made.get());
    using Holder = ScriptWrapperHolder<Wrapper>;
    static_assert(alignof(Holder) <= alignof(std::max_align_t));
    void* storage = std::malloc(sizeof(Holder));
    if (!storage)
        throw std::bad_alloc();
    rep->set_instance(new (storage) Holder(std::move(made)));
}

// The script constructor registered in the class table and in its table of
// defaults, through which a script class's initialiser calls it
// (B2Person.__init(self, ...)); a constructor only in the class table would
// leave the defaults to a base class's constructor, which builds something else.
template <class Wrapper, class... Args> class ScriptWrapperConstructor : public luabind::detail::registration {
protected:
    void register_(lua_State* raw) const override
    {
        const luabind::object made = luabind::make_function(raw, &ConstructScriptWrapper<Wrapper, Args...>);
        luabind::detail::add_overload(luabind::object(luabind::from_stack(raw, -1)), "__init", made);
    }
};

template <class Wrapper, class... Args, class Class> void DefScriptConstructor(Class& bound)
{
    bound.add_member(new ScriptWrapperConstructor<Wrapper, Args...>());
    bound.add_default_member(new ScriptWrapperConstructor<Wrapper, Args...>());
}
