#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Named values of the user's settings store, addressed like registry paths:
// "Sub\Key\ValueName" (a "/" counts as "\"). A leading "Software" stands for
// the store's own root. Each value object writes straight through to the
// store's key file and never keeps it open.
namespace Qor2 {

// "Software\Larkspire\Games\" and the sanitised application name (the
// running application's when none is given).
std::string GetRegistryBasePath();
std::string GetRegistryBasePath(const std::string& applicationName);

// The store's path components of a registry sub key; empty for an empty key.
std::vector<std::string> RegistryKeyComponents(const std::string& subKey);

class RegistryBase {
public:
    explicit RegistryBase(const std::string& path);
    virtual ~RegistryBase() = default;

    const std::string& GetValueName() const { return m_ValueName; }
    const std::string& GetSubKey() const { return m_SubKey; }
    bool IsWritten() const { return m_Written; }
    // A forced value writes on every Set, changed or not.
    void SetForced(bool forced) { m_Forced = forced; }

protected:
    // "/" becomes "\", one trailing "\" goes; the text after the last "\" is
    // the value name and the text before it the sub key.
    void SplitPath(const std::string& path);

    std::string m_ValueName;
    std::string m_SubKey;
    bool m_Written = false;
    bool m_Forced = false;
};

class RegistryInt : public RegistryBase {
public:
    explicit RegistryInt(const std::string& path)
        : RegistryBase(path)
    {
    }

    // Stores and writes the value when it differs from the held one or the
    // object is forced.
    void Set(int32_t value);
    // Creates or opens the key and writes the value; IsWritten tells success.
    void Write();
    int32_t Get() const { return m_Value; }

private:
    int32_t m_Value = 0;
};

class RegistryString : public RegistryBase {
public:
    explicit RegistryString(const std::string& path)
        : RegistryBase(path)
    {
    }

    void Set(const std::string& value);
    void Write();
    const std::string& Get() const { return m_Value; }

private:
    std::string m_Value;
};

} // namespace Qor2
