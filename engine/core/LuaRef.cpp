/*
 * Holds script values for native code as numbered entries in the Lua registry, and reads, writes
 * and calls them through the state's stack. A reference may also carry a key; it then stands for a
 * slot that is looked up again at each push, so it shows what the table holds at that moment.
 * Stepping into a field first resolves the present slot to a plain value, then attaches the next
 * key. Keyed writes and function calls run in protected mode. An entry has one owner, so copies
 * take an entry of their own, and it must be released through the state that issued it.
 */
#include "engine/core/LuaRef.h"

#include "engine/core/LuaState.h"

#include <lua.hpp>

#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace Qor2 {
namespace {

int AssignValue(lua_State* raw)
{
    // Inside the protected call the container is argument 1, with key and value above it, which is
    // the order lua_settable pops.
    lua_settable(raw, 1);
    return 0;
}

// Pops container, key and value and performs container[key] = value in
// protected mode; a failure ("__newindex" raising, a value that cannot be
// indexed, a NaN key) is reported and changes nothing.
void AssignIndexed(lua_State* raw)
{
    lua_pushcfunction(raw, AssignValue);
    // The function must lie below its three arguments: container, key, value, function becomes
    // function, container, key, value.
    lua_insert(raw, -4);
    ProtectedCallReporting(raw, 3, 0, std::string());
}

} // namespace

LuaRef::LuaRef()
    : m_Ref(LUA_NOREF)
{
}

LuaRef::LuaRef(const boost::shared_ptr<LuaState>& state)
    : m_State(state)
    , m_Ref(LUA_REFNIL)
{
}

LuaRef::LuaRef(const boost::shared_ptr<LuaState>& state, int index)
    : m_State(state)
    , m_Ref(LUA_REFNIL)
{
    if (lua_State* raw = Raw()) {
        // A relative index would point elsewhere once the copy is pushed. With five values and
        // index -1, the original is slot 5 and the copy slot 6; luaL_ref pops the copy, then slot
        // 5 is removed.
        const int absolute = lua_absindex(raw, index);
        lua_pushvalue(raw, absolute);
        m_Ref = luaL_ref(raw, LUA_REGISTRYINDEX);
        lua_remove(raw, absolute);
    }
}

LuaRef::LuaRef(lua_State* raw, int index)
    : m_State(LuaState::FromRaw(raw))
{
    // The registry is shared by every thread of a state, so the value may come
    // from a coroutine's stack while the reference lives on.
    const int absolute = lua_absindex(raw, index);
    lua_pushvalue(raw, absolute);
    m_Ref = luaL_ref(raw, LUA_REGISTRYINDEX);
    lua_remove(raw, absolute);
}

// The copy needs a registry entry of its own, because both destructors release theirs. The value
// is pushed without applying the key, so a copied slot reference still refers to the same table
// and key. The nil and no-reference markers own no entry and are copied as they are.
LuaRef::LuaRef(const LuaRef& other)
    : LuaObject(other)
    , m_State(other.m_State)
    , m_Ref(other.m_Ref)
    , m_KeyKind(other.m_KeyKind)
    , m_KeyText(other.m_KeyText)
    , m_KeyNumber(other.m_KeyNumber)
    , m_KeyPointer(other.m_KeyPointer)
{
    if (IsBound() && m_Ref != LUA_REFNIL && m_Ref != LUA_NOREF) {
        other.PushValue();
        m_Ref = luaL_ref(Raw(), LUA_REGISTRYINDEX);
    }
}

LuaRef& LuaRef::operator=(const LuaRef& other)
{
    if (this != &other) {
        // The old value ends up in the temporary together with its own state, so it is released in
        // the registry it came from, even when the two references belong to different states.
        LuaRef copy(other);
        Swap(copy);
    }
    return *this;
}

LuaRef::~LuaRef()
{
    Release();
}

lua_State* LuaRef::Raw() const
{
    return m_State ? m_State->Raw() : nullptr;
}

