#pragma once
#include "engine/core/UTF8String.h"
#include "engine/graphics/Color.h"

#include <cstdint>
#include <string>

namespace Qor2 {

// One tag of styled text, read as it stands: nothing is trimmed.
struct StyleTag {
    std::string name;
    std::string value;
    // The code point after the closing "]"; the text's length when the tag
    // never closes.
    int32_t nextIndex = 0;
};

// Reads the tag whose "[" stands at openIndex (a code point index). The
// name runs to the first "]" or "="; after "=" the value runs to the next
// "]". Without a "]" the rest of the text is the tag.
StyleTag ReadStyleTag(const UTF8String& text, int32_t openIndex);

// True when the code point before index is a backslash, which makes the "["
// at index ordinary text.
bool IsEscapedTagOpening(const UTF8String& text, int32_t index);

// Reads the leading integer of the text as C's "%i" does (decimal, "0x"
// hexadecimal, a leading "0" octal; blanks and a sign allowed). False when
// the text does not begin with a number.
bool ReadStyleInteger(const std::string& text, int32_t& value);

// The colour of a "color" tag: hexadecimal ARGB after an optional "#" or
// "0x", black when unreadable, opaque black when empty; "," and a decimal
// font layer index may follow (0 when unreadable or negative).
void ReadStyleColor(const std::string& value, Color& color, int32_t& layer);

} // namespace Qor2
