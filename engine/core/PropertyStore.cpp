/*
 * Turns XML property files into a tree of properties and writes such a tree back. Loading goes
 * from a file name through the archive mode to a text, then to ParseText, where a quick reader is
 * tried before TinyXML, and ends with children added to the store. Saving walks the tree into a
 * TinyXML document, prints it, scrambles the bytes if the mode asks for it and replaces the file.
 * ReadElement and WriteProperty have to stay in step, since each relies on the shape the other
 * gives the XML.
 */
#include "engine/core/PropertyStore.h"

#include "engine/core/Paths.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyXmlReader.h"
#include "engine/core/ResourceData.h"
#include "engine/core/ScrambledFile.h"
#include "engine/core/UTF8String.h"
#include "engine/core/XmlParsing.h"
#include "platform/FileSystem.h"

#include <boost/make_shared.hpp>

#include <cstring>
#include <utility>

namespace Qor2 {

namespace {

// Equality with a literal that compiles to a length check and a few compares;
// every element and attribute of a file goes through some of these.
template <size_t N> bool Equals(const std::string& text, const char (&word)[N])
{
    // N counts the closing zero of the literal, so "Vector" has N = 7 and is compared over 6
    // bytes. A text of another length is refused before memcmp runs.
    return text.size() == N - 1 && std::memcmp(text.data(), word, N - 1) == 0;
}

// ReadElement makes a PropertyValue of these tags. A tag that is neither here nor "Vector" becomes
// a node, so a new value type has to be listed here too or its values come back as nodes.
bool IsValueTag(const std::string& tag)
{
    return Equals(tag, "Integer") || Equals(tag, "Double") || Equals(tag, "Float") || Equals(tag, "Boolean")
        || Equals(tag, "String");
}

bool IsWhiteSpaceOnly(const std::string& text)
{
    // An empty text answers false: it needs no "value" attribute, because an element with neither
    // text nor attribute already reads as empty.
    return !text.empty() && text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// Whether the name can stand as an XML attribute name. Other names (empty,
// "id", names with blanks) are written as elements, so the file always
// parses and the node keeps its own "id".
bool IsAttributeName(const std::string& name)
{
    if (name.empty() || name == "id" || !IsValidUtf8(name))
        return false;
    // Where char is signed, the bytes of a multi-byte character are negative and would miss the >=
    // 128 test without the cast. Such bytes can pass here because the whole name has been through
    // IsValidUtf8. The first character has the tighter rule: "hp2" and "max-hp" become attributes,
    // "2hp" and "-hp" elements.
    const auto first = static_cast<unsigned char>(name[0]);
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '_' || first >= 128))
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool allowed = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
            || (byte >= '0' && byte <= '9') || byte == '_' || byte == '-' || byte == '.' || byte == ':' || byte >= 128;
        if (!allowed)
            return false;
    }
    return true;
}

bool IsPlainAscii(const std::string& text)
{
    // All bytes are folded into one, so a single high bit anywhere shows: 0x61 and 0xC3 give 0xE3,
    // which is not below 0x80. An empty text gives 0 and counts as ASCII.
    unsigned char bits = 0;
    for (const char c : text)
        bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

// The parser sees valid UTF-8 only, but a character reference can still
// name a surrogate; every text taken from the document is made valid. Most
// are plain ASCII, which needs no closer look.
std::string DocumentText(std::string text)
{
    if (!IsPlainAscii(text) && !IsValidUtf8(text))
        return ToValidUtf8(text);
    return text;
}

bool IsElement(const TiXmlNode& node)
{
    return node.Type() == TiXmlNode::TINYXML_ELEMENT;
}

int32_t CountElements(const TiXmlElement& element)
{
    int32_t count = 0;
    for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling())
        count += IsElement(*child) ? 1 : 0;
    return count;
}

int32_t ResolveArchiveMode(int32_t archiveMode)
{
    // ARCHIVE_DEFAULT is tested as a bit; when it is set, other bits given with it are dropped and
    // the global mode is used whole.
    return (archiveMode & ARCHIVE_DEFAULT) ? g_DefaultArchiveMode : archiveMode;
}

} // namespace

