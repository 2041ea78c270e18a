#pragma once
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Every XML parse of the engine goes through here. TinyXML's white-space
// switch is process-wide, so parses are serialised by one lock (the resource
// loader thread parses too), and TinyXML recurses once per nesting level, so
// deeply nested input is refused before it can exhaust the stack.
namespace Qor2 {

// Deeper element nesting than any data file needs.
constexpr int32_t kMaxXmlDepth = 256;

// The deepest element nesting of the text as TinyXML would build it (never
// less); stops counting once past the limit.
int32_t MeasureXmlDepth(const char* text, size_t length, int32_t limit);

// Parses the text (which needs no terminating zero) into the document with
// the given white-space setting. False when it does not parse or is nested
// deeper than kMaxXmlDepth (which is logged).
bool ParseXml(TiXmlDocument& document, const std::string& text, bool condenseWhiteSpace);

} // namespace Qor2