void LuaRef::Release()
{
    // luaL_unref ignores negative references, so the nil and no-reference markers need no test
    // here.
    if (IsBound())
        luaL_unref(Raw(), LUA_REGISTRYINDEX, m_Ref);
    m_Ref = LUA_NOREF;
}

void LuaRef::Swap(LuaRef& other)
{
    std::swap(m_State, other.m_State);
    std::swap(m_Ref, other.m_Ref);
    std::swap(m_KeyKind, other.m_KeyKind);
    std::swap(m_KeyText, other.m_KeyText);
    std::swap(m_KeyNumber, other.m_KeyNumber);
    std::swap(m_KeyPointer, other.m_KeyPointer);
}

void LuaRef::Reset(const boost::shared_ptr<LuaState>& state)
{
    // Must come before the state is replaced: the reference number means something only in the
    // registry of the old state.
    Release();
    m_State = state;
    m_KeyKind = KEY_NONE;
    m_KeyText.clear();
}

// Replaces the registry value but leaves the key alone, so on a keyed reference this exchanges the
// table behind the slot and does not write into it. Without a state nothing is popped.
void LuaRef::StoreTop()
{
    if (!IsBound())
        return;
    const int32_t stored = luaL_ref(Raw(), LUA_REGISTRYINDEX);
    Release();
    m_Ref = stored;
}

// Needs a bound state, which callers check first. The two markers are not registry indices and are
// therefore answered with nil directly.
void LuaRef::PushValue() const
{
    if (m_Ref == LUA_REFNIL || m_Ref == LUA_NOREF)
        lua_pushnil(Raw());
    else
        lua_rawgeti(Raw(), LUA_REGISTRYINDEX, m_Ref);
}

void LuaRef::PushKey() const
{
    switch (m_KeyKind) {
    case KEY_NUMBER:
        lua_pushnumber(Raw(), m_KeyNumber);
        break;
    case KEY_TEXT:
        lua_pushlstring(Raw(), m_KeyText.data(), m_KeyText.size());
        break;
    // Callers ask for a key only when there is one, so what remains here is the pointer kind,
    // matched by its address.
    default:
        lua_pushlightuserdata(Raw(), const_cast<void*>(m_KeyPointer));
        break;
    }
}

void LuaRef::Push() const
{
    if (!IsBound())
        return;
    PushValue();
    if (IsKeyed()) {
        PushKey();
        // Replaces table and key by the value found, so one value is left on the stack either way.
        // The lookup may run an "__index" function.
        PushIndexed(Raw());
    }
}

void LuaRef::PushKeyed() const
{
    if (!IsBound())
        return;
    PushValue();
    if (IsKeyed())
        PushKey();
}

// Resolves this reference's own key, so the result holds the value itself. In a chain such as a,
// b, c, the slot a.b is read here before "c" is attached to the table found there.
LuaRef LuaRef::Keyed() const
{
    LuaRef result(m_State);
    if (IsBound()) {
        Push();
        result.StoreTop();
    }
    return result;
}

LuaRef LuaRef::GetField(const char* key, bool createWhenNil)
{
    return GetField(std::string(key), createWhenNil);
}

LuaRef LuaRef::GetField(const std::string& key, bool createWhenNil)
{
    // An unbound reference also counts as nil, hence the separate test. For a nil slot t.a, asking
    // for "b" writes a new table into t.a and returns the slot t.a.b, which itself stays nil until
    // assigned. Without a key the new table becomes this reference's own value, which is why the
    // method is not const.
    if (createWhenNil && IsBound() && IsNil()) {
        LuaStackGuard guard(m_State);
        if (IsKeyed()) {
            PushKeyed();
            lua_newtable(Raw());
            AssignIndexed(Raw());
        } else {
            lua_newtable(Raw());
            StoreTop();
        }
    }
    LuaRef result = Keyed();
    result.m_KeyKind = KEY_TEXT;
    result.m_KeyText = key;
    return result;
}

LuaRef LuaRef::GetIndex(int index) const
{
    return GetIndex(static_cast<double>(index));
}

LuaRef LuaRef::GetIndex(double index) const
{
    LuaRef result = Keyed();
    result.m_KeyKind = KEY_NUMBER;
    result.m_KeyNumber = index;
    return result;
}

