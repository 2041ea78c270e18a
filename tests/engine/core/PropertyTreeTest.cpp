/*
 * Tests the property tree in memory, without any XML or files. Values, nodes and vectors are built
 * directly, changed, and then read back through lookups by name, by index and by kind. Nodes keep
 * one child per name while vectors keep every item, and many checks on order and count follow from
 * that difference. The rest covers how texts are turned into numbers and truth values, how copies
 * relate to their source, and the shared dummy objects.
 */
#include "engine/core/PropertyTree.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using namespace Qor2;

namespace {

// Lists the child names as they are stored, so that a test can compare content and order in one
// step.
std::vector<std::string> NamesInOrder(const PropertyList& children)
{
    std::vector<std::string> names;
    for (const auto& child : children)
        names.push_back(child->GetName());
    return names;
}

} // namespace

TEST(PropertyTree, AddingANameAgainReplacesItAndMovesItToTheEnd)
{
    PropertyNode node("n", "Node");
    node.AddValue(new PropertyValue("a", 1));
    node.AddValue(new PropertyValue("b", 2));
    // The new "a" does not take the old one's slot: a, b becomes b, a. The indexed list has to
    // follow, so index 1 now holds the text 3.
    node.AddValue(new PropertyValue("a", 3));

    EXPECT_EQ(NamesInOrder(node.GetChildren()), (std::vector<std::string> { "b", "a" }));
    EXPECT_EQ(node.GetPropertyString("a"), "3");
    ASSERT_EQ(node.GetIndexedChildren().size(), 2u);
    EXPECT_EQ(node.GetIndexedChildren()[1]->GetText(), "3");
}

// A node of many names indexes them in another form than a node of a few;
// lookups, replacing, removing, a consumed "setup" and clones agree.
TEST(PropertyTree, ANodeOfManyNamesIndexesThemAsANodeOfAFew)
{
    for (const int count : { 3, 40 }) {
        SCOPED_TRACE(count);
        PropertyNode node("n", "Node");
        // No template has this name, so ApplySetup has nothing to bring in and only uses up the
        // "setup" entry.
        node.AddValue(new PropertyValue("setup", std::string("no such template")));
        for (int i = 0; i < count; ++i)
            node.AddValue(new PropertyValue("k" + std::to_string(i), i));
        // With a count of 3 the children go from setup, k0, k1, k2 to setup, k0, k2, k1, and
        // removing k0 leaves setup, k2, k1. That is count children again, and count - 1 without
        // the consumed setup, which the indexed list leaves out.
        node.AddValue(new PropertyValue("k1", 100));
        node.Remove("k0");
        node.ApplySetup();

        // A failing ASSERT inside the lambda returns from the lambda only, so the clone is still
        // checked after the node itself.
        const auto check = [count](const PropertyNode& tree) {
            EXPECT_FALSE(tree.HasProperty("setup"));
            EXPECT_FALSE(tree.HasProperty("k0"));
            EXPECT_EQ(tree.GetPropertyString("k1"), "100");
            EXPECT_EQ(tree.GetProperty("k2")->GetText(), "2");
            EXPECT_EQ(tree.GetChildren()[0]->GetName(), "setup") << "a consumed setup keeps its place";
            EXPECT_EQ(tree.GetCount(), count);
            const auto indexed = tree.GetIndexedChildren();
            ASSERT_EQ(indexed.size(), size_t(count - 1));
            EXPECT_EQ(indexed.front()->GetName(), "k2");
            EXPECT_EQ(indexed.back()->GetName(), "k1");
        };
        check(node);
        // The clone's temporary pointer lives until the end of this statement, so the reference
        // stays valid during the check.
        check(static_cast<const PropertyNode&>(*node.Clone()));
    }
}

