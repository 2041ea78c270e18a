#pragma once
#include "engine/core/PropertyStore.h"
#include "engine/resources/BitmapFont.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace FontTesting {

// The node "font" of a description given as XML text; empty when the text
// does not parse or has no such node.
inline boost::shared_ptr<Qor2::PropertyNode> ParseFontNode(const std::string& xml)
{
    Qor2::PropertyStore store;
    if (!store.ParseText(xml))
        return boost::shared_ptr<Qor2::PropertyNode>();
    return store.GetPropertyNode("font");
}

// A font from the glyph and kerning part of a description, wrapped in the
// root element and the node "font" here.
inline boost::shared_ptr<Qor2::BitmapFont> MakeFont(const std::string& fontKeys, const std::string& body)
{
    const boost::shared_ptr<Qor2::PropertyNode> node
        = ParseFontNode("<root><Font id=\"font\" " + fontKeys + ">" + body + "</Font></root>");
    EXPECT_TRUE(node) << "the description parses";
    if (!node)
        return boost::make_shared<Qor2::BitmapFont>();
    return boost::make_shared<Qor2::BitmapFont>(*node, boost::shared_ptr<Qor2::Image>());
}

// Glyphs whose measures are easy to follow by hand: "A" 10 wide advancing
// 12 with bearing 1, "V" 11 wide advancing 11 without bearing, all 14 high
// from 2 below the line top; an apostrophe and the degree sign U+00BA.
inline const char* SimpleGlyphs()
{
    return "<Vector id=\"chars\">"
           "<Glyph c=\"A\" width=\"12\" sw=\"10\" sh=\"14\" bx=\"1\" by=\"2\"/>"
           "<Glyph c=\"V\" width=\"11\" sw=\"11\" sh=\"14\" bx=\"0\" by=\"2\"/>"
           "<Glyph c=\"'\" width=\"4\" sw=\"2\" sh=\"5\" bx=\"1\" by=\"2\"/>"
           "<Glyph c=\"#BA\" width=\"6\" sw=\"5\" sh=\"5\" bx=\"1\" by=\"1\"/>"
           "</Vector>";
}

inline boost::shared_ptr<Qor2::BitmapFont> MakeSimpleFont(const std::string& fontKeys = "spacewidth=\"10\"")
{
    return MakeFont(fontKeys, SimpleGlyphs());
}

// Gives a font a layer of that padding without a picture.
inline void AddPlainLayer(Qor2::BitmapFont& font, float padding)
{
    font.AddLayer(boost::make_shared<Qor2::FontLayer>(
        boost::shared_ptr<Qor2::Image>(), padding, Qor2::Color(1.0f, 1.0f, 1.0f, 1.0f)));
}

} // namespace FontTesting
