/*
 * Loads the definition files and builds objects from what they define. Load goes over the files in
 * passes, because constants must exist and all templates must be indexed before templates are
 * merged, and merging must be done before the other definitions are indexed. Reload wraps Load and
 * names this manager as the source of templates for that time. The Create methods look up an
 * indexed definition and pass it to the object factory; Blueprint::_Factory leads from there back
 * into CreateBlueprint, which is how blueprints nest.
 */
#include "engine/core/DataManager.h"

#include "engine/core/Application.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/RefCount.h"

#include <boost/make_shared.hpp>

namespace Qor2 {

namespace {

// Set only while a Reload is running, and does not own the manager it points to.
const DataManager* g_LoadingDataManager = nullptr;

// Tells the definition sections apart from top-level constants and objects. The name alone is not
// enough: a typed value called "scenes" is no node and still counts as a constant.
bool IsIndexSection(const AbstractProperty& property)
{
    const std::string& name = property.GetName();
    return property.IsNode() && (name == "setups" || name == "blueprints" || name == "dialogs" || name == "scenes");
}

// A file without the section adds nothing. Calls made in file order let a later file's definition
// win.
void AddChildrenTo(PropertyNode& index, const boost::shared_ptr<PropertyNode>& section)
{
    if (!section)
        return;
    for (const auto& definition : section->GetIndexedChildren())
        index.Add(definition);
}

} // namespace

// The index nodes exist from the start, so the getters that return references can be used before
// the first load. The factory is held weakly, so this manager does not keep it alive.
DataManager::DataManager(const boost::weak_ptr<ObjectFactory>& objectFactory)
    : m_Blueprints(boost::make_shared<PropertyNode>("blueprints"))
    , m_Dialogs(boost::make_shared<PropertyNode>("dialogs"))
    , m_Scenes(boost::make_shared<PropertyNode>("scenes"))
    , m_Setups(boost::make_shared<PropertyNode>("setups"))
    , m_LoadedStores(boost::make_shared<PropertyVector>("stores"))
    , m_ObjectFactory(objectFactory)
{
}

// The returned pointer is borrowed, and it is null when nothing is loading and the application has
// no data manager.
const DataManager* DataManager::GetSetupSource()
{
    if (g_LoadingDataManager)
        return g_LoadingDataManager;
    return AppDataManager().get();
}

void DataManager::Reload()
{
    m_LoadedStores->Clear();
    // Saving the earlier value lets a Reload that starts inside another one give the outer manager
    // its place back.
    const DataManager* previous = g_LoadingDataManager;
    g_LoadingDataManager = this;
    Load();
    g_LoadingDataManager = previous;
    // The stores are listed in the member only during a load; clearing the list drops its
    // references to them.
    m_LoadedStores->Clear();
}

void DataManager::Load()
{
    // Locked once and held to the end, so the factory cannot disappear between passes. Without a
    // factory the object-building passes are skipped, but templates and definitions are still
    // indexed.
    const boost::shared_ptr<ObjectFactory> objectFactory = m_ObjectFactory.lock();
    // m_Setups is not cleared with these three, so a template from an earlier load stays until one
    // of the same name replaces it.
    m_Blueprints->Clear();
    m_Dialogs->Clear();
    m_Scenes->Clear();

    std::vector<boost::shared_ptr<PropertyStore>> stores;
    for (const std::string& fileName : m_FileNames) {
        auto store = boost::make_shared<PropertyStore>(fileName);
        store->SetCondenseWhiteSpace(false);
        // A file that fails to load is only logged. Its store stays in the list and the other
        // files are still processed.
        if (!store->Load())
            DebugPrintf("The definition file '%s' was not loaded.\n", fileName.c_str());
        m_LoadedStores->Add(store);
        stores.push_back(store);
    }

    // Top-level constants and objects, built before any template is merged.
    if (objectFactory) {
        for (const auto& store : stores) {
            for (const auto& child : store->GetIndexedChildren()) {
                if (!IsIndexSection(*child))
                    CreatePropertyObject(*objectFactory, child);
            }
        }
    }

    // Every file's templates are indexed before any is merged, so a template
    // from a later file serves the earlier files too.
    for (const auto& store : stores) {
        const auto setups = store->GetPropertyNode("setups");
        if (!setups)
            continue;
        if (objectFactory)
            CreatePropertyObjects(*setups, *objectFactory);
        for (const auto& definition : setups->GetChildren())
            m_Setups->Add(definition);
    }

    for (const auto& store : stores)
        store->ApplySetup();

    // "properties" sections come after every top level, so they win.
    if (objectFactory) {
        for (const auto& store : stores) {
            if (const auto properties = store->GetPropertyNode("properties"))
                CreatePropertyObjects(*properties, *objectFactory);
        }
    }

    // Comes after ApplySetup, so the indexes are filled from stores whose templates are already
    // merged.
    for (const auto& store : stores) {
        AddChildrenTo(*m_Blueprints, store->GetPropertyNode("blueprints"));
        AddChildrenTo(*m_Dialogs, store->GetPropertyNode("dialogs"));
        AddChildrenTo(*m_Scenes, store->GetPropertyNode("scenes"));
    }
}

boost::shared_ptr<PropertyNode> DataManager::GetSetup(const std::string& name) const
{
    return m_Setups->GetPropertyNode(name);
}

boost::shared_ptr<PropertyNode> DataManager::GetBlueprint(const std::string& name) const
{
    return m_Blueprints->GetPropertyNode(name);
}

boost::shared_ptr<PropertyNode> DataManager::GetDialogDefinition(const std::string& name) const
{
    return m_Dialogs->GetPropertyNode(name);
}

boost::shared_ptr<PropertyNode> DataManager::GetSceneDefinition(const std::string& name) const
{
    return m_Scenes->GetPropertyNode(name);
}

// Shared by the three Create methods. The kind is used only in the log lines, and the factory's
// result is passed on unchanged, null included.
BaseObject* DataManager::CreateFrom(const PropertyNode& index, const std::string& name, const char* kind)
{
    const auto definition = index.GetPropertyNode(name);
    if (!definition) {
        DebugPrintf("There is no %s definition named '%s'.\n", kind, name.c_str());
        return nullptr;
    }
    const auto objectFactory = m_ObjectFactory.lock();
    if (!objectFactory) {
        DebugPrintf("No object factory to build the %s '%s'.\n", kind, name.c_str());
        return nullptr;
    }
    return objectFactory->Create(definition);
}

BaseObject* DataManager::CreateScene(const std::string& name)
{
    return CreateFrom(*m_Scenes, name, "scene");
}

BaseObject* DataManager::CreateDialog(const std::string& name)
{
    return CreateFrom(*m_Dialogs, name, "dialog");
}

BaseObject* DataManager::CreateBlueprint(const std::string& name)
{
    return CreateFrom(*m_Blueprints, name, "blueprint");
}

void DataManager::CreatePropertyObjects(const PropertyNode& node, ObjectFactory& objectFactory)
{
    for (const auto& child : node.GetIndexedChildren())
        CreatePropertyObject(objectFactory, child);
}

void CreatePropertyObject(ObjectFactory& objectFactory, const boost::shared_ptr<AbstractProperty>& property)
{
    BaseObject* object = objectFactory.CreateFromProperty(property);
    // Typed values end here: the global constants store them and return null, so there is nothing
    // to drop.
    if (!object)
        return;
    // A counted object lives on only when its construction linked it
    // somewhere that took a reference.
    if (auto* counted = dynamic_cast<iRefCount*>(object)) {
        // With no other holder the count goes 0, 1, 0 and the object is destroyed. If its
        // construction linked it to one holder, the count goes 1, 2, 1 and it survives.
        counted->AddRef();
        counted->Release();
        return;
    }
    delete object;
}

// The node's name selects the blueprint, and each call builds a new object that the caller owns.
BaseObject* Blueprint::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    const auto dataManager = AppDataManager();
    if (!node || !dataManager) {
        DebugPrintf("A blueprint was asked for before the data manager exists.\n");
        return nullptr;
    }
    // A blueprint that names itself among its children would build forever.
    static thread_local int32_t nesting = 0;
    // The limit counts depth, not repeated names: 64 nested builds are allowed and the 65th
    // returns null, even in a chain of different blueprints.
    constexpr int32_t kMaxBlueprintNesting = 64;
    if (nesting >= kMaxBlueprintNesting) {
        DebugPrintf("Blueprint '%s' nests too deeply; it refers to itself.\n", node->GetName().c_str());
        return nullptr;
    }
    // Counted only around the build, so blueprints side by side do not add up. The counter is per
    // thread, so builds on other threads do not count either.
    ++nesting;
    BaseObject* object = dataManager->CreateBlueprint(node->GetName());
    --nesting;
    return object;
}

} // namespace Qor2