PropertyStore::PropertyStore(const std::string& fileName)
    : PropertyNode(std::string(), "root")
{
    // Without a file name both the list to load and the save target stay empty: Load then reads
    // nothing and answers true, while Save refuses.
    if (!fileName.empty()) {
        m_FileNames.PushBack(fileName);
        m_FileName = fileName;
    }
}

boost::shared_ptr<AbstractProperty> PropertyStore::Clone(int32_t depth) const
{
    auto copy = boost::make_shared<PropertyStore>();
    copy->m_FileNames = m_FileNames;
    copy->m_FileName = m_FileName;
    copy->m_ArchiveMode = m_ArchiveMode;
    copy->m_CondenseWhiteSpace = m_CondenseWhiteSpace;
    // CloneChildrenFrom takes the indexed children only, so a "setup" that ApplySetup has used up
    // is missing from the copy's children, whereas PropertyNode::Clone keeps it in the order.
    copy->CloneChildrenFrom(*this, depth);
    return copy;
}

void PropertyStore::CopyFrom(const AbstractProperty& other)
{
    PropertyNode::CopyFrom(other);
    // The file settings follow only from another store. From a plain node the store takes the tree
    // and keeps its own files and mode.
    if (const auto* store = dynamic_cast<const PropertyStore*>(&other); store && store != this) {
        m_FileNames = store->m_FileNames;
        m_FileName = store->m_FileName;
        m_ArchiveMode = store->m_ArchiveMode;
        m_CondenseWhiteSpace = store->m_CondenseWhiteSpace;
    }
}

int32_t PropertyStore::GetEffectiveArchiveMode() const
{
    return ResolveArchiveMode(m_ArchiveMode);
}

bool PropertyStore::Load()
{
    bool allLoaded = true;
    const int32_t archiveMode = GetEffectiveArchiveMode();
    for (const std::string& fileName : m_FileNames) {
        // A failed file does not end the loop: later files are still read, and what was loaded
        // before stays in the store.
        if (!LoadFile(fileName, archiveMode))
            allLoaded = false;
    }
    return allLoaded;
}

bool PropertyStore::LoadFile(const std::string& path, int32_t archiveMode)
{
    const std::string normalized = NormalizePath(path);
    // Callers may pass ARCHIVE_DEFAULT, which has to be resolved before the comparison below or it
    // would be taken for an archive mode.
    archiveMode = ResolveArchiveMode(archiveMode);
    if (archiveMode != ARCHIVE_FILE) {
        MemoryBuffer buffer;
        if (!LoadResourceData(normalized, buffer, archiveMode)) {
            DebugPrintf("The %s file '%s' wasn't found.\n", (archiveMode & ARCHIVE_ENCRYPT_FILE) ? "ENCRYPTED" : "ZIP",
                normalized.c_str());
            return false;
        }
        return ParseText(buffer.ToString(), normalized);
    }

    std::string text;
    const bool plainExists = Platform::FileExists(normalized);
    if (plainExists && Platform::ReadWholeFile(normalized, text) && ParseText(text, normalized))
        return true;
    // The suffix serves the existence test only; the call passes the bare path. Its mode is not
    // ARCHIVE_FILE, so the second call takes the branch above.
    if (Platform::FileExists(normalized + ".!"))
        return LoadFile(normalized, ARCHIVE_ENCRYPT_FILE);
    if (plainExists) {
        DebugPrintf("The property file '%s' is not valid XML.\n", normalized.c_str());
        return false;
    }
    return true;
}

bool PropertyStore::ReadStoredText(const std::string& path, std::string& text) const
{
    const int32_t archiveMode = GetEffectiveArchiveMode();
    // A zip entry is no file of its own, so its absence is left to LoadResourceData to report. For
    // a scrambled "a.xml" it is "a.xml.!" that must exist. Unlike LoadFile in plain mode, nothing
    // here falls back to the scrambled twin, and a missing file is a failure.
    if (!(archiveMode & ARCHIVE_ZIP)) {
        const std::string stored = (archiveMode & ARCHIVE_ENCRYPT_FILE) ? path + ".!" : path;
        if (!Platform::FileExists(stored))
            return false;
    }
    if (archiveMode == ARCHIVE_FILE)
        return Platform::ReadWholeFile(path, text);
    MemoryBuffer buffer;
    if (!LoadResourceData(path, buffer, archiveMode))
        return false;
    text = buffer.ToString();
    return true;
}

