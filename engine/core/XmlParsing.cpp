#include "engine/core/XmlParsing.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/core/UTF8String.h"

#include <cstring>
#include <mutex>

namespace Qor2 {

namespace {

// Zero bytes after the text: TinyXML's widest step over a sequence is four
// bytes, the lead byte's own and three more.
constexpr size_t kXmlPadding = 4;

std::mutex& XmlLock()
{
    static std::mutex lock;
    return lock;
}

bool StartsWith(const char* at, const char* end, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    return static_cast<size_t>(end - at) >= length && std::memcmp(at, prefix, length) == 0;
}

// Past the first occurrence of the terminator, or the end.
const char* SkipPast(const char* at, const char* end, const char* terminator)
{
    const size_t length = std::strlen(terminator);
    for (; at + length <= end; ++at) {
        if (std::memcmp(at, terminator, length) == 0)
            return at + length;
    }
    return end;
}

// Past the ">" that ends a tag, stepping over quoted attribute values; sets
// whether the tag ended with "/>".
const char* SkipTag(const char* at, const char* end, bool& selfClosing)
{
    selfClosing = false;
    char previous = 0;
    while (at < end) {
        const char c = *at;
        if (c == '"' || c == '\'') {
            const char* close = static_cast<const char*>(std::memchr(at + 1, c, static_cast<size_t>(end - at - 1)));
            if (!close)
                return end;
            at = close + 1;
            previous = c;
            continue;
        }
        if (c == '>') {
            selfClosing = previous == '/';
            return at + 1;
        }
        previous = c;
        ++at;
    }
    return end;
}

bool StartsElementName(unsigned char c)
{
    // TinyXML takes any byte above 127 as a letter.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 127;
}

} // namespace

int32_t MeasureXmlDepth(const char* text, size_t length, int32_t limit)
{
    const char* at = text;
    const char* end = text + length;
    int32_t depth = 0;
    int32_t deepest = 0;
    while (at < end) {
        const char* open = static_cast<const char*>(std::memchr(at, '<', static_cast<size_t>(end - at)));
        if (!open)
            break;
        at = open;
        if (StartsWith(at, end, "<!--")) {
            at = SkipPast(at + 4, end, "-->");
        } else if (StartsWith(at, end, "<![CDATA[")) {
            at = SkipPast(at + 9, end, "]]>");
        } else if (StartsWith(at, end, "<?xml")) {
            bool selfClosing = false;
            at = SkipTag(at + 5, end, selfClosing);
        } else if (StartsWith(at, end, "</")) {
            if (depth > 0)
                --depth;
            at = SkipPast(at + 2, end, ">");
        } else if (at + 1 < end && StartsElementName(static_cast<unsigned char>(at[1]))) {
            bool selfClosing = false;
            at = SkipTag(at + 1, end, selfClosing);
            if (!selfClosing && ++depth > deepest) {
                deepest = depth;
                if (deepest > limit)
                    return deepest;
            }
        } else {
            // "<!DOCTYPE", "<?other" and stray "<": TinyXML reads them to ">".
            at = SkipPast(at + 1, end, ">");
        }
    }
    return deepest;
}

bool ParseXml(TiXmlDocument& document, const std::string& text, bool condenseWhiteSpace, const std::string& source)
{
    if (MeasureXmlDepth(text.data(), text.size(), kMaxXmlDepth) > kMaxXmlDepth) {
        DebugPrintf("%s: XML nested deeper than %d levels was refused.\n", source.c_str(), kMaxXmlDepth);
        return false;
    }
    // TinyXML may step a whole sequence length past the last byte before it
    // looks for the terminating zero. One copy of the text, with room for that.
    std::string padded;
    if (IsValidUtf8(text)) {
        padded.reserve(text.size() + kXmlPadding);
        padded = text;
    } else {
        int32_t replaced = 0;
        // Refusing the text instead would drop a whole player index for one bad name.
        padded = ToValidUtf8(text, &replaced);
        DebugPrintf("%s: %d ill-formed UTF-8 sequences were read as U+FFFD.\n", source.c_str(), replaced);
    }
    padded.append(kXmlPadding, '\0');
    std::lock_guard<std::mutex> guard(XmlLock());
    TiXmlBase::SetCondenseWhiteSpace(condenseWhiteSpace);
    // UTF-8 always: as "unknown" TinyXML turns a reference such as "&#233;"
    // into a single Latin-1 byte, which no UTF-8 file may hold.
    document.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}

} // namespace Qor2
