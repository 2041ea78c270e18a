/*
 * Checks how a tool tip label takes its colours, padding and width limit from the keys of its
 * node, and how wide its box becomes for a text. The tests make a label from a few keys, set a
 * text where the layout matters and read the result. The test font has cells of 10 pixels, so a
 * line's width is its character count times 10.
 */
#include "engine/gui/ToolTipLabel.h"

#include "StyledTextTestFont.h"
#include "engine/core/PropertyTree.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using namespace Qor2;

namespace {

// The keys go into the node before the label is built from it, and the font is set before any text
// so that lines can be measured.
SmartPtr<ToolTipLabel> MakeToolTip(std::initializer_list<std::pair<const char*, const char*>> keys)
{
    boost::shared_ptr<PropertyNode> node = boost::make_shared<PropertyNode>("tip", "ToolTipLabel");
    for (const auto& key : keys)
        node->AddValue(new PropertyValue(key.first, std::string(key.second), true));
    SmartPtr<ToolTipLabel> label(new ToolTipLabel(node));
    label->SetFont(boost::make_shared<StyledTextTesting::CellFont>());
    return label;
}

TEST(ToolTipLabelTest, DefaultsArePaleYellowBoxWithBlackBorder)
{
    SmartPtr<ToolTipLabel> label = MakeToolTip({});
    // Color takes alpha first: the background is opaque with red and green full and blue at 225 of
    // 255, and the border is opaque black.
    EXPECT_EQ(Color(1.0f, 1.0f, 1.0f, 225.0f / 255.0f), label->GetBackgroundColor());
    EXPECT_EQ(Color(1.0f, 0.0f, 0.0f, 0.0f), label->GetBorderColor());
    EXPECT_EQ(3.0f, label->GetPadding());
    EXPECT_EQ(0.0f, label->GetMaxWidth());
    EXPECT_EQ(LABEL_WRAP_AUTOWIDTH, label->GetWrapStyle());
}

TEST(ToolTipLabelTest, ColourKeysSetRgbAndKeepAlpha)
{
    SmartPtr<ToolTipLabel> label
        = MakeToolTip({ { "backgroundcolor", "#00ff00" }, { "bordercolor", "0xff0000" }, { "padding", "0" } });
    // Both the "#" and the "0x" spelling are read. Six digits carry no alpha, so the 1.0 of the
    // defaults remains.
    EXPECT_EQ(Color(1.0f, 0.0f, 1.0f, 0.0f), label->GetBackgroundColor());
    EXPECT_EQ(Color(1.0f, 1.0f, 0.0f, 0.0f), label->GetBorderColor());
    EXPECT_EQ(0.0f, label->GetPadding());
}

TEST(ToolTipLabelTest, MaximumWidthWrapsThenHugsTheLongestLine)
{
    SmartPtr<ToolTipLabel> label = MakeToolTip({ { "width", "300" }, { "maxwidth", "200" } });
    EXPECT_EQ(LABEL_WRAP_WORDWRAP, label->GetWrapStyle());

    label->SetToolTip("abc");
    EXPECT_EQ(30.0f, label->GetBoxWidth());

    // 19 characters fit in 200 pixels; the rest goes to a second line.
    label->SetToolTip("aaaa bbbb cccc dddd eeee ffff");
    ASSERT_EQ(2, label->GetLines().lines.Size());
    // The first line holds four words and three spaces, 19 x 10 = 190, and the second only 90. The
    // whole text measures 290 and would fit into the width of 300, so the break shows that
    // maxwidth is the limit.
    EXPECT_EQ(190.0f, label->GetBoxWidth());
    EXPECT_EQ(190.0f, label->GetWidth());
}

TEST(ToolTipLabelTest, WithoutMaximumWidthTheNodeWidthIsTheMaximum)
{
    SmartPtr<ToolTipLabel> label = MakeToolTip({ { "width", "100" } });
    EXPECT_EQ(100.0f, label->GetMaxWidth());
    EXPECT_EQ(LABEL_WRAP_WORDWRAP, label->GetWrapStyle());
    label->SetToolTip("ab cd");
    // The 100 pixels are only a limit: five characters need 50, and the box shrinks to that.
    EXPECT_EQ(50.0f, label->GetBoxWidth());
}

TEST(ToolTipLabelTest, ZeroMaximumWidthKeepsWrapStyleAndBox)
{
    // A maxwidth of 0 differs from a missing key, because the node's width no longer steps in as
    // the limit. The 20 characters measure 200 pixels but stay on one line, and the box keeps its
    // 100.
    SmartPtr<ToolTipLabel> label = MakeToolTip({ { "width", "100" }, { "maxwidth", "0" } });
    EXPECT_EQ(LABEL_WRAP_AUTOWIDTH, label->GetWrapStyle());
    label->SetToolTip("a long tool tip text");
    EXPECT_EQ(100.0f, label->GetBoxWidth());
    EXPECT_EQ(1, label->GetLines().lines.Size());
}

} // namespace
