/*
 * Looks the constants up anew on each call; only the whole text "_" is replaced, so "a_b" comes
 * back as it is.
 */
#include "engine/core/GameText.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/UTF8String.h"

namespace Qor2 {

std::string GetText(const std::string& key)
{
    const boost::shared_ptr<BasicProperties> constants = AppBasicProperties();
    if (!constants)
        return std::string();
    const std::string text = constants->GetString(key);
    return text == "_" ? CodePointToUtf8(0x2002) : text;
}

} // namespace Qor2
