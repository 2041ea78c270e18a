/*
 * Sorts typed properties into one table per type and reads them back by name. Create and
 * CreateFromProperty both feed Store and return null, because a constant is kept as a value and no
 * object is built. The getters can add entries to the tables, while the Has methods leave them
 * unchanged.
 */
#include "engine/core/BasicProperties.h"

#include "engine/core/CLocaleNumbers.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"

namespace Qor2 {

// Each name needs a matching branch in Store; a type registered without one would be accepted and
// then dropped.
const char* const BasicProperties::kTypeNames[7]
    = { "Integer", "Double", "Float", "Boolean", "String", "Node", "Vector" };

BaseObject* BasicProperties::Create(boost::shared_ptr<PropertyNode> node)
{
    Store(node);
    return nullptr;
}

BaseObject* BasicProperties::CreateFromProperty(const boost::shared_ptr<AbstractProperty>& property)
{
    Store(property);
    return nullptr;
}

// Text is converted once, here, so the getters do no parsing. A null property, an unknown type
// name, or a "Node" or "Vector" that is not really one is ignored.
void BasicProperties::Store(const boost::shared_ptr<AbstractProperty>& property)
{
    if (!property)
        return;
    const std::string& type = property->GetTypeName();
    const std::string& name = property->GetName();
    if (type == "Integer")
        m_Integers[name] = StringToInt(property->GetText());
    else if (type == "Double")
        m_Doubles[name] = ScanDouble(property->GetText());
    else if (type == "Float")
        m_Floats[name] = static_cast<float>(ScanDouble(property->GetText()));
    else if (type == "Boolean")
        m_Booleans[name] = property->IsTrue();
    else if (type == "String")
        m_Strings[name] = property->GetText();
    else if (type == "Node" && property->IsNode())
        m_Nodes[name] = property->SharedFromThisAsNode();
    else if (type == "Vector" && property->IsVector())
        m_Vectors[name] = property->SharedFromThisAsVector();
}

int32_t BasicProperties::GetInteger(const std::string& name)
{
    // operator[] inserts 0 for a missing name, so HasInteger answers true for that name
    // afterwards.
    return m_Integers[name];
}

double BasicProperties::GetDouble(const std::string& name)
{
    return m_Doubles[name];
}

float BasicProperties::GetFloat(const std::string& name)
{
    return m_Floats[name];
}

bool BasicProperties::GetBoolean(const std::string& name)
{
    return m_Booleans[name];
}

boost::shared_ptr<PropertyNode> BasicProperties::GetNode(const std::string& name)
{
    return m_Nodes[name];
}

boost::shared_ptr<PropertyVector> BasicProperties::GetVector(const std::string& name)
{
    return m_Vectors[name];
}

bool BasicProperties::HasInteger(const std::string& name) const
{
    return m_Integers.count(name) != 0;
}

bool BasicProperties::HasFloat(const std::string& name) const
{
    return m_Floats.count(name) != 0;
}

bool BasicProperties::HasString(const std::string& name) const
{
    return m_Strings.count(name) != 0;
}

std::string BasicProperties::GetString(const std::string& name)
{
    // Searching with find keeps a missing short name out of the table. After a failed
    // GetString("Title"), HasString("Title") is still false, and only the name with the platform
    // word has been added.
    const auto found = m_Strings.find(name);
    if (found != m_Strings.end())
        return found->second;
    return m_Strings[name + "_" + GetPlatformName()];
}

} // namespace Qor2
