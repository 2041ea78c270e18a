/*
 * Runs a PropertyStore through parsing, saving, loading and cloning, mostly with real files at the
 * paths PathOf returns. A tree is built by hand or by ParseText, and the outcome is compared
 * either whole, as the single line of text Describe makes, or by looking up single properties.
 * Tests that save read the file back into a second store on the same path, so that whatever the
 * first store still holds in memory cannot hide a loss on disk. Failure tests check the return
 * value and often the log text as well, because several causes give the same false.
 */
#include "engine/core/PropertyStore.h"

#include "engine/core/ScrambledFile.h"
#include "tests/engine/core/DataFilesFixture.h"
#include "tests/engine/core/DescribeProperty.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace Qor2;
using DataFilesTesting::DataFilesFixture;
using PropertyTesting::Describe;

namespace {

// The number comes from a value attribute and the title from element text, so one sample covers
// both ways to write a value. The XML comment must leave no trace in the tree.
const char* const kExample = "<?xml version=\"1.0\"?>\n"
                             "<anything>\n"
                             "  <Integer id=\"width\" value=\"640\"/>\n"
                             "  <Vector id=\"commands\">\n"
                             "    <Command name=\"gametree\"/>\n"
                             "    <Command name=\"scenemanager\"/>\n"
                             "  </Vector>\n"
                             "  <!-- comments are ignored -->\n"
                             "  <String id=\"title\">My Game</String>\n"
                             "</anything>\n";

class PropertyStoreTest : public DataFilesFixture { };

} // namespace

TEST_F(PropertyStoreTest, ReadsTheShapeOfAPropertyFile)
{
    PropertyStore store;
    ASSERT_TRUE(store.ParseText(kExample));
    // The leading digit gives the kind: 4 for a node, 3 for a vector, 2 for a value. The type name
    // follows, and it is empty for an attribute, as in "2::name=gametree". The top element
    // "anything" does not appear, since only its children enter the store.
    EXPECT_EQ(Describe(store),
        "4:root:{2:Integer:width=640;3:Vector:commands{4:Command:{2::name=gametree;};"
        "4:Command:{2::name=scenemanager;};};2:String:title=My Game;}");
}

TEST_F(PropertyStoreTest, ElementRules)
{
    PropertyStore store;
    // Two top-level elements stand side by side here, which strict XML forbids but the store
    // accepts. The elements without id, Other and two of the Nodes, all compete for the empty
    // name.
    ASSERT_TRUE(store.ParseText("<a>"
                                "<Integer id=\"both\" value=\"1\">2</Integer>"
                                "<Sprite id=\"s\" value=\"attribute\" x=\"3\">text wins<Node id=\"child\"/></Sprite>"
                                "<Node id=\"dup\" v=\"first\"/><Other/><Node id=\"dup\" v=\"second\"/>"
                                "<Node/><Node/>"
                                "<Vector id=\"v\"><Node/><Node/></Vector>"
                                "<Empty id=\"e\"/>"
                                "</a><b><String id=\"second\">top</String></b>"));
    EXPECT_EQ(store.GetPropertyString("both"), "2") << "element text wins over the value attribute";

    const auto sprite = store.GetPropertyNode("s");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTypeName(), "Sprite");
    // Element text is kept as a child called "value" of type String. It takes the place of the
    // attribute with that name, which is why the type checked next is not empty.
    EXPECT_EQ(sprite->GetPropertyString("value"), "text wins");
    EXPECT_EQ(sprite->GetPropertyValue("value")->GetTypeName(), "String");
    EXPECT_EQ(sprite->GetPropertyValue("x")->GetTypeName(), "") << "attributes are untyped";
    EXPECT_TRUE(sprite->GetPropertyNode("child"));

    EXPECT_EQ(store.GetPropertyNode("dup")->GetPropertyString("v"), "second");
    EXPECT_EQ(store.GetPropertyNode("")->GetTypeName(), "Node") << "the last element without id stays";
    EXPECT_EQ(store.GetPropertyVector("v")->GetCount(), 2) << "a vector keeps items without id";
    EXPECT_EQ(store.GetPropertyNode("e")->GetCount(), 0);
    EXPECT_EQ(store.GetPropertyString("second"), "top") << "every top-level element contributes";
    const std::vector<std::string> order = [&] {
        std::vector<std::string> names;
        for (const auto& child : store.GetChildren())
            names.push_back(child->GetName());
        return names;
    }();
    // A repeated name replaces the older child and goes to the end. After Other the names are
    // both, s, dup, "". The second dup makes that both, s, "", dup, and the Nodes without id then
    // move "" behind dup again.
    EXPECT_EQ(order, (std::vector<std::string> { "both", "s", "dup", "", "v", "e", "second" }));
}

