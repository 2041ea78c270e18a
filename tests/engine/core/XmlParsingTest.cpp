/*
 * Checks the nesting depth measured on raw XML text and the limit that ParseXml puts on it.
 * Elements left open add a level and self-closing ones do not, while tags inside comments, CDATA
 * and quoted values are ignored.
 */
#include "engine/core/XmlParsing.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qor2;

namespace {

struct DepthCase {
    const char* about;
    const char* text;
    int32_t depth;
};

int32_t DepthOf(const std::string& text)
{
    // The limit of 1000 lies far above the depth of the rows, so it does not cut their results
    // short.
    return MeasureXmlDepth(text.data(), text.size(), 1000);
}

} // namespace

TEST(XmlParsing, MeasuresNestingAsTheParserSeesIt)
{
    const DepthCase cases[] = {
        { "flat", "<a/><b/>", 0 },
        { "nested", "<a><b><c/></b></a>", 2 },
        { "siblings do not add up", "<r><a></a><b></b><c></c></r>", 2 },
        { "declaration and comment", "<?xml version=\"1.0\"?><!-- <a><b> --><r></r>", 1 },
        { "slash inside a quoted value", "<r><a v=\"/>\"><b></b></a></r>", 3 },
        { "close inside a quoted value", "<r><a v='</a>'><b/></a></r>", 2 },
        { "cdata", "<r><![CDATA[<a><b><c>]]></r>", 1 },
        { "doctype", "<!DOCTYPE x><r></r>", 1 },
        { "text with markup-like characters", "<r>a /> b</r>", 1 },
    };
    for (const DepthCase& c : cases)
        EXPECT_EQ(DepthOf(c.text), c.depth) << c.about;
}

TEST(XmlParsing, StopsAtTheLimit)
{
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    // The result needs to be above the limit, not equal to the real depth of 5000.
    EXPECT_GT(MeasureXmlDepth(deep.data(), deep.size(), 10), 10);

    TiXmlDocument document;
    EXPECT_FALSE(ParseXml(document, deep, true));
}

TEST(XmlParsing, ParsesWithinTheLimit)
{
    std::string text;
    // Nesting of exactly kMaxXmlDepth is still accepted, so the limit is inclusive.
    for (int i = 0; i < kMaxXmlDepth; ++i)
        text += "<a>";
    for (int i = 0; i < kMaxXmlDepth; ++i)
        text += "</a>";
    TiXmlDocument document;
    EXPECT_TRUE(ParseXml(document, text, true));
}
