#pragma once
#include "engine/core/Factory.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Qor2 {

class AbstractProperty;
class PropertyNode;
class PropertyVector;

// The global constants: gameplay numbers and texts read everywhere by name.
// Registered with the object factory for the seven type names it takes, it
// stores each property it is handed in the table of its type name. A later
// property of the same name and type replaces the earlier one.
class BasicProperties : public Factory {
public:
    // The type names the application registers this service for.
    static const char* const kTypeNames[7];

    ~BasicProperties() override = default;

    // Stores the node (a typed value, a "Node" or a "Vector") and makes no
    // object.
    BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    // Stores a typed value, a "Node" or a "Vector".
    BaseObject* CreateFromProperty(const boost::shared_ptr<AbstractProperty>& property) override;
    void Store(const boost::shared_ptr<AbstractProperty>& property);

    // A missing name is added with the type's default, which is returned.
    int32_t GetInteger(const std::string& name);
    double GetDouble(const std::string& name);
    float GetFloat(const std::string& name);
    bool GetBoolean(const std::string& name);
    boost::shared_ptr<PropertyNode> GetNode(const std::string& name);
    boost::shared_ptr<PropertyVector> GetVector(const std::string& name);

    bool HasInteger(const std::string& name) const;
    bool HasFloat(const std::string& name) const;
    bool HasString(const std::string& name) const;
    // A missing name is looked up again with "_" and the platform word
    // appended; when that is missing too it is added with an empty text.
    std::string GetString(const std::string& name);

private:
    std::unordered_map<std::string, int32_t> m_Integers;
    std::unordered_map<std::string, double> m_Doubles;
    std::unordered_map<std::string, float> m_Floats;
    std::unordered_map<std::string, bool> m_Booleans;
    std::unordered_map<std::string, std::string> m_Strings;
    std::unordered_map<std::string, boost::shared_ptr<PropertyNode>> m_Nodes;
    std::unordered_map<std::string, boost::shared_ptr<PropertyVector>> m_Vectors;
};

} // namespace Qor2
