#pragma once
#include <string>

namespace Qor2 {

class PropertyNode;

// Reads a property file of the usual shape straight into properties, without
// building a TinyXML document first: elements, quoted attributes, text with
// the five named entities, comments and a plain declaration, in valid UTF-8
// nested no deeper than kMaxXmlDepth. The properties are those
// PropertyStore::ReadDocument makes of TinyXML's document for the same text
// and white-space setting. Anything else (an error, a character reference,
// CDATA, a document type, ill-formed UTF-8) makes it decline without
// touching the node, and the caller takes the TinyXML route, which reports
// and reads such text as before.
bool ReadPlainPropertyXml(const std::string& text, bool condenseWhiteSpace, PropertyNode& store);

} // namespace Qor2
