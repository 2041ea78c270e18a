#pragma once
#include "engine/core/UTF8String.h"

#include <cstdint>

namespace Qor2 {

// One key stroke: the core of every keyboard message and the form in which a
// button keeps its fire keys.
class KeyStroke {
public:
    // A stroke of a character alone (a fire key) has key code 0.
    explicit KeyStroke(int32_t character = 0, int32_t keyCode = 0);
    virtual ~KeyStroke() = default;
    KeyStroke(const KeyStroke&) = default;
    KeyStroke& operator=(const KeyStroke&) = default;

    // A Unicode code point.
    int32_t GetCharacter() const { return m_Character; }
    // The lower-case form of the character (it may be several code points);
    // empty for character 0.
    const UTF8String& GetText() const { return m_Text; }
    bool HasText() const { return m_HasText; }
    // The engine key code of a special key; 0 for letters, digits and typed
    // characters.
    int32_t GetKeyCode() const { return m_KeyCode; }

    // Equal key codes and byte-equal texts: the case of a letter does not count.
    bool Matches(const KeyStroke& other) const;

private:
    int32_t m_Character;
    UTF8String m_Text;
    bool m_HasText;
    int32_t m_KeyCode;
};

} // namespace Qor2