bool PropertyStore::IsValidFile(const std::string& path) const
{
    std::string text;
    if (!ReadStoredText(path, text))
        return false;
    // The document is parsed for the verdict alone and then dropped, so the store's children are
    // not touched.
    TiXmlDocument document;
    return ParseXml(document, text, m_CondenseWhiteSpace, path);
}

bool PropertyStore::LoadValidFile(const std::string& path)
{
    std::string text;
    // One read serves the check and the load, so the file cannot change between the two.
    return ReadStoredText(path, text) && ParseText(text, path);
}

bool PropertyStore::ParseText(const std::string& text, const std::string& source)
{
    // Most files are read without a TinyXML document; the rest, and every
    // error, take TinyXML's route.
    if (ReadPlainPropertyXml(text, m_CondenseWhiteSpace, *this))
        return true;
    TiXmlDocument document;
    if (!ParseXml(document, text, m_CondenseWhiteSpace, source))
        return false;
    return ReadDocument(document);
}

bool PropertyStore::ReadDocument(const TiXmlDocument& document)
{
    if (document.Error())
        return false;
    // Several top-level elements are read as if their children stood under one; which of them a
    // child came from is not kept.
    for (const TiXmlElement* top = document.FirstChildElement(); top; top = top->NextSiblingElement()) {
        ReserveChildren(CountElements(*top));
        for (const TiXmlNode* child = top->FirstChild(); child; child = child->NextSibling()) {
            // The store itself is depth 0, so its children start at 1; WriteProperty counts the
            // same way and the two limits agree. A child whose name is already in the store,
            // perhaps from an earlier file, replaces the old one whole; nothing is merged.
            if (auto property = ReadNode(*child, 1))
                Adopt(std::move(property));
        }
    }
    return true;
}

boost::shared_ptr<AbstractProperty> PropertyStore::ReadNode(const TiXmlNode& node, int32_t depth) const
{
    return IsElement(node) ? ReadElement(static_cast<const TiXmlElement&>(node), depth)
                           : boost::shared_ptr<AbstractProperty>();
}

boost::shared_ptr<AbstractProperty> PropertyStore::ReadElement(const TiXmlElement& element, int32_t depth) const
{
    // Bounds the recursion. The element is dropped with all that is below it, and its siblings are
    // still read.
    if (depth > kMaxPropertyDepth) {
        DebugPrintf("Property element '%s' is nested too deeply and was skipped.\n", element.Value());
        return boost::shared_ptr<AbstractProperty>();
    }
    // One look at the attributes and the children first, so that every list
    // of the new property is allocated once at its final size.
    const TiXmlAttribute* idAttribute = nullptr;
    int32_t attributes = 0;
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
        if (!idAttribute && Equals(attribute->NameTStr(), "id"))
            idAttribute = attribute;
        else
            ++attributes;
    }
    const TiXmlText* firstText = nullptr;
    int32_t elements = 0;
    for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling()) {
        // ToText gives null for a comment, so the search goes on until a real text turns up. Later
        // texts are ignored.
        if (IsElement(*child))
            ++elements;
        else if (!firstText)
            firstText = child->ToText();
    }
    const std::string& tag = element.ValueStr();
    std::string id = idAttribute ? DocumentText(idAttribute->ValueStr()) : std::string();

    // A vector takes its id and its child elements only. That is why WriteProperty passes
    // parentIsNode as false for the items of a vector: as attributes they would not be read back.
    if (Equals(tag, "Vector")) {
        auto vector = boost::make_shared<PropertyVector>(std::move(id));
        vector->ReserveItems(elements);
        for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling()) {
            if (auto item = ReadNode(*child, depth + 1))
                vector->Adopt(std::move(item));
        }
        return vector;
    }

    if (IsValueTag(tag)) {
        // Element text wins over a "value" attribute.
        const char* attribute = element.Attribute("value");
        std::string text = firstText ? DocumentText(firstText->ValueStr()) : DocumentText(attribute ? attribute : "");
        return boost::make_shared<PropertyValue>(std::move(id), tag, std::move(text));
    }

    auto node = boost::make_shared<PropertyNode>(std::move(id), tag);
    // A node with an id, one further attribute, a text and one child element reserves 1 + 1 + 1 =
    // 3 places. The id becomes the name and takes none.
    node->ReserveChildren(attributes + (firstText ? 1 : 0) + elements);
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
        // The flag marks the value as untyped, which lets WriteProperty turn it into an attribute
        // again.
        if (attribute != idAttribute)
            node->Adopt(boost::make_shared<PropertyValue>(
                DocumentText(attribute->NameTStr()), DocumentText(attribute->ValueStr()), true));
    }
    // Adopted after the attributes, the text replaces an attribute that is also called "value"; a
    // child element with that id would replace the text in turn.
    if (firstText)
        node->Adopt(boost::make_shared<PropertyValue>("value", "String", DocumentText(firstText->ValueStr())));
    for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling()) {
        if (auto property = ReadNode(*child, depth + 1))
            node->Adopt(std::move(property));
    }
    return node;
}

