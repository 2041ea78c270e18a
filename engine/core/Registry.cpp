/*
 * Turns a registry-style path into a sub key and a value name, and writes integers or strings
 * under them to the settings store. The constructor splits the path once; Set compares with the
 * held value and passes changes to Write, which converts the sub key to store components and opens
 * the key anew for each write.
 */
#include "engine/core/Registry.h"

#include "engine/core/Application.h"
#include "engine/core/Paths.h"
#include "platform/SettingsStore.h"

#include <algorithm>

namespace Qor2 {

std::string GetRegistryBasePath()
{
    return GetRegistryBasePath(AppName());
}

std::string GetRegistryBasePath(const std::string& applicationName)
{
    // Sanitised, so that the name is one folder of the store whatever it holds.
    return "Software\\Larkspire\\Games\\" + SanitizeFileName(applicationName);
}

std::vector<std::string> RegistryKeyComponents(const std::string& subKey)
{
    std::vector<std::string> components;
    size_t start = 0;
    // The end position counts too, so an empty key yields one empty component, which is cleared
    // below. "Software\A\B" becomes A and B, and "Software" alone becomes an empty list.
    while (start <= subKey.size()) {
        size_t end = subKey.find('\\', start);
        if (end == std::string::npos)
            end = subKey.size();
        components.push_back(subKey.substr(start, end - start));
        start = end + 1;
    }
    if (!components.empty() && components.front() == "Software")
        components.erase(components.begin());
    if (components.size() == 1 && components.front().empty())
        components.clear();
    return components;
}

RegistryBase::RegistryBase(const std::string& path)
{
    SplitPath(path);
}

void RegistryBase::SplitPath(const std::string& path)
{
    std::string text = path;
    std::replace(text.begin(), text.end(), '/', '\\');
    if (!text.empty() && text.back() == '\\')
        text.pop_back();
    const size_t last = text.rfind('\\');
    // Without a separator the whole text is the value name and the empty sub key addresses the
    // store's root; "A/B/" gives sub key A and name B.
    if (last == std::string::npos) {
        m_SubKey.clear();
        m_ValueName = text;
        return;
    }
    m_SubKey = text.substr(0, last);
    m_ValueName = text.substr(last + 1);
}

void RegistryInt::Set(int32_t value)
{
    // A new object holds 0, so a first Set of 0 writes nothing unless forced.
    if (value == m_Value && !m_Forced)
        return;
    m_Value = value;
    Write();
}

void RegistryInt::Write()
{
    std::optional<Platform::SettingsKey> key = Platform::SettingsKey::Create(RegistryKeyComponents(m_SubKey));
    if (key && key->SetInteger(m_ValueName, m_Value))
        m_Written = true;
}

void RegistryString::Set(const std::string& value)
{
    if (value == m_Value && !m_Forced)
        return;
    m_Value = value;
    Write();
}

void RegistryString::Write()
{
    std::optional<Platform::SettingsKey> key = Platform::SettingsKey::Create(RegistryKeyComponents(m_SubKey));
    if (key && key->SetString(m_ValueName, m_Value))
        m_Written = true;
}

} // namespace Qor2