TEST(PropertyTree, VectorKeepsRepeatedAndEmptyNamesInOrder)
{
    PropertyVector vector("v");
    vector.AddValue(new PropertyValue("x", 1));
    vector.AddValue(new PropertyValue("x", 2));
    // Items of a vector need no name, so this form takes just the truth value. It is stored as the
    // text "true" with type Boolean.
    vector.AddBool(true);
    vector.AddNode("", "Command");

    ASSERT_EQ(vector.GetCount(), 4);
    EXPECT_EQ(vector.GetItemValue(1)->GetText(), "2");
    EXPECT_EQ(vector.GetItemValue(2)->GetTypeName(), "Boolean");
    EXPECT_EQ(vector.GetItemValue(2)->GetText(), "true");
    EXPECT_TRUE(vector.GetItemNode(3));
    EXPECT_FALSE(vector.GetItemNode(0)) << "a value is not a node";
    // An index outside 0 to 3 gives an empty pointer instead of an error, on either side of the
    // range.
    EXPECT_FALSE(vector.GetItem(-1));
    EXPECT_FALSE(vector.GetItem(4));
    EXPECT_EQ(vector.ItemAt(4), nullptr);
}

struct FloatCase {
    float value;
    const char* text;
};

TEST(PropertyTree, SetFloatDropsTrailingZeros)
{
    // Zeros are dropped only after the decimal point: 2.0 loses the point as well and becomes "2",
    // but 100 must not shrink to "1". The 0.1 case makes sure that no digits of float rounding
    // show up in the text.
    const FloatCase cases[] = { { 1.5f, "1.5" }, { 2.0f, "2" }, { 100.0f, "100" }, { 0.25f, "0.25" }, { 0.0f, "0" },
        { 0.1f, "0.1" }, { 12.5f, "12.5" }, { -3.75f, "-3.75" } };
    for (const FloatCase& c : cases) {
        PropertyValue value("f", c.value);
        EXPECT_EQ(value.GetText(), c.text) << "for " << c.value;
        EXPECT_EQ(value.GetTypeName(), "Float");
        EXPECT_FLOAT_EQ(value.GetFloat(), c.value);
    }
}

TEST(PropertyTree, ValueReadings)
{
    struct TruthCase {
        const char* text;
        bool isTrue;
    };
    // Just the empty text and the exact lower-case "false" count as false. Everything else is
    // true, even "0", "no" and "False".
    for (const TruthCase& c : { TruthCase { "", false }, TruthCase { "false", false }, TruthCase { "False", true },
             TruthCase { "0", true }, TruthCase { "no", true }, TruthCase { "true", true } }) {
        EXPECT_EQ(PropertyValue("b", std::string(c.text)).IsTrue(), c.isTrue) << "text '" << c.text << "'";
    }

    // A leading # marks hexadecimal digits. FF0000FF is 4278190335, too large for a signed 32-bit
    // number, so the same bits are expected as -16776961.
    EXPECT_EQ(PropertyValue("i", std::string("#FF0000FF")).GetNumberValue(), static_cast<int32_t>(0xFF0000FFu));
    EXPECT_EQ(PropertyValue("i", std::string("0x10")).GetNumberValue(), 16);
    EXPECT_EQ(PropertyValue("i", std::string("-42")).GetNumberValue(), -42);
    EXPECT_EQ(PropertyValue("i", std::string()).GetNumberValue(), 0);
    // Leading blanks are skipped and reading stops at the first character that does not fit, so
    // 2.5e1 gives 25 and "xyz" is ignored.
    EXPECT_DOUBLE_EQ(PropertyValue("d", std::string(" 2.5e1xyz")).ToDouble(), 25.0);
    EXPECT_DOUBLE_EQ(PropertyValue("d", std::string("+1.25")).ToDouble(), 1.25);
    EXPECT_DOUBLE_EQ(PropertyValue("d", std::string("abc")).ToDouble(), 0.0);
    EXPECT_EQ(PropertyValue("i", -7, true).GetTypeName(), "");
    EXPECT_EQ(PropertyValue("i", -7).GetText(), "-7");
}

