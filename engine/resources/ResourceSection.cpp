/*
 * Keeps resources in a vector for their order and a map from name to vector position for lookup.
 * Building from a node and merging both go through AddResource, which keeps the two in step. Load
 * progress is not stored but worked out from the resources at each call, so a caller can load what
 * GetNextUnloaded returns and ask again until it is empty.
 */
#include "engine/resources/ResourceSection.h"

#include "engine/core/ObjectFactory.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/resources/ResourceObject.h"

#include <boost/pointer_cast.hpp>

namespace Qor2 {

ResourceSection::ResourceSection(const std::string& name, bool onDemand)
    : m_Name(name)
    , m_OnDemand(onDemand)
{
}

ResourceSection::ResourceSection(const PropertyNode& node, ObjectFactory& factory)
    : m_Name(node.GetPropertyString("name"))
    , m_OnDemand(node.GetPropertyBool("ondemand"))
{
    const PropertyList& children = node.GetChildren();
    for (int32_t i = 0; i < children.Size(); ++i) {
        const boost::shared_ptr<AbstractProperty>& child = children[i];
        if (!child || !child->IsNode())
            continue;
        const boost::shared_ptr<ResourceObject> resource
            = boost::dynamic_pointer_cast<ResourceObject>(factory.CreateShared(child->SharedFromThisAsNode()));
        // Empty when the factory made nothing and also when it made an object of another type.
        if (!resource) {
            DebugPrintf("Section \"%s\": \"%s\" of type \"%s\" is no resource and is left out.\n", m_Name.c_str(),
                child->GetName().c_str(), child->GetTypeName().c_str());
            continue;
        }
        AddResource(child->GetName(), resource);
    }
}

void ResourceSection::AddResource(const std::string& name, const boost::shared_ptr<ResourceObject>& resource)
{
    const auto found = m_Index.find(name);
    if (found != m_Index.end()) {
        // The position stays valid because entries are never erased. Adding a, b and then a again
        // leaves two entries, with the new a still first.
        m_Resources[found->second].second = resource;
        return;
    }
    // The size before the append is the new entry's position, so the index is written first.
    m_Index.emplace(name, m_Resources.size());
    m_Resources.emplace_back(name, resource);
}

void ResourceSection::Merge(const ResourceSection& other)
{
    for (const auto& entry : other.m_Resources)
        AddResource(entry.first, entry.second);
    m_OnDemand = m_OnDemand || other.m_OnDemand;
}

bool ResourceSection::HasResource(const std::string& name) const
{
    return m_Index.count(name) != 0;
}

boost::shared_ptr<ResourceObject> ResourceSection::GetResource(const std::string& name) const
{
    const auto found = m_Index.find(name);
    return found == m_Index.end() ? boost::shared_ptr<ResourceObject>() : m_Resources[found->second].second;
}

int32_t ResourceSection::GetTotalWeight() const
{
    int32_t weight = 0;
    // Entries are used without a null test here and in the load queries, so AddResource must not
    // be given an empty pointer.
    for (const auto& entry : m_Resources)
        weight += entry.second->GetWeight();
    return weight;
}

int32_t ResourceSection::GetLoadedWeight() const
{
    int32_t weight = 0;
    for (const auto& entry : m_Resources) {
        // A failed load counts too, so progress can reach the total: with three resources of
        // weight 1, one loaded, one failed and one waiting, this gives 2 of 3.
        if (entry.second->IsLoaded())
            weight += entry.second->GetWeight();
    }
    return weight;
}

bool ResourceSection::IsLoaded() const
{
    // A section without resources counts as loaded.
    return m_OnDemand || !GetNextUnloaded();
}

boost::shared_ptr<ResourceObject> ResourceSection::GetNextUnloaded() const
{
    for (const auto& entry : m_Resources) {
        if (!entry.second->IsLoaded())
            return entry.second;
    }
    return boost::shared_ptr<ResourceObject>();
}

} // namespace Qor2
