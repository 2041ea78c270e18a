#pragma once
#include <cstdint>
#include <utility>

namespace Qor2 {

// Interface of intrusively counted objects (scene-graph nodes, modifiers,
// shared polygons). Counting is plain arithmetic: main thread only.
class iRefCount {
public:
    virtual ~iRefCount() = default;
    virtual void AddRef() = 0;
    virtual void Release() = 0;
};

// The count itself. A new object starts at 0: whoever keeps it takes the
// first reference, and the last Release deletes it.
template <typename T> class iRefCountImpl : public iRefCount {
public:
    void AddRef() override { ++m_RefCount; }

    void Release() override
    {
        if (m_RefCount-- == 1)
            delete this;
    }

    int32_t GetRefCount() const { return m_RefCount; }

protected:
    iRefCountImpl() = default;
    // A copied object is a new object: it does not inherit the holders of its source.
    iRefCountImpl(const iRefCountImpl&)
        : iRefCount()
    {
    }
    iRefCountImpl& operator=(const iRefCountImpl&) { return *this; }

private:
    int32_t m_RefCount = 0;
};

// Holds one reference on a counted object.
template <typename T> class SmartPtr {
public:
    SmartPtr() = default;

    SmartPtr(T* object)
        : m_Object(object)
    {
        if (m_Object)
            m_Object->AddRef();
    }

    SmartPtr(const SmartPtr& other)
        : SmartPtr(other.m_Object)
    {
    }

    SmartPtr(SmartPtr&& other) noexcept
        : m_Object(std::exchange(other.m_Object, nullptr))
    {
    }

    ~SmartPtr()
    {
        if (m_Object)
            m_Object->Release();
    }

    // The new object gains its reference before the old one loses its own, so
    // assigning an object to the pointer that already holds it is safe.
    SmartPtr& operator=(T* object)
    {
        if (object)
            object->AddRef();
        T* old = std::exchange(m_Object, object);
        if (old)
            old->Release();
        return *this;
    }

    SmartPtr& operator=(const SmartPtr& other) { return *this = other.m_Object; }

    SmartPtr& operator=(SmartPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(m_Object, std::exchange(other.m_Object, nullptr));
            if (old)
                old->Release();
        }
        return *this;
    }

    T* Get() const { return m_Object; }
    T* operator->() const { return m_Object; }
    T& operator*() const { return *m_Object; }
    explicit operator bool() const { return m_Object != nullptr; }

private:
    T* m_Object = nullptr;
};

} // namespace Qor2
