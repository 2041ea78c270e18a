/*
 * Builds debug text from an object's run-time class name and its address, with GetClassName making
 * the type name readable.
 */
#include "engine/core/ToStringable.h"

#include "engine/core/NumberText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Qor2 {

std::string GetClassName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates the result with malloc, so the pointer releases it with free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw type name is used.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Some compilers write "class Qor2::Sprite"; ours writes "Qor2::Sprite".
    static const std::string classPrefix = "class ";
    if (name.compare(0, classPrefix.size(), classPrefix) == 0)
        name.erase(0, classPrefix.size());
    static const std::string enginePrefix = "Qor2::";
    if (name.compare(0, enginePrefix.size(), enginePrefix) == 0)
        name.erase(0, enginePrefix.size());
    return name;
}

std::string ToStringable::ToStringList() const
{
    // typeid of a polymorphic object gives the most derived class, so subclasses are named
    // correctly without an override.
    return GetClassName(typeid(*this)) + ": " + PointerToString(static_cast<const ToStringable*>(this)) + "; ";
}

std::string ToStringable::ToString() const
{
    return GetClassName(typeid(*this)) + ": " + PointerToString(static_cast<const ToStringable*>(this));
}

} // namespace Qor2
