#pragma once
#include <string>
#include <typeinfo>

namespace Qor2 {

// Mix-in giving a debug description of an object: its class name and address.
// Classes override ToStringList to append their own details.
class ToStringable {
public:
    virtual ~ToStringable() = default;
    // "Class: 0x...; " followed by whatever a subclass appends.
    virtual std::string ToStringList() const;
    // "Class: 0x...".
    virtual std::string ToString() const;
};

// The class name of a run-time type without the "Qor2::" namespace; other
// namespaces are kept.
std::string GetClassName(const std::type_info& type);

template <typename T> std::string GetClassName(const T& object)
{
    return GetClassName(typeid(object));
}

} // namespace Qor2