TEST(PropertyTree, NodeLookupsByKind)
{
    PropertyNode node;
    node.AddValue(new PropertyValue("archive", std::string("zip"), true));
    node.AddVector("files");
    node.AddBool("flag", false, true);

    static const char* const kChoices[] = { "file", "zip" };
    // The result is the position in the list of choices, here 1 for "zip". The last argument is
    // returned when the property is missing or matches none of them.
    EXPECT_EQ(node.GetPropertyChoice("archive", kChoices, 2, -1), 1);
    node.AddValue(new PropertyValue("archive", std::string("Zip"), true));
    EXPECT_EQ(node.GetPropertyChoice("archive", kChoices, 2, -1), -1) << "choices compare case-sensitively";
    EXPECT_EQ(node.GetPropertyChoice("missing", kChoices, 2, 7), 7);

    EXPECT_TRUE(node.GetPropertyVector("files"));
    // A lookup by kind finds nothing when the name exists with another kind, so a vector is
    // neither a node nor a value here.
    EXPECT_FALSE(node.GetPropertyNode("files"));
    EXPECT_FALSE(node.GetPropertyValue("files"));
    EXPECT_FALSE(node.GetPropertyBool("flag"));
    EXPECT_EQ(node.GetProperty("flag")->GetTypeName(), "") << "an untyped flag";
    EXPECT_FALSE(node.GetPropertyBool("missing"));
    EXPECT_EQ(node.GetPropertyString("missing"), "");

    node.Remove("files");
    EXPECT_FALSE(node.HasProperty("files"));
    // Setting "archive" a second time moved it behind "flag", and that order remains once "files"
    // is gone.
    EXPECT_EQ(NamesInOrder(node.GetChildren()), (std::vector<std::string> { "flag", "archive" }));
}

TEST(PropertyTree, CloneIsDeepAndCopyFromShares)
{
    auto source = boost::make_shared<PropertyNode>("n", "Sprite");
    auto inner = source->AddNode("inner", "Node");
    inner->AddValue(new PropertyValue("x", 5));
    source->AddVector("list")->AddBool(false);

    auto clone = boost::dynamic_pointer_cast<PropertyNode>(source->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetTypeName(), "Sprite");
    // This compares the pointers, not the content: a deep copy must hold an inner node of its own.
    // After CopyFrom the same comparison must be equal, so a change to a shared child shows in
    // both trees.
    EXPECT_NE(clone->GetPropertyNode("inner"), inner);
    EXPECT_EQ(clone->GetPropertyNode("inner")->GetPropertyString("x"), "5");
    EXPECT_EQ(clone->GetPropertyVector("list")->GetCount(), 1);

    PropertyNode copy;
    copy.CopyFrom(*source);
    EXPECT_EQ(copy.GetName(), "n");
    EXPECT_EQ(copy.GetPropertyNode("inner"), inner) << "CopyFrom shares the children";
}

TEST(PropertyTree, SentinelsIgnoreChanges)
{
    // These objects are global, so a change that stuck would show up wherever else they are used.
    g_DummyValue->SetText("changed");
    g_DummyNode->AddBool("x", true);
    g_DummyVector->AddBool(true);
    EXPECT_EQ(g_DummyValue->GetText(), "");
    EXPECT_EQ(g_DummyValue->GetName(), "DUMMY_VALUE");
    EXPECT_EQ(g_DummyNode->GetCount(), 0);
    EXPECT_EQ(g_DummyVector->GetCount(), 0);
}

TEST(PropertyTree, SharedFromThisAsTheRightKind)
{
    // The value is held through its base type, and each call returns a pointer only if the object
    // really is of the kind asked for.
    boost::shared_ptr<AbstractProperty> value = boost::make_shared<PropertyValue>("v", 1);
    EXPECT_TRUE(value->SharedFromThisAsValue());
    EXPECT_FALSE(value->SharedFromThisAsNode());
    EXPECT_FALSE(value->SharedFromThisAsVector());
}
