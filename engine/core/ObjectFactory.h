#pragma once
#include "engine/core/Factory.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace Qor2 {

class AbstractProperty;
class BaseObject;
class PropertyNode;

// Makes objects by type name: the data names a type (a node's type name, its
// XML tag) and the factory registered under it builds the object from the
// node. Plain and shared factories live in separate maps; each creation looks
// only in the map of its kind. Registration happens during start-up.
class ObjectFactory {
public:
    ObjectFactory() = default;
    ObjectFactory(const ObjectFactory&) = delete;
    ObjectFactory& operator=(const ObjectFactory&) = delete;

    // A later registration of the same name replaces the earlier one.
    void RegisterFactory(const std::string& typeName, const boost::shared_ptr<Factory>& factory);
    void RegisterSharedFactory(const std::string& typeName, const boost::shared_ptr<SharedFactory>& factory);

    // Builds by the node's own type name; null (after a warning box) when the
    // type is not registered or the node is missing.
    BaseObject* Create(const boost::shared_ptr<PropertyNode>& node);
    BaseObject* CreateByType(const std::string& typeName, const boost::shared_ptr<PropertyNode>& node);
    boost::shared_ptr<BaseObject> CreateShared(const boost::shared_ptr<PropertyNode>& node);
    // Like Create for a property of any kind (values and vectors included),
    // by its type name.
    BaseObject* CreateFromProperty(const boost::shared_ptr<AbstractProperty>& property);

    // Every registered name, plain then shared, sorted by bytes; a name
    // registered in both maps appears twice.
    std::vector<std::string> GetTypeNames() const;

    bool HasFactory(const std::string& typeName) const { return m_Factories.count(typeName) != 0; }
    bool HasSharedFactory(const std::string& typeName) const { return m_SharedFactories.count(typeName) != 0; }

private:
    std::unordered_map<std::string, boost::shared_ptr<Factory>> m_Factories;
    std::unordered_map<std::string, boost::shared_ptr<SharedFactory>> m_SharedFactories;
};

} // namespace Qor2
