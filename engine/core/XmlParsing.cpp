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
    while (static_cast<size_t>(end - at) >= length) {
        const char* first
            = static_cast<const char*>(std::memchr(at, terminator[0], static_cast<size_t>(end - at) - length + 1));
        if (!first)
            break;
        if (std::memcmp(first, terminator, length) == 0)
            return first + length;
        at = first + 1;
    }
    return end;
}

// Bytes at which a tag scan stops: quotes open an attribute value that may
// hold ">", and ">" ends the tag.
struct TagStops {
    bool stop[256] = {};
    TagStops()
    {
        for (const char c : { '"', '\'', '>' })
            stop[static_cast<unsigned char>(c)] = true;
    }
};

// Past the ">" that ends a tag, stepping over quoted attribute values; sets
// whether the tag ended with "/>". Tags make up most of a data file, so the
// scan is a table lookup per byte.
const char* SkipTag(const char* at, const char* end, bool& selfClosing)
{
    static const TagStops stops;
    const char* start = at;
    selfClosing = false;
    while (at < end) {
        const char c = *at;
        if (!stops.stop[static_cast<unsigned char>(c)]) {
            ++at;
            continue;
        }
        if (c == '>') {
            selfClosing = at > start && at[-1] == '/';
            return at + 1;
        }
        const char* close = static_cast<const char*>(std::memchr(at + 1, c, static_cast<size_t>(end - at - 1)));
        if (!close)
            return end;
        at = close + 1;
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
        // Sorted by the byte after "<", so an element costs no prefix compares.
        const char next = at + 1 < end ? at[1] : '\0';
        if (next == '/') {
            if (depth > 0)
                --depth;
            at = SkipPast(at + 2, end, ">");
        } else if (StartsElementName(static_cast<unsigned char>(next))) {
            bool selfClosing = false;
            at = SkipTag(at + 1, end, selfClosing);
            if (!selfClosing && ++depth > deepest) {
                deepest = depth;
                if (deepest > limit)
                    return deepest;
            }
        } else if (StartsWith(at, end, "<!--")) {
            at = SkipPast(at + 4, end, "-->");
        } else if (StartsWith(at, end, "<![CDATA[")) {
            at = SkipPast(at + 9, end, "]]>");
        } else if (StartsWith(at, end, "<?xml")) {
            bool selfClosing = false;
            at = SkipTag(at + 5, end, selfClosing);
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
    // Nothing reads the rows and columns of parsed nodes; counting them is a
    // tenth of the parse.
    document.SetTabSize(0);
    // UTF-8 always: as "unknown" TinyXML turns a reference such as "&#233;"
    // into a single Latin-1 byte, which no UTF-8 file may hold.
    document.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}

} // namespace Qor2
