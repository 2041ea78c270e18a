#pragma once
#include "engine/scene/GameNode.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <stdexcept>
#include <type_traits>

// How game objects reach scripts. A script never holds a game object itself:
// it holds a CheckedRef, which pairs the object's address with a weak view
// of the object's liveness token. The token dies with the object, so a
// script that keeps a reference past the object's end gets the script error
// "object no longer exists" instead of touching freed memory, even when the
// address has long been reused. A CheckedRef keeps nothing alive.

// The script error raised by a method called on a released object.
class ObjectGoneError : public std::runtime_error {
public:
    ObjectGoneError()
        : std::runtime_error(kMessage)
    {
    }
    static constexpr const char* kMessage = "object no longer exists";
};

// The liveness token of an object that scripts may see. A copy of an
// object is a new object with a token of its own.
class ScriptTracked {
public:
    boost::weak_ptr<const void> GetScriptLife() const { return m_Life; }

protected:
    ScriptTracked()
        : m_Life(boost::make_shared<char>())
    {
    }
    ScriptTracked(const ScriptTracked&)
        : ScriptTracked()
    {
    }
    ScriptTracked& operator=(const ScriptTracked&) { return *this; }
    ~ScriptTracked() = default;

private:
    boost::shared_ptr<const void> m_Life;
};

inline boost::weak_ptr<const void> ScriptLifeOf(const ScriptTracked& object)
{
    return object.GetScriptLife();
}

namespace Qor2 {

// The engine's nodes answer the node's own token; a game node that is
// tracked for scripts answers its tracking token instead (the overload above).
template <class T, std::enable_if_t<std::is_base_of_v<GameNode, T> && !std::is_base_of_v<::ScriptTracked, T>, int> = 0>
boost::weak_ptr<const void> ScriptLifeOf(const T& node)
{
    return node.GetLifeToken();
}

} // namespace Qor2

template <class T> class CheckedRef {
public:
    CheckedRef() = default;
    // The token comes from ScriptLifeOf, found beside the object's class:
    // tracked objects answer their token, tasks their shared ownership.
    explicit CheckedRef(T* object)
        : m_Object(object)
    {
        if (object)
            m_Life = ScriptLifeOf(*object);
    }

    bool IsNull() const { return m_Object == nullptr; }
    bool IsAlive() const { return m_Object && !m_Life.expired(); }
    // The object while it lives, else null.
    T* Get() const { return IsAlive() ? m_Object : nullptr; }
    // The object; raises ObjectGoneError once it was released.
    T* GetChecked() const
    {
        if (m_Object && m_Life.expired())
            throw ObjectGoneError();
        return m_Object;
    }

private:
    T* m_Object = nullptr;
    boost::weak_ptr<const void> m_Life;
};

template <class T> CheckedRef<T> MakeCheckedRef(T* object)
{
    return CheckedRef<T>(object);
}

// The script binding reaches the object through this whenever a script uses
// the reference, so every method call is checked.
template <class T> T* get_pointer(const CheckedRef<T>& ref)
{
    return ref.GetChecked();
}