LuaRef LuaRef::GetIndex(const void* key) const
{
    LuaRef result = Keyed();
    result.m_KeyKind = KEY_POINTER;
    result.m_KeyPointer = key;
    return result;
}

// Returns the value found, not a slot, so assigning to the result does not write into the table.
// For "width|w" the names tried are "width|w", "width" and "w"; a field holding false counts as
// found.
LuaRef LuaRef::GetFieldAny(const std::string& key) const
{
    if (!IsBound())
        return LuaRef();
    lua_State* raw = Raw();
    LuaStackGuard guard(m_State);
    Push();
    const int container = lua_gettop(raw);
    if (!IsIndexable(raw, container))
        return LuaRef(m_State);
    // On success the value stays on top of the stack for the caller to take; on failure the stack
    // is back at the container.
    auto readField = [&](const std::string& name) {
        lua_pushvalue(raw, container);
        lua_pushlstring(raw, name.data(), name.size());
        PushIndexed(raw);
        if (!lua_isnil(raw, -1))
            return true;
        lua_pop(raw, 1);
        return false;
    };
    if (readField(key))
        return LuaRef(m_State, -1);
    if (key.find('|') == std::string::npos)
        return LuaRef(m_State);
    size_t start = 0;
    // Empty alternatives are skipped: "a||b" tries "a" at 0, finds nothing between 1 and 2, then
    // tries "b" at 3. The last part sets start to size + 1, which ends the loop.
    while (start <= key.size()) {
        size_t end = key.find('|', start);
        if (end == std::string::npos)
            end = key.size();
        if (end > start && readField(key.substr(start, end - start)))
            return LuaRef(m_State, -1);
        start = end + 1;
    }
    return LuaRef(m_State);
}

// Uses only the state of this reference; its value is neither read nor changed.
LuaRef LuaRef::NewTable() const
{
    if (!IsBound())
        return LuaRef();
    lua_newtable(Raw());
    return LuaRef(m_State, -1);
}

LuaRef LuaRef::GetMetatable() const
{
    if (!IsBound())
        return LuaRef();
    LuaStackGuard guard(m_State);
    Push();
    if (!lua_getmetatable(Raw(), -1))
        return LuaRef(m_State);
    return LuaRef(m_State, -1);
}

LuaRef LuaRef::GetOrCreateMetatable() const
{
    if (!IsBound())
        return LuaRef();
    lua_State* raw = Raw();
    LuaStackGuard guard(m_State);
    Push();
    if (lua_getmetatable(raw, -1))
        return LuaRef(m_State, -1);
    // Comparing with LUA_TUSERDATA leaves out light userdata, which lua_isuserdata would accept
    // although its metatable is shared.
    if (!lua_istable(raw, -1) && lua_type(raw, -1) != LUA_TUSERDATA)
        return LuaRef(m_State);
    lua_newtable(raw);
    // lua_setmetatable pops one copy, so the second remains on top to be returned. With value,
    // table, table on the stack, the value is at -3.
    lua_pushvalue(raw, -1);
    lua_setmetatable(raw, -3);
    return LuaRef(m_State, -1);
}

int LuaRef::PushedType() const
{
    // Without a state the answer is nil, so IsNil is true and the other type tests built on this
    // are false.
    if (!IsBound())
        return LUA_TNIL;
    LuaStackGuard guard(m_State);
    Push();
    return lua_type(Raw(), -1);
}

bool LuaRef::IsNil() const
{
    const int type = PushedType();
    return type == LUA_TNIL || type == LUA_TNONE;
}

bool LuaRef::IsNumber() const
{
    return PushedType() == LUA_TNUMBER;
}

bool LuaRef::IsString() const
{
    if (!IsBound())
        return false;
    LuaStackGuard guard(m_State);
    Push();
    return lua_type(Raw(), -1) == LUA_TSTRING && !lua_isnumber(Raw(), -1);
}

bool LuaRef::IsBoolean() const
{
    return PushedType() == LUA_TBOOLEAN;
}