TEST_F(PropertyStoreTest, SaveAndLoadRoundTrip)
{
    PropertyStore store(PathOf("round.xml"));
    store.AddValue(new PropertyValue("count", 12));
    store.AddValue(new PropertyValue("ratio", 0.5f));
    // This constructor takes the type name and the text separately, so a type other than the one
    // implied by a C++ argument has to survive the file too.
    store.AddValue(new PropertyValue("speed", "Double", std::string("2.25")));
    store.AddBool("on", true);
    // The ampersand and angle brackets must be escaped on saving and decoded on loading, or the
    // file would not parse.
    store.AddValue(new PropertyValue("title", std::string("Norla & <friends>")));
    auto sprite = store.AddNode("sprite", "Sprite");
    // The last argument, true, makes the value untyped. Untyped values of a node are written as
    // attributes and come back with an empty type name.
    sprite->AddValue(new PropertyValue("x", std::string("10"), true));
    // Loading turns element text into a String child of this same name, so a child that already
    // has it must come back once, with its type and text unchanged.
    sprite->AddValue(new PropertyValue("value", std::string("text child")));
    sprite->AddNode("", "Node")->AddValue(new PropertyValue("deep", 1, true));
    auto list = store.AddVector("list");
    list->AddValue(new PropertyValue("", 1));
    list->AddNode("n", "Command")->AddValue(new PropertyValue("name", std::string("gametree"), true));
    ASSERT_TRUE(store.Save());

    PropertyStore loaded(PathOf("round.xml"));
    ASSERT_TRUE(loaded.Load());
    // Describe includes kinds, type names and order, so this one comparison also catches a value
    // that kept its text but changed its type.
    EXPECT_EQ(Describe(loaded), Describe(store));
    EXPECT_EQ(loaded.GetPropertyNode("sprite")->GetPropertyValue("x")->GetTypeName(), "");
}

TEST_F(PropertyStoreTest, TheTwoDocumentedRoundTripChanges)
{
    PropertyStore store(PathOf("changes.xml"));
    // An untyped value directly under the store has only the root element to be an attribute of,
    // and attributes of top-level elements are skipped on reading.
    store.AddValue(new PropertyValue("loose", std::string("lost"), true));
    // Vector items are read from child elements, so the untyped item cannot come back as an
    // attribute and gains the type String.
    store.AddVector("v")->AddValue(new PropertyValue("u", std::string("typed now"), true));
    ASSERT_TRUE(store.Save());

    PropertyStore loaded(PathOf("changes.xml"));
    ASSERT_TRUE(loaded.Load());
    EXPECT_FALSE(loaded.HasProperty("loose")) << "an attribute of the root is not read back";
    EXPECT_EQ(loaded.GetPropertyVector("v")->GetItemValue(0)->GetTypeName(), "String");
}

