#pragma once
#include "engine/core/Factory.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/QorVector.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace Qor2 {

class BaseObject;
class ObjectFactory;

// Reads the definition files named by the manifest and keeps their
// definitions by name: templates ("setups"), blueprints, dialogs and scenes.
// Typed values at the top of a file or in its "properties" section go to the
// global constants through the object factory. Later files win over earlier
// ones; "properties" sections win over every top level.
class DataManager {
public:
    explicit DataManager(const boost::weak_ptr<ObjectFactory>& objectFactory);
    virtual ~DataManager() = default;
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // Loads every definition file again. Templates are replaced by name;
    // blueprints, dialogs and scenes are refilled.
    virtual void Reload();

    void AddFileName(const std::string& fileName) { m_FileNames.PushBack(fileName); }
    const QorVector<std::string>& GetFileNames() const { return m_FileNames; }

    // Empty when there is no definition of that name.
    boost::shared_ptr<PropertyNode> GetSetup(const std::string& name) const;
    boost::shared_ptr<PropertyNode> GetBlueprint(const std::string& name) const;
    boost::shared_ptr<PropertyNode> GetDialogDefinition(const std::string& name) const;
    boost::shared_ptr<PropertyNode> GetSceneDefinition(const std::string& name) const;
    const PropertyNode& GetBlueprints() const { return *m_Blueprints; }
    const PropertyNode& GetDialogs() const { return *m_Dialogs; }
    const PropertyNode& GetScenes() const { return *m_Scenes; }
    const PropertyNode& GetSetups() const { return *m_Setups; }

    // A new object built from the named definition, owned by the caller; null
    // (with a log line) when the name is unknown or the type is not
    // registered.
    BaseObject* CreateScene(const std::string& name);
    BaseObject* CreateDialog(const std::string& name);
    BaseObject* CreateBlueprint(const std::string& name);

    // Builds the object of every indexed child of the node and drops it.
    static void CreatePropertyObjects(const PropertyNode& node, ObjectFactory& objectFactory);

    // Where templates are looked up: the data manager that is loading right
    // now (it may not be the application's yet), else the application's.
    static const DataManager* GetSetupSource();

private:
    void Load();
    BaseObject* CreateFrom(const PropertyNode& index, const std::string& name, const char* kind);

    QorVector<std::string> m_FileNames;
    boost::shared_ptr<PropertyNode> m_Blueprints;
    boost::shared_ptr<PropertyNode> m_Dialogs;
    boost::shared_ptr<PropertyNode> m_Scenes;
    boost::shared_ptr<PropertyNode> m_Setups;
    boost::shared_ptr<PropertyVector> m_LoadedStores;
    boost::weak_ptr<ObjectFactory> m_ObjectFactory;
};

// Builds the property's object and drops it at once: a counted object is
// referenced and released once (so it lives on only when its construction
// linked it somewhere), any other object is deleted. Typed values reach the
// global constants this way.
void CreatePropertyObject(ObjectFactory& objectFactory, const boost::shared_ptr<AbstractProperty>& property);

// An element "Blueprint" whose "id" names a blueprint builds a fresh object
// from that blueprint each time it is met.
class Blueprint {
public:
    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };
};

} // namespace Qor2
