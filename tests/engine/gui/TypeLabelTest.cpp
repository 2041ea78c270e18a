/*
 * Tests a label that reveals its text line by line as time passes. Setting a text makes one child
 * label per line, and Update adds to the elapsed time and widens the clip areas of the children,
 * which the tests read as widths. The text has to be set before time is fed in; a new text drops
 * the old children and starts the clock again. The expected numbers come from a grid of 10 pixels
 * per character and per line.
 */
#include "engine/graphics/Polygon.h"
#include "engine/gui/TypeLabel.h"
#include "tests/engine/gui/LabelTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Qor2::SmartPtr;
using Qor2::TypeLabel;
using Keys = std::vector<std::pair<std::string, std::string>>;

SmartPtr<TypeLabel> MakeTyped(const Keys& keys = Keys())
{
    SmartPtr<TypeLabel> label = new TypeLabel(SceneTesting::MakeDefinition("TypeLabel", keys));
    label->SetFont(LabelTesting::MakeGridFont());
    return label;
}

// How much of a line shows: the width of its clip area.
float Shown(const TypeLabel& label, int32_t line)
{
    // The line must be an existing index. -1 stands for a line without a clip area, so it cannot
    // be taken for 0, which means fully hidden.
    const Qor2::PolygonF* clip = label.GetLineLabels()[line]->GetClipPolygon();
    return clip ? clip->GetBounds().width : -1.0f;
}

TEST(TypeLabel, OneHiddenChildLabelPerLineCentredOnTheOrigin)
{
    const SmartPtr<TypeLabel> label = MakeTyped();
    label->SetText("ab\ncd\nef");
    ASSERT_EQ(label->GetLineLabels().Size(), 3);
    EXPECT_TRUE(label->GetLines().lines.IsEmpty()) << "the typed label shows nothing itself";
    const Qor2::Label& second = *label->GetLineLabels()[1];
    EXPECT_EQ(second.GetParent(), label.Get());
    EXPECT_EQ(second.GetText().GetString(), "cd");
    EXPECT_FLOAT_EQ(second.GetX(), -10.0f) << "half the line's width to the left";
    EXPECT_FLOAT_EQ(second.GetY(), -5.0f) << "line y 10 minus half the block of 30";
    EXPECT_FLOAT_EQ(Shown(*label, 0), 0.0f);
    EXPECT_FALSE(label->IsFinished());
}

// Defaults: a line starts 700 ms after the one before and takes 800 ms.
TEST(TypeLabel, RevealsLineAfterLine)
{
    const SmartPtr<TypeLabel> label = MakeTyped();
    label->SetText("ab\ncd\nef");
    label->Update(400);
    EXPECT_FLOAT_EQ(Shown(*label, 0), 10.0f);
    EXPECT_FLOAT_EQ(Shown(*label, 1), 0.0f);
    label->Update(1100);
    EXPECT_FLOAT_EQ(Shown(*label, 0), 37.5f) << "not limited to the line's width";
    EXPECT_FLOAT_EQ(Shown(*label, 1), 20.0f) << "complete 800 ms after its start";
    EXPECT_FLOAT_EQ(Shown(*label, 2), 2.5f);
    // 1500 + 1300 is exactly 4 x 700. Reaching the limit is not enough, so it takes one more
    // millisecond to finish.
    label->Update(1300);
    EXPECT_FALSE(label->IsFinished()) << "2800 ms is not more than (lines + 1) x delay";
    label->Update(1);
    EXPECT_TRUE(label->IsFinished());
    label->Update(1000);
    EXPECT_EQ(label->GetElapsed(), 2801) << "a finished label stands still";

    // This reference keeps the old child alive beyond the change of text, so that its obsolete
    // mark can still be read.
    const SmartPtr<Qor2::Label> old = label->GetLineLabels()[0];
    label->SetText("gh");
    EXPECT_TRUE(old->IsObsolete());
    ASSERT_EQ(label->GetLineLabels().Size(), 1);
    EXPECT_EQ(label->GetElapsed(), 0);
    EXPECT_FALSE(label->IsFinished());
    EXPECT_FLOAT_EQ(Shown(*label, 0), 0.0f);
}

TEST(TypeLabel, KeysEmptyTextAndAZeroTime)
{
    const SmartPtr<TypeLabel> label = MakeTyped({ { "delay", "100" }, { "time", "0" } });
    EXPECT_EQ(label->GetDelay(), 100);
    EXPECT_EQ(label->GetTime(), 0);
    label->SetText("ab\ncd");
    label->Update(1);
    EXPECT_GT(Shown(*label, 0), 20.0f) << "without a time a line shows at once";
    EXPECT_FLOAT_EQ(Shown(*label, 1), 0.0f);

    const SmartPtr<TypeLabel> empty = MakeTyped();
    empty->SetText("");
    EXPECT_TRUE(empty->GetLineLabels().IsEmpty());
    // Without lines the limit is (0 + 1) x 700 ms, so an empty label is not finished at once but
    // only after 701 ms.
    empty->Update(700);
    EXPECT_FALSE(empty->IsFinished());
    empty->Update(1);
    EXPECT_TRUE(empty->IsFinished());
}

} // namespace