TEST_F(PropertyStoreTest, UntypedValuesThatCannotBeAttributesStayElements)
{
    // An untyped "id" would otherwise overwrite the node's own id, and an
    // empty or blank name would make the file unreadable.
    PropertyStore store(PathOf("names.xml"));
    auto node = store.AddNode("mine", "Node");
    node->AddValue(new PropertyValue("id", std::string("other"), true));
    node->AddValue(new PropertyValue("two words", std::string("x"), true));
    node->AddValue(new PropertyValue("", std::string("y"), true));
    // With no type name there is nothing to use as the element's tag, yet the node must still be
    // written so that its id is found again. Only its presence is checked, not its type.
    store.AddNode("typeless", "");
    ASSERT_TRUE(store.Save());

    PropertyStore loaded(PathOf("names.xml"));
    ASSERT_TRUE(loaded.Load());
    const auto read = loaded.GetPropertyNode("mine");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetPropertyString("id"), "other");
    EXPECT_EQ(read->GetPropertyString("two words"), "x");
    EXPECT_EQ(read->GetPropertyString(""), "y");
    EXPECT_TRUE(loaded.GetPropertyNode("typeless"));
}

TEST_F(PropertyStoreTest, ScrambledSaveWritesTheTwinAndLoadsBackEqual)
{
    PropertyStore store(PathOf("player.xml"));
    // In this mode the store keeps the plain path as its file name, while the data goes to that
    // path with ".!" added.
    store.SetArchiveMode(ARCHIVE_ENCRYPT_FILE);
    store.AddValue(new PropertyValue("name", std::string("Norla")));
    store.AddVector("scores")->AddValue(new PropertyValue("", 1500));
    ASSERT_TRUE(store.Save());

    EXPECT_FALSE(Platform::FileExists(PathOf("player.xml")));
    std::string onDisk;
    ASSERT_TRUE(Platform::ReadWholeFile(PathOf("player.xml.!"), onDisk));
    // Both checks are needed: the file must not parse as XML, and a stored name must not be
    // readable among its bytes.
    EXPECT_FALSE(IsParsableXml(onDisk));
    EXPECT_EQ(onDisk.find("Norla"), std::string::npos);

    PropertyStore loaded(PathOf("player.xml"));
    loaded.SetArchiveMode(ARCHIVE_ENCRYPT_FILE);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(Describe(loaded), Describe(store));

    // A plain-mode store falls back to the scrambled twin.
    PropertyStore plain(PathOf("player.xml"));
    plain.SetArchiveMode(ARCHIVE_FILE);
    ASSERT_TRUE(plain.Load());
    EXPECT_EQ(plain.GetPropertyString("name"), "Norla");
}

TEST_F(PropertyStoreTest, BrokenPlainFileFallsBackToItsTwin)
{
    // The plain file ends inside an open element and so cannot be parsed. Its text differs from
    // the twin's, which shows at the end which of the two was read.
    TestSupport::WriteTextFile(PathOf("index.xml"), "<root><String id=\"a\">broken");
    std::string twin = "<root><String id=\"a\">twin</String></root>";
    // Scrambling works in place on the string's own bytes and leaves its length alone, so the same
    // string can be written out directly afterwards.
    ScrambleBuffer(reinterpret_cast<uint8_t*>(twin.data()), static_cast<int64_t>(twin.size()));
    TestSupport::WriteTextFile(PathOf("index.xml.!"), twin);

    PropertyStore store;
    EXPECT_TRUE(store.LoadFile(PathOf("index.xml"), ARCHIVE_FILE));
    EXPECT_EQ(store.GetPropertyString("a"), "twin");
}

