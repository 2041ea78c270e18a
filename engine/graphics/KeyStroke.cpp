/*
 * Builds key strokes and compares them by key code and lower-case text.
 */
#include "engine/graphics/KeyStroke.h"

namespace Qor2 {

// m_HasText reads m_Text, so it must stay declared after it.
KeyStroke::KeyStroke(int32_t character, int32_t keyCode)
    : m_Character(character)
    , m_Text(character > 0 ? ToLowerCase(static_cast<uint32_t>(character)) : std::string())
    , m_HasText(!m_Text.IsEmpty())
    , m_KeyCode(keyCode)
{
}

bool KeyStroke::Matches(const KeyStroke& other) const
{
    return m_KeyCode == other.m_KeyCode && m_Text == other.m_Text;
}

} // namespace Qor2
