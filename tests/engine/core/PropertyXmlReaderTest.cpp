/*
 * Holds the direct reader, ReadPlainPropertyXml, to the results of the TinyXML route. A table of
 * texts says for each one whether the direct reader takes it. If it does, the resulting tree must
 * match the one TinyXML gives; if it declines, the store must be unchanged, so that another reader
 * can start from the same state. Every text is run with white space condensed and kept.
 */
#include "engine/core/PropertyXmlReader.h"

#include "engine/core/PropertyStore.h"
#include "engine/core/XmlParsing.h"
#include "tests/engine/core/DescribeProperty.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

using namespace Qor2;
using PropertyTesting::Describe;

namespace {

// One text with the expected decision. The text is a std::string and not a C string because one
// case has a zero byte in the middle, where a C string would end.
struct ReaderCase {
    const char* about;
    std::string text;
    // Whether the reader takes it, or leaves it to TinyXML.
    bool read;
};

// What the store holds after the TinyXML route; "refused" when it does not parse.
std::string ReadThroughTinyXml(const std::string& text, bool condense)
{
    PropertyStore store;
    TiXmlDocument document;
    // ReadDocument runs only if parsing succeeded. Both kinds of failure give the same word, which
    // cannot be mistaken for a described tree.
    if (!ParseXml(document, text, condense) || !store.ReadDocument(document))
        return "refused";
    return Describe(store);
}

// Builds matching start and end tags, so the text is well formed at any depth and nesting is the
// only reason to decline it. For example, 2 levels give <a><a></a></a>.
std::string Deep(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

} // namespace

TEST(PropertyXmlReader, ReadsWhatTinyXmlReadsWithEitherWhiteSpaceSetting)
{
    // A false in the last column does not mean that the text is wrong. CDATA, a document type and
    // character references are proper XML that the direct reader leaves to TinyXML. The last two
    // rows sit on either side of the limit: kMaxXmlDepth levels are read, one more is not.
    const ReaderCase cases[] = {
        { "a property file",
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Definitions>\n"
            "  <Sprite id=\"s1\" x=\"1\" image=\"img\">\n    <Integer id=\"layer\" value=\"3\"/>\n"
            "    <Float id=\"alpha\">0.75</Float>\n    <String id=\"caption\">Table  number\t1 </String>\n"
            "    <Vector id=\"frames\"><Frame index=\"0\"/> <Frame index=\"1\"/></Vector>\n"
            "  </Sprite>\n</Definitions>\n",
            true },
        { "declarations",
            "<?xml?><?XML version='1.0' standalone=\"yes\" other='x' ?>\n<r><String id=\"s\">t</String></r>", true },
        { "comments anywhere", "<!-- a <b> --><r><!-- - -> --><Node id=\"n\"><!--x--></Node></r><!---->", true },
        { "a byte order mark, and the marks TinyXML skips as white space",
            "\xEF\xBB\xBF<r>\xEF\xBF\xBE <Node id=\"n\" \xEF\xBB\xBF a=\"1\">\xEF\xBF\xBFx</Node></r>", true },
        { "entities",
            "<r><Node id=\"n&amp;\" a='&lt;&quot;&apos;&gt;' b=\"it's\" c='say \"hi\"'>"
            "x &amp; y&lt;</Node><String id=\"s\">&amp;</String></r>",
            true },
        { "white space kept or condensed",
            "<r><Node id=\"n\" a=\" two  spaces\r\n\">\r\n  one\n\n\v two\f </Node>"
            "<String id=\"blank\" value=\"v\">  \n </String></r>",
            true },
        { "text after a child, and only the first text counts",
            "<r><Node id=\"n\"><Node id=\"c\"/> first <Node id=\"d\"/> second</Node></r>", true },
        { "element text against attributes called value",
            "<r><Integer id=\"both\" value=\"1\">2</Integer><Integer id=\"attr\" value=\"1\"/>"
            "<Node id=\"n\" value=\"attribute\">text</Node><Boolean id=\"none\"/></r>",
            true },
        { "ids repeated and missing",
            "<r><Node id=\"dup\" v=\"first\"/><Other/><Node id=\"dup\" v=\"second\"/>"
            "<Node/><Node/><Node value=\"x\"/><Vector id=\"v\"><Node/>text<Node/></Vector></r>",
            true },
        { "a value element ignores its children", "<r><String id=\"s\">a<Node id=\"c\"/>b</String></r>", true },
        { "every top-level element contributes; their own attributes and text do not",
            "<a x=\"1\">text<Integer id=\"i\">1</Integer></a>\n<b id=\"top\"><String id=\"s\">top</String></b>", true },
        { "names with other characters",
            "<r><My-Node.x:y id=\"n\" _a-b.c:d=\"1\" \xC3\xA9t\xC3\xA9=\"\xE2\x82\xAC\"/>"
            "<\xC3\x9C id=\"u\"/></r>",
            true },
        { "white space inside tags", "<r ><Node\tid = \"n\"\n a\n=\n'1' ></Node ></r >", true },
        { "attributes without white space between them", "<r><Node id=\"n\"a=\"1\"b='2'/></r>", true },
        { "an end tag that does not match", "<r><Node id=\"n\"></Nodex></r>", false },
        { "a repeated attribute", "<r><Node id=\"n\" a=\"1\" a=\"2\"/></r>", false },
        { "character references", "<r><String id=\"s\">Ren&#233;e &#x20AC;</String></r>", false },
        { "an unknown entity", "<r><String id=\"s\">a &nbsp; b</String></r>", false },
        { "an entity without its semicolon", "<r><Node id=\"n\" a=\"&amp\"/></r>", false },
        { "CDATA", "<r><String id=\"s\"><![CDATA[<raw>]]></String></r>", false },
        { "a document type", "<!DOCTYPE r><r><Node id=\"n\"/></r>", false },
        { "a processing instruction", "<?style x?><r><Node id=\"n\"/></r>", false },
        { "an unquoted value", "<r><Node id=\"n\" a=1/></r>", false },
        { "a declaration whose value has a space", "<?xml version=\"1.0 \"?><r><Node id=\"n\"/></r>", false },
        { "text after the last element", "<r><Node id=\"n\"/></r>trailing<s><Node id=\"m\"/></s>", false },
        { "an unclosed element", "<r><Node id=\"n\">", false },
        { "an unfinished comment", "<r/><!-- open", false },
        { "a stray slash", "<r><Node id=\"n\"/ ></r>", false },
        { "empty", "", false },
        { "white space alone", " \n\t", false },
        { "ill-formed UTF-8", "<r><String id=\"s\">Anna\xF0</String></r>", false },
        { "a zero byte", std::string("<r><Node id=\"n\"/>") + '\0' + "<s/></r>", false },
        { "nested as deep as allowed", Deep(kMaxXmlDepth), true },
        { "nested deeper", Deep(kMaxXmlDepth + 1), false },
    };
    for (const ReaderCase& item : cases) {
        // Condensing changes the resulting texts but must not change whether a text is taken, so
        // both runs share the same expected value.
        for (const bool condense : { true, false }) {
            const std::string about = std::string(item.about) + (condense ? " (condensed)" : " (white space kept)");
            PropertyStore store;
            // The store starts with a value in it. An empty one could not show whether declining a
            // text had cleared or replaced what was there.
            store.Adopt(boost::make_shared<PropertyValue>("before", "String", "kept"));
            const std::string before = Describe(store);
            const bool read = ReadPlainPropertyXml(item.text, condense, store);
            // This is an EXPECT so that one wrong decision does not stop the rest of the table.
            // The code below therefore goes by what the reader actually returned.
            EXPECT_EQ(read, item.read) << about;
            if (!read) {
                // Some texts are declined only after valid elements have been read, as with the
                // unclosed element, so nothing may reach the store before the whole text is
                // accepted.
                EXPECT_EQ(Describe(store), before) << about << ": the store is as it was";
                // A declined text is not compared with TinyXML, which may read it or refuse it as
                // well.
                continue;
            }
            // The first store still holds "before", which the TinyXML result lacks. A second
            // reading into an empty store makes the two descriptions comparable.
            PropertyStore alone;
            ReadPlainPropertyXml(item.text, condense, alone);
            EXPECT_EQ(Describe(alone), ReadThroughTinyXml(item.text, condense)) << about;
        }
    }
}
