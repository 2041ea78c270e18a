#pragma once
#include "engine/core/PropertyTree.h"

#include <string>

namespace PropertyTesting {

// Kind, type name, name and text of every property, depth first, so two trees
// compare as text.
inline std::string Describe(const Qor2::AbstractProperty& property)
{
    std::string text = std::to_string(property.GetKind()) + ":" + property.GetTypeName() + ":" + property.GetName();
    if (property.IsValue())
        return text + "=" + property.GetText();
    const Qor2::PropertyList& children = property.IsVector()
        ? static_cast<const Qor2::PropertyVector&>(property).GetItems()
        : static_cast<const Qor2::PropertyNode&>(property).GetChildren();
    text += "{";
    for (const auto& child : children)
        text += Describe(*child) + ";";
    return text + "}";
}

} // namespace PropertyTesting
