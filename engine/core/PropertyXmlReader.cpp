#include "engine/core/PropertyXmlReader.h"

#include "engine/core/PropertyTree.h"
#include "engine/core/UTF8String.h"
#include "engine/core/XmlParsing.h"

#include <boost/make_shared.hpp>

#include <cstring>
#include <utility>
#include <vector>

// Every rule below is the one TinyXML follows for the same bytes in UTF-8
// mode; where TinyXML would report an error, or read something this reader
// leaves to it, the reader declines.
namespace Qor2 {
namespace {

// isspace of an ASCII byte; in valid UTF-8 no other byte is ever tested.
bool IsSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Any byte from 127 up counts as a letter.
bool StartsName(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 127;
}

bool ContinuesName(unsigned char c)
{
    return StartsName(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

bool IsBlank(const std::string& text)
{
    for (const char c : text) {
        if (!IsSpace(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

template <size_t N> bool Equals(const std::string& text, const char (&word)[N])
{
    return text.size() == N - 1 && std::memcmp(text.data(), word, N - 1) == 0;
}

struct Entity {
    const char* text;
    size_t length;
    char character;
};

constexpr Entity kEntities[] = {
    { "&amp;", 5, '&' },
    { "&lt;", 4, '<' },
    { "&gt;", 4, '>' },
    { "&quot;", 6, '"' },
    { "&apos;", 6, '\'' },
};

// The named entity at the text's "&": its character, and the text moves past
// it. False for any other reference.
bool ReadEntity(const char*& at, const char* end, char& character)
{
    for (const Entity& entity : kEntities) {
        if (static_cast<size_t>(end - at) >= entity.length && std::memcmp(at, entity.text, entity.length) == 0) {
            character = entity.character;
            at += entity.length;
            return true;
        }
    }
    return false;
}

// The bytes with their entities replaced, white space kept.
bool AppendDecoded(std::string& out, const char* at, const char* end)
{
    while (at < end) {
        const char* amp = static_cast<const char*>(std::memchr(at, '&', static_cast<size_t>(end - at)));
        if (!amp) {
            out.append(at, end);
            return true;
        }
        out.append(at, amp);
        at = amp;
        char character = 0;
        if (!ReadEntity(at, end, character))
            return false;
        out += character;
    }
    return true;
}

// Element text with white space condensed: none at either end, one space for
// every run inside.
bool AppendCondensed(std::string& out, const char* at, const char* end)
{
    bool space = false;
    while (at < end) {
        const auto c = static_cast<unsigned char>(*at);
        if (IsSpace(c)) {
            space = true;
            ++at;
            continue;
        }
        if (space) {
            out += ' ';
            space = false;
        }
        if (c == '&') {
            char character = 0;
            if (!ReadEntity(at, end, character))
                return false;
            out += character;
            continue;
        }
        const char* run = at;
        while (at < end && !IsSpace(static_cast<unsigned char>(*at)) && *at != '&')
            ++at;
        out.append(run, at);
    }
    return true;
}

enum class ElementKind { Top, Vector, Value, Node };

ElementKind KindOfTag(const std::string& tag)
{
    if (Equals(tag, "Vector"))
        return ElementKind::Vector;
    if (Equals(tag, "Integer") || Equals(tag, "Double") || Equals(tag, "Float") || Equals(tag, "Boolean")
        || Equals(tag, "String"))
        return ElementKind::Value;
    return ElementKind::Node;
}

class Reader {
public:
    Reader(const std::string& text, bool condenseWhiteSpace)
        : m_At(text.data())
        , m_End(text.data() + text.size())
        , m_Condense(condenseWhiteSpace)
    {
    }

    // The children of every top-level element, in order, into Built().
    bool ReadDocument()
    {
        SkipWhiteSpace();
        if (AtEnd())
            return false;
        while (!AtEnd()) {
            // Text outside the elements ends TinyXML's reading without an error.
            if (*m_At != '<')
                return false;
            if (StartsWithIgnoringCase("<?xml")) {
                if (!SkipDeclaration())
                    return false;
            } else if (StartsWith("<!--")) {
                if (!SkipComment())
                    return false;
            } else if (StartsName(ByteAt(1))) {
                if (!ReadElement(1))
                    return false;
            } else {
                return false;
            }
            SkipWhiteSpace();
        }
        return true;
    }

    std::vector<boost::shared_ptr<AbstractProperty>>& Built() { return m_Built; }

private:
    bool AtEnd() const { return m_At >= m_End; }

    // The byte that far ahead; 0 past the end, as in TinyXML's zero-ended text.
    unsigned char ByteAt(size_t offset) const
    {
        return offset < static_cast<size_t>(m_End - m_At) ? static_cast<unsigned char>(m_At[offset]) : 0;
    }

    template <size_t N> bool StartsWith(const char (&word)[N]) const
    {
        return static_cast<size_t>(m_End - m_At) >= N - 1 && std::memcmp(m_At, word, N - 1) == 0;
    }

    template <size_t N> bool StartsWithIgnoringCase(const char (&word)[N]) const
    {
        if (static_cast<size_t>(m_End - m_At) < N - 1)
            return false;
        for (size_t i = 0; i + 1 < N; ++i) {
            char c = m_At[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i])
                return false;
        }
        return true;
    }

    // White space, and the byte order mark and the two non-characters
    // U+FFFE and U+FFFF, which TinyXML skips with it.
    void SkipWhiteSpace()
    {
        while (!AtEnd()) {
            if (ByteAt(0) == 0xEF
                && ((ByteAt(1) == 0xBB && ByteAt(2) == 0xBF) || (ByteAt(1) == 0xBF && (ByteAt(2) & 0xFE) == 0xBE))) {
                m_At += 3;
                continue;
            }
            if (!IsSpace(ByteAt(0)))
                return;
            ++m_At;
        }
    }

    bool ReadName(std::string& name)
    {
        const char* start = m_At;
        if (!StartsName(ByteAt(0)))
            return false;
        ++m_At;
        while (!AtEnd() && ContinuesName(ByteAt(0)))
            ++m_At;
        name.assign(start, m_At);
        return true;
    }

    // A comment's text is never read; an unfinished one is left to TinyXML.
    bool SkipComment()
    {
        const char* at = m_At + 4;
        while (static_cast<size_t>(m_End - at) >= 3) {
            const char* dash = static_cast<const char*>(std::memchr(at, '-', static_cast<size_t>(m_End - at) - 2));
            if (!dash)
                return false;
            if (dash[1] == '-' && dash[2] == '>') {
                m_At = dash + 3;
                return true;
            }
            at = dash + 1;
        }
        return false;
    }

    // Only the plain form: name="value" pairs after white space, values
    // without white space, quotes, "<", ">" or "&", then "?>". TinyXML reads
    // that form to its "?>" whichever names it knows.
    bool SkipDeclaration()
    {
        m_At += 5;
        for (;;) {
            if (StartsWith("?>")) {
                m_At += 2;
                return true;
            }
            if (!IsSpace(ByteAt(0)))
                return false;
            while (IsSpace(ByteAt(0)))
                ++m_At;
            if (ByteAt(0) == '?')
                continue;
            const unsigned char first = ByteAt(0);
            if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '_'))
                return false;
            while (!AtEnd() && ContinuesName(ByteAt(0)) && ByteAt(0) < 128)
                ++m_At;
            const unsigned char quote = ByteAt(1);
            if (ByteAt(0) != '=' || (quote != '"' && quote != '\''))
                return false;
            m_At += 2;
            while (!AtEnd() && !IsSpace(ByteAt(0)) && std::strchr("\"'<>&", *m_At) == nullptr)
                ++m_At;
            if (ByteAt(0) != quote)
                return false;
            ++m_At;
        }
    }

    // name = "value" or 'value', with white space around the "=".
    bool ReadAttribute(std::string& name, std::string& value)
    {
        if (!ReadName(name) || AtEnd())
            return false;
        SkipWhiteSpace();
        if (ByteAt(0) != '=')
            return false;
        ++m_At;
        SkipWhiteSpace();
        const char quote = static_cast<char>(ByteAt(0));
        // TinyXML also reads unquoted values, but rarely the way one would expect.
        if (quote != '"' && quote != '\'')
            return false;
        ++m_At;
        const char* close = static_cast<const char*>(std::memchr(m_At, quote, static_cast<size_t>(m_End - m_At)));
        if (!close || !AppendDecoded(value, m_At, close))
            return false;
        m_At = close + 1;
        return true;
    }

    bool IsRepeatedName(const std::string& name, size_t firstName) const
    {
        for (size_t i = firstName; i < m_AttributeNames.size(); ++i) {
            if (m_AttributeNames[i].second == name.size()
                && std::memcmp(m_AttributeNames[i].first, name.data(), name.size()) == 0)
                return true;
        }
        return false;
    }

    // What an element holds between its tags: the first text that is not
    // white space alone, and its child elements' properties on m_Built.
    bool ReadContent(int32_t depth, std::string& firstText, bool& hasText)
    {
        const char* withSpace = m_At;
        SkipWhiteSpace();
        while (!AtEnd()) {
            if (*m_At != '<') {
                const char* close = static_cast<const char*>(std::memchr(m_At, '<', static_cast<size_t>(m_End - m_At)));
                if (!close)
                    return false;
                std::string text;
                // Kept white space includes what lay before the text.
                const bool read
                    = m_Condense ? AppendCondensed(text, m_At, close) : AppendDecoded(text, withSpace, close);
                if (!read)
                    return false;
                m_At = close;
                if (!hasText && !IsBlank(text)) {
                    firstText = std::move(text);
                    hasText = true;
                }
            } else if (ByteAt(1) == '/') {
                return true;
            } else if (StartsWith("<!--")) {
                if (!SkipComment())
                    return false;
            } else if (StartsName(ByteAt(1))) {
                if (!ReadElement(depth + 1))
                    return false;
            } else {
                return false;
            }
            withSpace = m_At;
            SkipWhiteSpace();
        }
        return false;
    }

    // "</tag", white space, ">".
    bool ReadEndTag(const std::string& tag)
    {
        if (static_cast<size_t>(m_End - m_At) < tag.size() + 2 || std::memcmp(m_At + 2, tag.data(), tag.size()) != 0)
            return false;
        m_At += tag.size() + 2;
        SkipWhiteSpace();
        if (ByteAt(0) != '>')
            return false;
        ++m_At;
        return true;
    }

    // The element at "<" and its property on m_Built; a top-level element
    // leaves its children's properties there instead.
    bool ReadElement(int32_t depth)
    {
        if (depth > kMaxXmlDepth)
            return false;
        ++m_At;
        SkipWhiteSpace();
        std::string tag;
        if (!ReadName(tag) || AtEnd())
            return false;
        const ElementKind kind = depth == 1 ? ElementKind::Top : KindOfTag(tag);
        const size_t firstBuilt = m_Built.size();
        const size_t firstName = m_AttributeNames.size();
        std::string id;
        bool hasId = false;
        std::string valueAttribute;
        int32_t attributes = 0;
        std::string firstText;
        bool hasText = false;
        for (;;) {
            SkipWhiteSpace();
            if (AtEnd())
                return false;
            if (*m_At == '/') {
                if (ByteAt(1) != '>')
                    return false;
                m_At += 2;
                break;
            }
            if (*m_At == '>') {
                ++m_At;
                if (!ReadContent(depth, firstText, hasText) || !ReadEndTag(tag))
                    return false;
                break;
            }
            const char* nameStart = m_At;
            std::string name;
            std::string value;
            if (!ReadAttribute(name, value) || IsRepeatedName(name, firstName))
                return false;
            m_AttributeNames.emplace_back(nameStart, name.size());
            if (!hasId && Equals(name, "id")) {
                id = std::move(value);
                hasId = true;
            } else if (kind == ElementKind::Node) {
                m_Built.push_back(boost::make_shared<PropertyValue>(std::move(name), std::move(value), true));
                ++attributes;
            } else if (kind == ElementKind::Value && Equals(name, "value")) {
                valueAttribute = std::move(value);
            }
        }
        m_AttributeNames.resize(firstName);
        Build(kind, std::move(tag), std::move(id), attributes, hasText, std::move(firstText), std::move(valueAttribute),
            firstBuilt);
        return true;
    }

    // The element's property from what its reading left on m_Built past
    // firstBuilt, in PropertyStore::ReadElement's order: attributes, the
    // text as "value", child elements.
    void Build(ElementKind kind, std::string tag, std::string id, int32_t attributes, bool hasText, std::string text,
        std::string valueAttribute, size_t firstBuilt)
    {
        const auto first = m_Built.begin() + static_cast<std::ptrdiff_t>(firstBuilt);
        const auto elements = first + attributes;
        switch (kind) {
        case ElementKind::Top:
            return;
        case ElementKind::Vector: {
            auto vector = boost::make_shared<PropertyVector>(std::move(id));
            vector->ReserveItems(static_cast<int32_t>(m_Built.end() - first));
            for (auto item = first; item != m_Built.end(); ++item)
                vector->Adopt(std::move(*item));
            m_Built.erase(first, m_Built.end());
            m_Built.push_back(std::move(vector));
            return;
        }
        case ElementKind::Value:
            m_Built.erase(first, m_Built.end());
            m_Built.push_back(boost::make_shared<PropertyValue>(
                std::move(id), std::move(tag), hasText ? std::move(text) : std::move(valueAttribute)));
            return;
        case ElementKind::Node: {
            auto node = boost::make_shared<PropertyNode>(std::move(id), std::move(tag));
            node->ReserveChildren(static_cast<int32_t>(m_Built.end() - first) + (hasText ? 1 : 0));
            for (auto attribute = first; attribute != elements; ++attribute)
                node->Adopt(std::move(*attribute));
            if (hasText)
                node->Adopt(
                    boost::make_shared<PropertyValue>(std::string("value"), std::string("String"), std::move(text)));
            for (auto child = elements; child != m_Built.end(); ++child)
                node->Adopt(std::move(*child));
            m_Built.erase(first, m_Built.end());
            m_Built.push_back(std::move(node));
            return;
        }
        }
    }

    const char* m_At;
    const char* m_End;
    const bool m_Condense;
    // Properties read and not yet given to their parent, innermost last.
    std::vector<boost::shared_ptr<AbstractProperty>> m_Built;
    // Attribute names of the open elements, to find one given twice.
    std::vector<std::pair<const char*, size_t>> m_AttributeNames;
};

} // namespace

bool ReadPlainPropertyXml(const std::string& text, bool condenseWhiteSpace, PropertyNode& store)
{
    // TinyXML ends the text at a zero byte.
    if (std::memchr(text.data(), 0, text.size()) || !IsValidUtf8(text))
        return false;
    Reader reader(text, condenseWhiteSpace);
    if (!reader.ReadDocument())
        return false;
    auto& built = reader.Built();
    store.ReserveChildren(static_cast<int32_t>(built.size()));
    for (auto& property : built)
        store.Adopt(std::move(property));
    return true;
}

} // namespace Qor2