void PropertyStore::WriteId(const AbstractProperty& property, TiXmlElement& element) const
{
    if (!property.GetName().empty())
        element.SetAttribute("id", ToValidUtf8(property.GetName()));
}

void PropertyStore::WriteProperty(
    const AbstractProperty& property, TiXmlNode& parent, bool parentIsNode, int32_t depth) const
{
    if (depth > kMaxPropertyDepth) {
        DebugPrintf("Property '%s' is nested too deeply to be written.\n", property.GetName().c_str());
        return;
    }
    if (property.IsValue()) {
        TiXmlElement* parentElement = parent.ToElement();
        if (property.GetTypeName().empty() && parentIsNode && parentElement && IsAttributeName(property.GetName())) {
            parentElement->SetAttribute(property.GetName(), ToValidUtf8(property.GetText()));
            return;
        }
        // An untyped value that could not become an attribute is written as "String", so it has
        // that type after the next load.
        auto* element = new TiXmlElement(property.GetTypeName().empty() ? "String" : property.GetTypeName());
        WriteId(property, *element);
        // A saved file holds valid UTF-8 only, whatever was stored in the tree.
        const std::string text = ToValidUtf8(property.GetText());
        // TinyXML drops a text of white space alone; an attribute keeps it.
        if (IsWhiteSpaceOnly(text))
            element->SetAttribute("value", text);
        else
            element->LinkEndChild(new TiXmlText(text));
        // LinkEndChild takes ownership of what it is given, so neither the element nor its text is
        // deleted here.
        parent.LinkEndChild(element);
        return;
    }
    if (!property.IsVector() && !property.IsNode())
        return;
    // A node made in code may have no type name; an empty tag would not parse.
    auto* element = new TiXmlElement(property.GetTypeName().empty() ? "Node" : property.GetTypeName());
    WriteId(property, *element);
    parent.LinkEndChild(element);
    const PropertyList& children = property.IsVector() ? static_cast<const PropertyVector&>(property).GetItems()
                                                       : static_cast<const PropertyNode&>(property).GetChildren();
    for (const auto& child : children) {
        if (child)
            WriteProperty(*child, *element, property.IsNode(), depth + 1);
    }
}

std::string PropertyStore::ToXmlText() const
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    // The document is no element, so the store itself becomes the top-level element, with its
    // children at depth 1.
    WriteProperty(*this, document, false);
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

bool PropertyStore::Save() const
{
    if (m_FileName.empty()) {
        DebugPrintf("A property store without a file name cannot be saved.\n");
        return false;
    }
    const int32_t archiveMode = GetEffectiveArchiveMode();
    // Only this bit decides the form of the file: it turns "a.xml" into the target "a.xml.!", and
    // without it the text is written plain. The list of files to load plays no part.
    const bool scrambled = (archiveMode & ARCHIVE_ENCRYPT_FILE) != 0;
    const std::string target = scrambled ? m_FileName + ".!" : m_FileName;
    std::string bytes = ToXmlText();
    if (scrambled)
        ScrambleBuffer(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int64_t>(bytes.size()));
    if (!Platform::WriteFileAtomically(target, bytes, 0600)) {
        DebugPrintf("The property file '%s' could not be saved; the old file is kept.\n", target.c_str());
        return false;
    }
    return true;
}

bool IsParsableXml(const std::string& text)
{
    // No properties are built, so a true answer tells only that TinyXML accepts the text, not what
    // a store would take from it.
    TiXmlDocument document;
    return ParseXml(document, text, true);
}

} // namespace Qor2
