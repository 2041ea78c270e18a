#pragma once
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Every XML parse of the engine goes through here. TinyXML's white-space
// switch is process-wide, so parses are serialised by one lock (the resource
// loader thread parses too); TinyXML recurses once per nesting level, so
// deeply nested input is refused before it can exhaust the stack; and TinyXML
// steps over a UTF-8 sequence by its lead byte without looking for the end,
// so it only ever sees valid UTF-8 followed by zero bytes.
namespace Qor2 {

// Deeper element nesting than any data file needs.
constexpr int32_t kMaxXmlDepth = 256;

// The deepest element nesting of the text as TinyXML would build it (never
// less); stops counting once past the limit.
int32_t MeasureXmlDepth(const char* text, size_t length, int32_t limit);

// Parses the text (which needs no terminating zero) into the document with
// the given white-space setting, always as UTF-8 whatever the declaration
// says. Ill-formed UTF-8 becomes U+FFFD, with a log line naming the source (a
// file name, or what the text is). False when it does not parse or is nested
// deeper than kMaxXmlDepth (which is logged).
bool ParseXml(
    TiXmlDocument& document, const std::string& text, bool condenseWhiteSpace, const std::string& source = "XML text");

} // namespace Qor2
