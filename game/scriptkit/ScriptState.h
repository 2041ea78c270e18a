#pragma once
#include <boost/shared_ptr.hpp>
#include <luabind/object.hpp>

struct lua_State;

// The game's script state of one day. It closes when its last holder lets
// go: the day's script host holds it, and so does every game object that
// keeps a script value (ScriptValue), so the state always outlives the
// references into it, whatever order the day's objects go in.
class ScriptState {
public:
    // Takes over a state made with Qor2::NewGuardedState, whose memory keeps
    // the objects luabind makes as aligned as it declares them.
    explicit ScriptState(lua_State* raw);
    ~ScriptState();
    ScriptState(const ScriptState&) = delete;
    ScriptState& operator=(const ScriptState&) = delete;

    lua_State* GetRaw() const { return m_Raw; }

private:
    lua_State* m_Raw;
};

using ScriptStatePtr = boost::shared_ptr<ScriptState>;

// A script value kept by a game object (a stored function, a script
// object). It holds its state open while it lives.
class ScriptValue {
public:
    ScriptValue() = default;
    ScriptValue(const ScriptStatePtr& state, const luabind::object& value)
        : m_State(state)
        , m_Value(value)
    {
    }
    ScriptValue(const ScriptValue&) = default;
    // The old value goes before the old state, which it may be the last to hold.
    ScriptValue& operator=(const ScriptValue& other)
    {
        ScriptValue copy(other);
        Reset();
        m_State = copy.m_State;
        m_Value = copy.m_Value;
        return *this;
    }
    ~ScriptValue() = default;

    void Reset()
    {
        m_Value = luabind::object();
        m_State.reset();
    }

    const luabind::object& Get() const { return m_Value; }
    lua_State* GetRaw() const { return m_State ? m_State->GetRaw() : nullptr; }
    bool IsValid() const { return m_State && m_Value.is_valid(); }

private:
    // Declared first so that the value goes before the state.
    ScriptStatePtr m_State;
    luabind::object m_Value;
};
