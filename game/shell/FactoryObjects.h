#pragma once
#include "engine/core/Application.h"
#include "engine/core/DataManager.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/RefCount.h"

#include <boost/shared_ptr.hpp>

#include <string>

// Disposes of an object the object factory made that nobody keeps: a counted
// one through its count, any other by deleting it.
inline void DisposeMadeObject(Qor2::BaseObject* object)
{
    if (auto* counted = dynamic_cast<Qor2::iRefCount*>(object)) {
        counted->AddRef();
        counted->Release();
    } else {
        delete object;
    }
}

// The object made as a T, owned by the caller; null, with a log line naming
// what, when it is of another kind (it is disposed of). Null as it is when
// nothing was made (the maker reported that).
template <class T> T* TakeMadeObjectAs(Qor2::BaseObject* object, const std::string& what)
{
    if (!object)
        return nullptr;
    if (T* made = dynamic_cast<T*>(object))
        return made;
    DisposeMadeObject(object);
    Qor2::DebugPrintf("%s makes an object of another kind than asked for.\n", what.c_str());
    return nullptr;
}

// A new T from the data manager's blueprint of that name.
template <class T> T* CreateBlueprintOf(const std::string& name)
{
    const boost::shared_ptr<Qor2::DataManager> data = Qor2::AppDataManager();
    return TakeMadeObjectAs<T>(data ? data->CreateBlueprint(name) : nullptr, "The blueprint " + name);
}

// A new T built by the object factory from a definition node.
template <class T> T* CreateObjectOf(const boost::shared_ptr<Qor2::PropertyNode>& definition, const std::string& what)
{
    const boost::shared_ptr<Qor2::ObjectFactory> factory = Qor2::AppObjectFactory();
    return TakeMadeObjectAs<T>(factory ? factory->Create(definition) : nullptr, what);
}