bool LuaRef::IsTable() const
{
    return PushedType() == LUA_TTABLE;
}

bool LuaRef::IsFunction() const
{
    return PushedType() == LUA_TFUNCTION;
}

// Text that reads as a number is converted; a value that cannot be converted gives 0.
double LuaRef::ToDouble() const
{
    if (!IsBound())
        return 0;
    LuaStackGuard guard(m_State);
    Push();
    int isNumber = 0;
    const lua_Number number = lua_tonumberx(Raw(), -1, &isNumber);
    return isNumber ? number : 0;
}

int LuaRef::ToInt() const
{
    const double number = std::trunc(ToDouble());
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    // In range, 2.9 gives 2 and -2.9 gives -2; 3e9 gives INT_MAX.
    if (std::isnan(number))
        return 0;
    if (number <= INT_MIN)
        return INT_MIN;
    if (number >= INT_MAX)
        return INT_MAX;
    return static_cast<int>(number);
}

float LuaRef::ToFloat() const
{
    return static_cast<float>(ToDouble());
}

std::string LuaRef::ToString() const
{
    if (!IsBound())
        return std::string();
    LuaStackGuard guard(m_State);
    Push();
    const int type = lua_type(Raw(), -1);
    // lua_tolstring returns null for other types, from which no string may be built. A number is
    // converted in place, but only in the pushed copy, so the referenced value stays a number.
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return std::string();
    size_t length = 0;
    const char* text = lua_tolstring(Raw(), -1, &length);
    return std::string(text, length);
}

bool LuaRef::ToBool() const
{
    if (!IsBound())
        return false;
    LuaStackGuard guard(m_State);
    Push();
    // Follows the script rule: only nil and false are false, so 0 and an empty string give true.
    return lua_toboolean(Raw(), -1) != 0;
}

// A number matches its text form. A value that is neither text nor number reads as empty text and
// so matches an empty entry; a null list gives -1.
int LuaRef::IndexIn(const char* const* list) const
{
    const std::string text = ToString();
    for (int i = 0; list && list[i]; ++i) {
        if (text == list[i])
            return i;
    }
    return -1;
}

void LuaRef::Assign(const LuaObject& value)
{
    if (!IsBound())
        return;
    LuaStackGuard guard(m_State);
    if (IsKeyed()) {
        PushKeyed();
        value.Push();
        AssignIndexed(Raw());
    } else {
        // Without a key only this reference changes; no script table is written.
        value.Push();
        StoreTop();
    }
}

void LuaRef::Assign(const LuaHandle& value)
{
    // The cast selects the LuaObject overload; without it this function would call itself without
    // end.
    Assign(static_cast<const LuaObject&>(value));
}

void LuaRef::AssignNumber(double value)
{
    if (!IsBound())
        return;
    LuaStackGuard guard(m_State);
    if (IsKeyed()) {
        PushKeyed();
        lua_pushnumber(Raw(), value);
        AssignIndexed(Raw());
    } else {
        lua_pushnumber(Raw(), value);
        StoreTop();
    }
}

int LuaRef::BeginCall() const
{
    lua_State* raw = Raw();
    // Taken before the function is pushed, so after the call whatever lies above this height is a
    // result.
    const int height = lua_gettop(raw);
    Push();
    return height;
}

LuaRef LuaRef::FinishCall(int height, int argumentCount) const
{
    LuaRef result(m_State);
    // The call consumes function and arguments. On failure one error value is left, which is only
    // reported here; the caller's stack guard drops it.
    if (ProtectedCall(Raw(), argumentCount, LUA_MULTRET) != LUA_OK) {
        ReportScriptError(Raw(), std::string());
        return result;
    }
    CollectResults(result, height);
    return result;
}

LuaRef LuaRef::Call() const
{
    if (!IsBound())
        return LuaRef(m_State);
    LuaStackGuard guard(m_State);
    const int height = BeginCall();
    return FinishCall(height, 0);
}

