#pragma once
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct lua_State;

namespace Qor2 {

class LuaState;
class LuaHandle;
struct LuaArgument;

// A value that can push itself onto its script state's stack.
class LuaObject {
public:
    virtual ~LuaObject() = default;
    virtual void Push() const = 0;
};

// A script value held by native code: either a value kept alive in the
// registry, or the slot table[key] of a table kept there. Apart from the
// pushes, construction from a stack index and StoreTop, every operation leaves
// the stack as it found it. A script error on the way (an "__index" function
// that fails, a call) is reported through the message box and gives nil.
class LuaRef : public LuaObject {
public:
    // Bound to no state: every read gives nil and nothing is ever pushed.
    LuaRef();
    // A nil value in the state.
    explicit LuaRef(const boost::shared_ptr<LuaState>& state);
    // Takes the value at the stack index into the registry and removes it.
    LuaRef(const boost::shared_ptr<LuaState>& state, int index);
    // The same on the stack of a raw state (or one of its threads), as native
    // functions receive it.
    LuaRef(lua_State* raw, int index);
    LuaRef(const LuaRef& other);
    LuaRef& operator=(const LuaRef& other);
    ~LuaRef() override;

    // Drops the value and binds to another state with no reference.
    void Reset(const boost::shared_ptr<LuaState>& state);
    // Pops the top of the stack into this reference.
    void StoreTop();

    void Push() const override;
    // Pushes the table and the key of a keyed reference, for writing.
    void PushKeyed() const;

    // table.key of this value; with createWhenNil a nil value is first
    // replaced by a new empty table, so chains of GetField build nested tables.
    LuaRef GetField(const char* key, bool createWhenNil = true);
    LuaRef GetField(const std::string& key, bool createWhenNil = true);
    LuaRef GetIndex(int index) const;
    LuaRef GetIndex(double index) const;
    LuaRef GetIndex(const void* key) const;
    // The field under the whole key, else under the first "|"-separated
    // alternative that is not nil; nil when the value cannot be indexed.
    LuaRef GetFieldAny(const std::string& key) const;
    LuaRef NewTable() const;
    LuaRef GetMetatable() const;
    // Only tables and full userdata get a new metatable; for any other value
    // one would be shared by every value of its type, so those give nil.
    LuaRef GetOrCreateMetatable() const;

    bool IsNil() const;
    bool IsNumber() const; // a numeric string is not a number here
    bool IsString() const; // nor a string
    bool IsBoolean() const;
    bool IsTable() const;
    bool IsFunction() const;
    double ToDouble() const;
    int ToInt() const; // truncated toward zero, clamped to the int range
    float ToFloat() const;
    std::string ToString() const;
    bool ToBool() const;
    // Index of the first text of a null-terminated list equal to ToString; -1 for none.
    int IndexIn(const char* const* list) const;

    // Writes the value into table[key], or makes this reference refer to it.
    // The value must belong to the same state.
    void Assign(const LuaObject& value);
    void Assign(const LuaHandle& value);
    void AssignNumber(double value);

    // Calls the referenced function in protected mode and returns its results
    // (nil for none, the value for one, a table of them for more). An error is
    // reported and gives nil.
    LuaRef Call() const;
    LuaRef Call(bool argument) const;
    // With the script table of an engine object (see PushScriptObject).
    template <typename Object> LuaRef Call(Object* object) const;
    template <typename Object> LuaRef Call(Object* object, int number) const;

    // Takes every value above the stack height into result, as Call does.
    static void CollectResults(LuaRef& result, int height);

    // Stores a native closure of a function of two arguments into this slot.
    // Defined in LuaWrapper.h.
    template <typename Result, typename First, typename Second>
    void AssignFunction(Result* (*function)(First, Second), const std::vector<LuaArgument>& arguments = {});

    const boost::shared_ptr<LuaState>& GetState() const { return m_State; }
    lua_State* Raw() const;
    bool IsKeyed() const { return m_KeyKind != KEY_NONE; }

private:
    enum eKeyKind : int32_t { KEY_NONE = 0, KEY_NUMBER = 1, KEY_TEXT = 2, KEY_POINTER = 3 };

    bool IsBound() const { return Raw() != nullptr; }
    void PushValue() const; // the registry value, ignoring the key
    void PushKey() const;
    int PushedType() const; // pushes the value, answers its type and pops it
    void Release();
    void Swap(LuaRef& other);
    LuaRef Keyed() const; // a plain copy of this value, ready to get a key

    // The two halves of a call: push the function (returning the height
    // below it), then call with the arguments pushed since.
    int BeginCall() const;
    LuaRef FinishCall(int height, int argumentCount) const;

    boost::shared_ptr<LuaState> m_State;
    int32_t m_Ref;
    int32_t m_KeyKind = KEY_NONE;
    std::string m_KeyText;
    double m_KeyNumber = 0;
    const void* m_KeyPointer = nullptr;
};

// The bare registry handle, for stored defaults and wrapped results.
class LuaHandle : public LuaObject {
public:
    LuaHandle() = default;
    explicit LuaHandle(const boost::shared_ptr<LuaState>& state);
    LuaHandle(LuaHandle&& other) noexcept;
    LuaHandle& operator=(LuaHandle&& other) noexcept;
    LuaHandle(const LuaHandle&) = delete;
    LuaHandle& operator=(const LuaHandle&) = delete;
    ~LuaHandle() override;

    // Pops the top of the stack into a new reference of the given state (of
    // the handle's own state when none is given), then releases the old one.
    void SetFromTop(const boost::shared_ptr<LuaState>& state = boost::shared_ptr<LuaState>());
    void Push() const override;

    const boost::shared_ptr<LuaState>& GetState() const { return m_State; }
    int32_t GetRef() const { return m_Ref; }

private:
    boost::shared_ptr<LuaState> m_State;
    int32_t m_Ref = -2;
};

// Drops every value pushed onto the stack after its construction.
class LuaStackGuard {
public:
    explicit LuaStackGuard(const boost::shared_ptr<LuaState>& state);
    ~LuaStackGuard();

    LuaStackGuard(const LuaStackGuard&) = delete;
    LuaStackGuard& operator=(const LuaStackGuard&) = delete;

private:
    boost::shared_ptr<LuaState> m_State;
    int m_Height = 0;
};

// An argument descriptor of a wrapped native function: names ("|" separates
// alternatives) and the value taken when the call gives none.
struct LuaArgument {
    std::string names;
    LuaRef defaultValue;
};

void PushBoolean(LuaState& state, bool value);
void PushNumber(LuaState& state, int value);
// Pushes a script table, or nil when there is none or it lives in another state.
void PushScriptObject(LuaState& state, const LuaRef* scriptObject);

// Pushes the script table that stands for an engine object (its
// GetScriptObject()), or nil for no object.
template <typename Object> void PushScriptObject(LuaState& state, Object* object)
{
    PushScriptObject(state, object ? &object->GetScriptObject() : nullptr);
}

template <typename Object> LuaRef LuaRef::Call(Object* object) const
{
    if (!IsBound())
        return LuaRef(m_State);
    LuaStackGuard guard(m_State);
    const int height = BeginCall();
    PushScriptObject(*m_State, object);
    return FinishCall(height, 1);
}

template <typename Object> LuaRef LuaRef::Call(Object* object, int number) const
{
    if (!IsBound())
        return LuaRef(m_State);
    LuaStackGuard guard(m_State);
    const int height = BeginCall();
    PushScriptObject(*m_State, object);
    PushNumber(*m_State, number);
    return FinishCall(height, 2);
}

} // namespace Qor2
