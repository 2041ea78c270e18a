/*
 * Creates objects from property definitions by looking up the factory registered under a type name
 * and handing it the definition. Plain and shared objects have separate tables, so a type
 * registered for one kind is not found when the other is asked for. A type without a factory
 * brings up a message box and gives null, so callers must be ready for a null result.
 */
#include "engine/core/ObjectFactory.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"

#include <algorithm>

namespace Qor2 {

namespace {

void WarnTypeNotFound(const std::string& typeName, const AbstractProperty* node)
{
    // The node may be null, which leaves both texts empty. Its own type is shown beside the
    // requested one because CreateByType can be given a different name.
    const std::string name = node ? node->GetName() : std::string();
    const std::string nodeType = node ? node->GetTypeName() : std::string();
    ShowMessageBox("Type not found: " + typeName + " in " + name + " (Check: " + nodeType + ")\n", std::string());
}

} // namespace

void ObjectFactory::RegisterFactory(const std::string& typeName, const boost::shared_ptr<Factory>& factory)
{
    // Registering a name again replaces its factory. A null factory may be stored, but the lookups
    // treat it as not found.
    m_Factories[typeName] = factory;
}

void ObjectFactory::RegisterSharedFactory(const std::string& typeName, const boost::shared_ptr<SharedFactory>& factory)
{
    m_SharedFactories[typeName] = factory;
}

BaseObject* ObjectFactory::Create(const boost::shared_ptr<PropertyNode>& node)
{
    if (!node) {
        DebugPrintf("ObjectFactory: no definition to create an object from.\n");
        return nullptr;
    }
    return CreateByType(node->GetTypeName(), node);
}

// The given name picks the factory, not the node's own type. The node is not checked here, so a
// null one is passed on to the factory.
BaseObject* ObjectFactory::CreateByType(const std::string& typeName, const boost::shared_ptr<PropertyNode>& node)
{
    const auto found = m_Factories.find(typeName);
    if (found == m_Factories.end() || !found->second) {
        WarnTypeNotFound(typeName, node.get());
        return nullptr;
    }
    // Held while it runs: a factory may register others as it builds.
    const boost::shared_ptr<Factory> factory = found->second;
    return factory->Create(node);
}

boost::shared_ptr<BaseObject> ObjectFactory::CreateShared(const boost::shared_ptr<PropertyNode>& node)
{
    if (!node) {
        DebugPrintf("ObjectFactory: no definition to create a shared object from.\n");
        return boost::shared_ptr<BaseObject>();
    }
    const auto found = m_SharedFactories.find(node->GetTypeName());
    if (found == m_SharedFactories.end() || !found->second) {
        WarnTypeNotFound(node->GetTypeName(), node.get());
        return boost::shared_ptr<BaseObject>();
    }
    // As in CreateByType, this copy keeps the factory alive even if its table entry is replaced
    // while it builds.
    const boost::shared_ptr<SharedFactory> factory = found->second;
    return factory->Create(node);
}

BaseObject* ObjectFactory::CreateFromProperty(const boost::shared_ptr<AbstractProperty>& property)
{
    // A null property gives null quietly, without the log line that Create writes for a missing
    // node.
    if (!property)
        return nullptr;
    const auto found = m_Factories.find(property->GetTypeName());
    if (found == m_Factories.end() || !found->second) {
        WarnTypeNotFound(property->GetTypeName(), property.get());
        return nullptr;
    }
    const boost::shared_ptr<Factory> factory = found->second;
    return factory->CreateFromProperty(property);
}

BaseObject* Factory::CreateFromProperty(const boost::shared_ptr<AbstractProperty>& property)
{
    // A property that yields no node gives null and does not reach Create.
    const auto node = property ? property->SharedFromThisAsNode() : boost::shared_ptr<PropertyNode>();
    return node ? Create(node) : nullptr;
}

std::vector<std::string> ObjectFactory::GetTypeNames() const
{
    std::vector<std::string> names;
    names.reserve(m_Factories.size() + m_SharedFactories.size());
    for (const auto& entry : m_Factories)
        names.push_back(entry.first);
    for (const auto& entry : m_SharedFactories)
        names.push_back(entry.first);
    // Sorting merges the names of both tables into one order; a type registered in both appears
    // twice.
    std::stable_sort(names.begin(), names.end());
    return names;
}

} // namespace Qor2
