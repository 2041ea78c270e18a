#pragma once
#include "engine/core/LuaRef.h"
#include "engine/core/LuaState.h"
#include "engine/core/ScriptRef.h"

#include <boost/weak_ptr.hpp>

#include <exception>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace Qor2 {

// A native function of two arguments exposed to scripts. The wrapper lives
// inside a script userdata, the one up-value of the closure that scripts
// call, and is destroyed when the state collects that userdata.
class LuaWrapperBase {
public:
    LuaWrapperBase(const boost::shared_ptr<LuaState>& state, const std::vector<LuaArgument>& arguments);
    virtual ~LuaWrapperBase();

    LuaWrapperBase(const LuaWrapperBase&) = delete;
    LuaWrapperBase& operator=(const LuaWrapperBase&) = delete;

    // The two arguments of the running call on the raw stack: with no
    // arguments and two descriptors, their defaults; with one table argument
    // (and descriptors), each from the field its descriptor names, else the
    // table's element 1 or 2, else the default; otherwise the two topmost
    // values, the top one second.
    void GetArgs(lua_State* raw, LuaRef& first, LuaRef& second) const;

    // "__gc" of the wrapper's userdata. It acts only on a userdata that still
    // carries the wrapper metatable, and takes that metatable away, so no
    // script can destroy a wrapper or anything else through it.
    static int OnGc(lua_State* raw);

    // Pushes a new userdata of the given size for a wrapper to be built in.
    static void* NewUserdata(lua_State* raw, size_t size);
    // Gives the userdata on top (with its wrapper built) the wrapper
    // metatable and replaces it by the closure scripts call.
    static void MakeClosure(lua_State* raw);

protected:
    // Runs the native function for the call on the raw stack and pushes its
    // one result there; returns the number of results, or -1 with an error
    // message pushed.
    virtual int Invoke(lua_State* raw) = 0;

    boost::weak_ptr<LuaState> m_State;

private:
    struct Descriptor {
        std::string names;
        LuaHandle defaultValue;
    };

    static int OnCall(lua_State* raw);
    LuaRef DefaultOf(size_t index) const;
    LuaRef FromTable(const LuaRef& table, size_t index) const;

    std::vector<Descriptor> m_Arguments;
};

// The result is pushed on the state's main stack and moved to the stack of
// the calling thread when that is another one.
void MoveTopValue(lua_State* from, lua_State* to);
// A native error text pushed as the script error of the running call.
void PushWrapperError(lua_State* raw, const char* text);

namespace LuaArgumentConversion {

template <typename T> struct Tag {
};

inline LuaRef From(const LuaRef& value, Tag<LuaRef>)
{
    return value;
}
inline std::string From(const LuaRef& value, Tag<std::string>)
{
    return value.ToString();
}
inline double From(const LuaRef& value, Tag<double>)
{
    return value.ToDouble();
}
inline float From(const LuaRef& value, Tag<float>)
{
    return value.ToFloat();
}
inline int From(const LuaRef& value, Tag<int>)
{
    return value.ToInt();
}
inline bool From(const LuaRef& value, Tag<bool>)
{
    return value.ToBool();
}
// The engine object behind a script table; the table's "__cpp" must point at
// an object of this very type.
template <typename T> T* From(const LuaRef& value, Tag<T*>)
{
    return static_cast<T*>(ScriptRef::GetCppObject(value));
}

} // namespace LuaArgumentConversion

// The wrapper of a function returning an engine object; the script receives
// the object's script table (nil for no object).
template <typename Result, typename First, typename Second> class LuaWrapperRet2 : public LuaWrapperBase {
public:
    using Function = Result* (*)(First, Second);

    LuaWrapperRet2(
        const boost::shared_ptr<LuaState>& state, const std::vector<LuaArgument>& arguments, Function function)
        : LuaWrapperBase(state, arguments)
        , m_Function(function)
    {
    }

protected:
    int Invoke(lua_State* raw) override
    {
        try {
            const boost::shared_ptr<LuaState> state = m_State.lock();
            if (!state)
                return 0;
            LuaRef first;
            LuaRef second;
            GetArgs(raw, first, second);
            using namespace LuaArgumentConversion;
            Result* result
                = m_Function(From(first, Tag<std::decay_t<First>>()), From(second, Tag<std::decay_t<Second>>()));
            PushScriptObject(*state, result);
            MoveTopValue(state->Raw(), raw);
            return 1;
        } catch (const std::exception& error) {
            PushWrapperError(raw, error.what());
            return -1;
        }
    }

private:
    Function m_Function;
};

template <typename Result, typename First, typename Second>
void LuaRef::AssignFunction(Result* (*function)(First, Second), const std::vector<LuaArgument>& arguments)
{
    using Wrapper = LuaWrapperRet2<Result, First, Second>;
    static_assert(alignof(Wrapper) <= alignof(void*), "script userdata blocks are aligned for pointers only");
    if (!IsBound() || !function)
        return;
    LuaStackGuard guard(m_State);
    void* block = LuaWrapperBase::NewUserdata(Raw(), sizeof(Wrapper));
    new (block) Wrapper(m_State, arguments, function);
    LuaWrapperBase::MakeClosure(Raw());
    Assign(LuaRef(m_State, -1));
}

} // namespace Qor2