LuaRef LuaRef::Call(bool argument) const
{
    if (!IsBound())
        return LuaRef(m_State);
    LuaStackGuard guard(m_State);
    const int height = BeginCall();
    PushBoolean(*m_State, argument);
    return FinishCall(height, 1);
}

void LuaRef::CollectResults(LuaRef& result, int height)
{
    result.m_KeyKind = KEY_NONE;
    result.m_KeyText.clear();
    lua_State* raw = result.Raw();
    if (!raw)
        return;
    // With height 4 and two results the top is 6, so the count is 2.
    const int count = lua_gettop(raw) - height;
    if (count <= 0) {
        result.Release();
        result.m_Ref = LUA_REFNIL;
        return;
    }
    if (count > 1) {
        // The table needs one slot more than the results already occupy.
        luaL_checkstack(raw, 1, "collecting results");
        lua_createtable(raw, count, 0);
        // Moves the table below the results, so each lua_rawseti can pop the top one. Going from
        // last to first puts result i at index i and leaves the table on top for StoreTop.
        lua_insert(raw, height + 1);
        for (int i = count; i >= 1; --i)
            lua_rawseti(raw, height + 1, i);
    }
    result.StoreTop();
}

LuaHandle::LuaHandle(const boost::shared_ptr<LuaState>& state)
    : m_State(state)
{
}

LuaHandle::LuaHandle(LuaHandle&& other) noexcept
    : m_State(std::move(other.m_State))
    , m_Ref(std::exchange(other.m_Ref, LUA_NOREF))
{
}

LuaHandle& LuaHandle::operator=(LuaHandle&& other) noexcept
{
    if (this != &other) {
        // After the swaps the temporary holds the old entry and its state, and releases it on
        // leaving the block.
        LuaHandle moved(std::move(other));
        std::swap(m_State, moved.m_State);
        std::swap(m_Ref, moved.m_Ref);
    }
    return *this;
}

LuaHandle::~LuaHandle()
{
    if (m_State && m_State->Raw())
        luaL_unref(m_State->Raw(), LUA_REGISTRYINDEX, m_Ref);
}

void LuaHandle::SetFromTop(const boost::shared_ptr<LuaState>& state)
{
    boost::shared_ptr<LuaState> target = state ? state : m_State;
    if (!target || !target->Raw())
        return;
    const int32_t stored = luaL_ref(target->Raw(), LUA_REGISTRYINDEX);
    // The old entry must be released while m_State is still the state that issued it, since the
    // handle may be moving to another one.
    if (m_State && m_State->Raw())
        luaL_unref(m_State->Raw(), LUA_REGISTRYINDEX, m_Ref);
    m_State = target;
    m_Ref = stored;
}

void LuaHandle::Push() const
{
    if (!m_State || !m_State->Raw())
        return;
    if (m_Ref == LUA_REFNIL || m_Ref == LUA_NOREF)
        lua_pushnil(m_State->Raw());
    else
        lua_rawgeti(m_State->Raw(), LUA_REGISTRYINDEX, m_Ref);
}

LuaStackGuard::LuaStackGuard(const boost::shared_ptr<LuaState>& state)
    : m_State(state)
{
    if (m_State && m_State->Raw())
        m_Height = lua_gettop(m_State->Raw());
}

LuaStackGuard::~LuaStackGuard()
{
    // A stack that ended below the mark is left alone: there is nothing of
    // ours above it to drop.
    if (m_State && m_State->Raw() && lua_gettop(m_State->Raw()) > m_Height)
        lua_settop(m_State->Raw(), m_Height);
}

void PushBoolean(LuaState& state, bool value)
{
    lua_pushboolean(state.Raw(), value ? 1 : 0);
}

void PushNumber(LuaState& state, int value)
{
    lua_pushnumber(state.Raw(), value);
}

void PushScriptObject(LuaState& state, const LuaRef* scriptObject)
{
    // Compares the raw states, so two LuaState objects wrapping the same one count as equal. A
    // value is pushed in either case, which keeps the argument count of a call right.
    if (scriptObject && scriptObject->Raw() == state.Raw())
        scriptObject->Push();
    else
        lua_pushnil(state.Raw());
}

} // namespace Qor2