TEST_F(PropertyStoreTest, MissingAndBrokenFiles)
{
    PropertyStore store;
    store.SetArchiveMode(ARCHIVE_FILE);
    EXPECT_FALSE(store.IsValidFile(PathOf("missing.xml")));
    EXPECT_TRUE(store.LoadFile(PathOf("missing.xml"), ARCHIVE_FILE)) << "a missing plain file adds nothing";
    EXPECT_EQ(store.GetCount(), 0);

    // The valid Integer stands before the mistake on purpose. The count of 0 below then shows that
    // a failed file adds nothing, not even the part that was read correctly.
    TestSupport::WriteTextFile(PathOf("broken.xml"), "<root><Integer id=\"a\">1</Integer><unclosed></root>");
    EXPECT_FALSE(store.IsValidFile(PathOf("broken.xml")));
    EXPECT_FALSE(store.LoadFile(PathOf("broken.xml"), ARCHIVE_FILE));
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_TRUE(LogContains("broken.xml"));

    // The path that counted as success in plain mode is a failure here: with ARCHIVE_ENCRYPT_FILE
    // a missing file is reported and the load returns false.
    EXPECT_FALSE(store.LoadFile(PathOf("missing.xml"), ARCHIVE_ENCRYPT_FILE));
    EXPECT_TRUE(LogContains("The ENCRYPTED file '" + PathOf("missing.xml") + "' wasn't found.\n"));

    PropertyStore multi;
    // The broken file comes first, so "ok" can only be found if loading goes on after a failure.
    multi.AddFileName(PathOf("broken.xml"));
    multi.AddFileName(PathOf("good.xml"));
    TestSupport::WriteTextFile(PathOf("good.xml"), "<r><String id=\"ok\">yes</String></r>");
    EXPECT_FALSE(multi.Load()) << "one failure fails the whole load";
    EXPECT_EQ(multi.GetPropertyString("ok"), "yes") << "the other files still load";
}

TEST_F(PropertyStoreTest, SaveFailsCleanlyWhereItCannotWrite)
{
    // The folders in this path are not there, and Save has to report that instead of creating
    // them.
    PropertyStore store(PathOf("no/such/folder/file.xml"));
    store.AddBool("x", true);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(LogContains("could not be saved"));
    EXPECT_FALSE(PropertyStore().Save()) << "no file name";
}

TEST_F(PropertyStoreTest, WhiteSpaceCondensingFollowsTheStore)
{
    const std::string text = "<r><String id=\"s\">a   b</String></r>";
    PropertyStore condensed;
    ASSERT_TRUE(condensed.ParseText(text));
    EXPECT_EQ(condensed.GetPropertyString("s"), "a b");

    PropertyStore kept;
    // Condensing happens while the text is read, so the setting has to be made before ParseText.
    kept.SetCondenseWhiteSpace(false);
    ASSERT_TRUE(kept.ParseText(text));
    EXPECT_EQ(kept.GetPropertyString("s"), "a   b");
}

TEST_F(PropertyStoreTest, ParseTextNeedsNoTerminatingZeroAndRefusesDeepNesting)
{
    const std::string bytes = "<r><Integer id=\"n\">7</Integer></r>garbage";
    PropertyStore store;
    ASSERT_TRUE(store.ParseText(bytes.substr(0, bytes.size() - 7)));
    EXPECT_EQ(store.GetPropertyString("n"), "7");

    // The tags are never closed, so the text would be refused in any case. Only the log line about
    // nesting shows that the depth limit was the reason.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    PropertyStore nested;
    EXPECT_FALSE(nested.ParseText(deep));
    EXPECT_FALSE(IsParsableXml(deep));
    EXPECT_TRUE(LogContains("nested deeper"));
}

// TinyXML steps over a sequence by its lead byte before it looks for the end
// of the text; the sanitizer sees any read past the buffer.
TEST_F(PropertyStoreTest, IllFormedUtf8IsReadAsReplacementCharactersWithALogLine)
{
    const std::string path = PathOf("names.xml");
    // The byte F0 announces three more bytes, but the "<" of the end tag follows. Only the stray
    // byte may be replaced; stepping over four bytes would swallow part of the tag. C3 before the
    // closing quote is the same case with a two-byte sequence inside an attribute.
    TestSupport::WriteTextFile(path,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><String id=\"name\">Anna\xF0</String>"
        "<Player id=\"p\" name=\"Bo\xC3\"/></root>");
    PropertyStore store(path);
    store.SetArchiveMode(ARCHIVE_FILE);
    ASSERT_TRUE(store.Load());
    // EF BF BD is U+FFFD, the replacement character, in UTF-8. One stray byte gives one such
    // character, so the two in this file make the count of 2 in the log.
    EXPECT_EQ(store.GetPropertyString("name"), "Anna\xEF\xBF\xBD");
    EXPECT_EQ(store.GetPropertyNode("p")->GetPropertyString("name"), "Bo\xEF\xBF\xBD");
    EXPECT_TRUE(LogContains(path + ": 2 ill-formed UTF-8 sequences")) << m_Log;

    // The cuts fall in element text, in an attribute value and in a tag name, and the F4 8F case
    // already has one of its continuation bytes.
    for (const std::string cut : { "<a>\xF0", "<a>\xF4\x8F", "<a b='\xE2", "<\xF0" })
        EXPECT_FALSE(IsParsableXml(cut)) << "a document that ends inside a sequence";
}

