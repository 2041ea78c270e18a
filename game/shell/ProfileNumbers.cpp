/*
 * Turns stored texts into whole numbers without letting a bad one overwrite a good value.
 * ReadProfileNumber passes the current value as the fallback, so an absent key and an unreadable
 * text both leave it unchanged, but only the latter is logged.
 */
#include "game/shell/ProfileNumbers.h"

#include "engine/core/FileBeingRead.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"

void ReadProfileNumber(const Qor2::PropertyNode& node, const std::string& key, int32_t& value)
{
    if (node.HasProperty(key))
        value = ProfileNumber(node.GetPropertyString(key), key, value);
}

int32_t ProfileNumber(const std::string& text, const std::string& key, int32_t fallback)
{
    int32_t value = fallback;
    if (Qor2::ReadWholeNumber(text, value))
        return value;
    const std::string& file = Qor2::FileBeingRead::Get();
    Qor2::DebugPrintf("%s: \"%s\" holds \"%s\", which is no whole number; %d is used\n",
        file.empty() ? "A stored profile" : file.c_str(), key.c_str(), text.c_str(), fallback);
    return fallback;
}
