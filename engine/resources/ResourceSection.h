#pragma once
#include "engine/core/BaseObject.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Qor2 {

class ObjectFactory;
class PropertyNode;
class ResourceObject;

// A named group of resources that load and unload together. Resources are
// kept in the order of their description; a later one of the same name
// replaces the earlier in its place.
class ResourceSection : public BaseObject {
public:
    explicit ResourceSection(const std::string& name, bool onDemand = false);
    // "name", "ondemand", and one resource for each child node, made by the
    // factory from the node's type name and named by its "id". A child the
    // factory makes no resource from is left out.
    ResourceSection(const PropertyNode& node, ObjectFactory& factory);

    void AddResource(const std::string& name, const boost::shared_ptr<ResourceObject>& resource);
    // Adds every resource of the other section (one of the same name from
    // another description); the section is on demand when either is.
    void Merge(const ResourceSection& other);
    bool HasResource(const std::string& name) const;
    // Empty when the section has no resource of that name.
    boost::shared_ptr<ResourceObject> GetResource(const std::string& name) const;

    int32_t GetTotalWeight() const;
    // The weight of the resources whose load was attempted.
    int32_t GetLoadedWeight() const;
    // True for an on-demand section, otherwise when every resource is loaded.
    bool IsLoaded() const;
    // The first resource not loaded yet; empty when all are.
    boost::shared_ptr<ResourceObject> GetNextUnloaded() const;

    const std::string& GetName() const { return m_Name; }
    bool IsOnDemand() const { return m_OnDemand; }
    const std::vector<std::pair<std::string, boost::shared_ptr<ResourceObject>>>& GetResources() const
    {
        return m_Resources;
    }

private:
    std::vector<std::pair<std::string, boost::shared_ptr<ResourceObject>>> m_Resources;
    std::unordered_map<std::string, size_t> m_Index;
    std::string m_Name;
    bool m_OnDemand = false;
};

} // namespace Qor2