TEST_F(PropertyStoreTest, CharacterReferencesWithoutADeclarationAreWrittenBackAsUtf8)
{
    PropertyStore store(PathOf("reference.xml"));
    store.SetArchiveMode(ARCHIVE_FILE);
    ASSERT_TRUE(store.ParseText("<root><String id=\"name\">Ren&#233;e &#x20AC;</String></root>"));
    // The literal is split because a hex escape takes in every hex digit that follows, so the "e"
    // would become part of \xA9. Reference 233 is U+00E9, bytes C3 A9, and 20AC gives E2 82 AC.
    EXPECT_EQ(store.GetPropertyString("name"),
        "Ren\xC3\xA9"
        "e \xE2\x82\xAC");
    ASSERT_TRUE(store.Save());
    PropertyStore again(PathOf("reference.xml"));
    again.SetArchiveMode(ARCHIVE_FILE);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetPropertyString("name"),
        "Ren\xC3\xA9"
        "e \xE2\x82\xAC");
}

TEST_F(PropertyStoreTest, TextsStoredInTheTreeAreSavedAsValidUtf8)
{
    PropertyStore store(PathOf("stored.xml"));
    store.SetArchiveMode(ARCHIVE_FILE);
    // E9 alone at the end of a text is not valid UTF-8. It reaches the tree through a constructor
    // and not through parsing, so saving is where it has to be replaced. The node's name below
    // takes the same route as an attribute.
    store.AddValue(new PropertyValue("plain", "String", "caf\xE9"));
    const auto node = store.AddNode("n", "Player");
    node->AddValue(new PropertyValue("name", "Zo\xF0", true));
    ASSERT_TRUE(store.Save());
    PropertyStore again(PathOf("stored.xml"));
    again.SetArchiveMode(ARCHIVE_FILE);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetPropertyString("plain"), "caf\xEF\xBF\xBD");
    EXPECT_EQ(again.GetPropertyNode("n")->GetPropertyString("name"), "Zo\xEF\xBF\xBD");
    // Had the bad bytes been written as they were, loading would have replaced them with the same
    // result but logged them. The silence shows that the replacement took place on saving.
    EXPECT_FALSE(LogContains("ill-formed")) << "the file itself was valid";
}

TEST_F(PropertyStoreTest, CloneOfAStoreKeepsItsSettings)
{
    PropertyStore store(PathOf("c.xml"));
    store.SetArchiveMode(ARCHIVE_ENCRYPT_FILE);
    store.SetCondenseWhiteSpace(false);
    store.AddValue(new PropertyValue("a", 1));
    // Clone returns a pointer to a base type. The cast gives null if the copy were only a plain
    // node, which would have lost the file name and the modes.
    const auto clone = boost::dynamic_pointer_cast<PropertyStore>(store.Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetFileName(), PathOf("c.xml"));
    EXPECT_EQ(clone->GetArchiveMode(), ARCHIVE_ENCRYPT_FILE);
    EXPECT_FALSE(clone->GetCondenseWhiteSpace());
    EXPECT_EQ(Describe(*clone), Describe(store));
}
