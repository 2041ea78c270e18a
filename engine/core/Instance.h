#pragma once
#include "engine/core/RefCount.h"

#include <type_traits>

namespace Qor2 {

// The singleton mix-in: one global instance per class, reached through the
// class or through a global handle (InstanceHandle). The global owns its
// object: one reference on a counted class, the object itself otherwise.
// Letting go clears the global first, so code that runs while the object is
// being destroyed finds no instance rather than a half-destroyed one.
template <class T> class iInstance {
public:
    static T* GetInstance() { return s_Instance; }

    // Makes object the instance; the previous one is let go.
    static void SetInstance(T* object)
    {
        if (object == s_Instance)
            return;
        if (object)
            Keep(object);
        ReleaseInstance();
        s_Instance = object;
    }

    static void ReleaseInstance()
    {
        T* old = s_Instance;
        s_Instance = nullptr;
        if (old)
            LetGo(old);
    }

    // Lets go of the instance only when it is still ours (a later owner
    // may have replaced it).
    static void ReleaseInstanceIf(const T* ours)
    {
        if (ours && s_Instance == ours)
            ReleaseInstance();
    }

protected:
    iInstance() = default;
    iInstance(const iInstance&) = default;
    iInstance& operator=(const iInstance&) = default;
    ~iInstance() = default;

private:
    static void Keep(T* object)
    {
        if constexpr (std::is_base_of_v<iRefCount, T>)
            object->AddRef();
    }

    static void LetGo(T* object)
    {
        if constexpr (std::is_base_of_v<iRefCount, T>)
            object->Release();
        else
            delete object;
    }

    static inline T* s_Instance = nullptr;
};

// A global name for a singleton: reads like a pointer, holds nothing itself.
template <class T> struct InstanceHandle {
    T* Get() const { return iInstance<T>::GetInstance(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
};

template <class T> bool operator==(InstanceHandle<T> handle, const T* object)
{
    return handle.Get() == object;
}

template <class T> bool operator!=(InstanceHandle<T> handle, const T* object)
{
    return handle.Get() != object;
}

} // namespace Qor2
