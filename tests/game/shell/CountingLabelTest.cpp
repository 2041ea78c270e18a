/*
 * Advances labels and sprites frame by frame and reads the outcome from what they show. A
 * ModifierLabelValue turns elapsed time into changes of a number and writes it to its label, and a
 * LabelTicker built from XML wraps such a modifier and calls back when the target is reached.
 * Objects hang under the fixture's root, and Run(frames, milliseconds) moves them on. The swing
 * tests set the timing constants first and then measure how long each pose lasts.
 */
#include "game/shell/LabelTicker.h"
#include "game/shell/ModifierImage.h"
#include "game/shell/ModifierLabelValue.h"
#include "game/shell/ModifierSwing.h"

#include "engine/core/PropertyStore.h"
#include "engine/gui/Label.h"
#include "engine/scene/Sprite.h"
#include "game/shell/ResourceLookup.h"
#include "tests/game/shell/KitTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class CountingLabelTest : public KitTesting::KitFixture {
protected:
    // The label hangs in the tree under root, and the bare pointer is meant for use while it stays
    // there.
    Qor2::Label* AddLabel()
    {
        auto* label = new Qor2::Label(0.0f, 0.0f, 0.0f, 0.0f, Qor2::LABEL_WRAP_AUTOWIDTH, LabelTesting::MakeGridFont());
        root->AddChild(label);
        return label;
    }

    static std::string TextOf(const Qor2::Label& label) { return label.GetText().GetString(); }
};

// The expected values are listed one per frame, so the length of shown also sets how many frames a
// case runs.
struct CountCase {
    const char* name;
    int32_t style;
    int32_t add;
    float mul;
    int32_t interval;
    int32_t duration;
    int32_t from, to;
    int32_t frameMs;
    std::vector<int32_t> shown;
};

class Counting : public CountingLabelTest, public ::testing::WithParamInterface<CountCase> { };

TEST_P(Counting, MovesTheShownValueTowardsTheTarget)
{
    const CountCase& c = GetParam();
    Qor2::Label* label = AddLabel();
    auto* value = new ModifierLabelValue(std::string());
    value->SetCountingStyle(c.style);
    value->SetNumberForm(ModifierLabelValue::FORM_PLAIN);
    value->SetAdd(c.add);
    value->SetMul(c.mul);
    value->SetInterval(c.interval);
    value->SetDuration(c.duration);
    value->SetCurrentValue(c.from);
    // Current and start value both begin at the same number, so a case starts there whichever
    // counting style it uses.
    value->SetStartValue(c.from);
    value->SetTargetValue(c.to);
    label->AddModifier(value, true);
    std::vector<int32_t> shown;
    for (size_t frame = 0; frame < c.shown.size(); ++frame) {
        Run(1, c.frameMs);
        // The number is read from the label's text, which std::stoi can take because the plain
        // form has no grouping and the suffix is empty.
        shown.push_back(std::stoi(TextOf(*label)));
    }
    EXPECT_EQ(shown, c.shown);
    // The label drops the modifier once it finishes, so value must not be used after the loop.
    EXPECT_TRUE(label->GetModifiers().empty()) << "done at the target, whatever its time";
}

// Only the size of add counts; the direction comes from the target, and the last step is cut to
// land on it, as in 10 to 12. Tenfold steps by the largest power of ten within the distance: 1234
// gives 1000, the remaining 234 gives 100 twice, then 34 gives 10 three times. With add 300 the
// second step is 300, cut to 234. Counting by time gives 50 * 25 / 100 = 12.5, shown as 12.
INSTANTIATE_TEST_SUITE_P(LabelValue, Counting,
    ::testing::Values(CountCase { "ValueStepsUpByTheSizeOfAdd", ModifierLabelValue::COUNT_VALUE, -5, 10.0f, 10, 0, 0,
                          12, 10, { 5, 10, 12 } },
        CountCase {
            "ValueStepsDownByTheSizeOfAdd", ModifierLabelValue::COUNT_VALUE, -5, 10.0f, 10, 0, 12, 0, 10, { 7, 2, 0 } },
        CountCase { "TenfoldTakesTheLargestPowerOfTen", ModifierLabelValue::COUNT_TENFOLD, 1, 10.0f, 10, 0, 0, 1234, 10,
            { 1000, 1100, 1200, 1210, 1220, 1230, 1231, 1232, 1233, 1234 } },
        CountCase { "TenfoldStepsAtLeastAdd", ModifierLabelValue::COUNT_TENFOLD, 300, 10.0f, 10, 0, 0, 1234, 10,
            { 1000, 1234 } },
        CountCase { "TenfoldWithoutAThresholdUsesTen", ModifierLabelValue::COUNT_TENFOLD, 1, 0.0f, 10, 0, 1234, 0, 10,
            { 234, 134, 34, 24, 14, 4, 3, 2, 1, 0 } },
        CountCase { "TimeTruncatesTheFraction", ModifierLabelValue::COUNT_TIME, 1, 10.0f, 10, 100, 0, 50, 25,
            { 12, 25, 37, 50 } },
        CountCase {
            "AnIntervalOfNothingCountsAsOne", ModifierLabelValue::COUNT_VALUE, 1, 10.0f, 0, 0, 0, 14, 7, { 7, 14 } }),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(CountingLabelTest, TicksTakeWholeIntervalsAndKeepTheRest)
{
    Qor2::Label* label = AddLabel();
    auto* value = new ModifierLabelValue(" pts");
    value->SetCountingStyle(ModifierLabelValue::COUNT_VALUE);
    value->SetNumberForm(ModifierLabelValue::FORM_PLAIN);
    value->SetTargetValue(100);
    label->AddModifier(value, true);
    // Three intervals of 10 ms fit into 35 ms and 5 ms stay over. The next 5 ms complete a fourth
    // interval, so uneven frames lose no time.
    Run(1, 35);
    EXPECT_EQ(value->GetCurrentValue(), 3);
    EXPECT_EQ(value->GetAccumulatedTime(), 5);
    EXPECT_EQ(TextOf(*label), "3 pts");
    Run(1, 5);
    EXPECT_EQ(value->GetCurrentValue(), 4);
    EXPECT_EQ(value->GetAccumulatedTime(), 0);
}

TEST_F(CountingLabelTest, NumberFormsAndSuffix)
{
    SetConstant("CTEXT_DIGIT_GROUPING_SYMBOL", "String", ".");
    EXPECT_EQ(ModifierLabelValue::FormatValue(1234567, ModifierLabelValue::FORM_DOT), "1.234.567");
    EXPECT_EQ(ModifierLabelValue::FormatValue(999, ModifierLabelValue::FORM_DOT), "999");
    EXPECT_EQ(ModifierLabelValue::FormatValue(-42, ModifierLabelValue::FORM_PLAIN), "-42");
    // 3723000 ms are 1 hour, 2 minutes and 3 seconds. Seconds are padded to two digits, minutes
    // are not, and the hour is left out when there is none, as in the next line.
    EXPECT_EQ(ModifierLabelValue::FormatValue(3723000, ModifierLabelValue::FORM_TIME), "1:2:03");
    EXPECT_EQ(ModifierLabelValue::FormatValue(65000, ModifierLabelValue::FORM_TIME), "1:05");

    Qor2::Label* label = AddLabel();
    ModifierLabelValue value(" $");
    // The modifier lives on the stack and is tied to the label without being added to it. Setting
    // a value or a suffix rewrites the text at once, with no frame run.
    value.SetLabel(label);
    value.SetCurrentValue(1500);
    EXPECT_EQ(TextOf(*label), "1.500 $");
    value.SetSuffix("!");
    EXPECT_EQ(TextOf(*label), "1.500!");
}

TEST_F(CountingLabelTest, AKeptModifierCountsAgainToANewTarget)
{
    Qor2::Label* label = AddLabel();
    auto* value = new ModifierLabelValue(std::string());
    value->SetNumberForm(ModifierLabelValue::FORM_PLAIN);
    // Without this the modifier would end at 40 and be dropped, and the CountTo call below would
    // use a dead pointer.
    value->SetFinishOnTarget(false);
    value->SetDuration(100);
    value->SetTargetValue(40);
    label->AddModifier(value, true);
    Run(10, 10);
    EXPECT_EQ(TextOf(*label), "40");
    ASSERT_EQ(label->GetModifiers().size(), 1u) << "kept at its target";
    EXPECT_FALSE(value->HasFinishedBit());
    // CountTo has to restart the clock as well: the 100 ms of the first count are spent, and
    // without a restart the label would jump straight to 60.
    value->CountTo(60);
    Run(5, 10);
    EXPECT_EQ(TextOf(*label), "50") << "half-way in half the time, from the value shown";
    Run(5, 10);
    EXPECT_EQ(TextOf(*label), "60");
}

// The callback's target counts its calls.
int32_t CountCall(void* target, void* sender)
{
    // A void pointer may only be cast back to the type it was made from, so this relies on the
    // ticker passing itself as a LabelTicker. The dynamic_cast then checks the object's real type.
    EXPECT_NE(dynamic_cast<LabelTicker*>(static_cast<Qor2::GameNode*>(static_cast<LabelTicker*>(sender))), nullptr);
    ++*static_cast<int*>(target);
    return 0;
}

TEST_F(CountingLabelTest, ATickerFromDataCallsBackOncePerArming)
{
    Qor2::PropertyStore store;
    ASSERT_TRUE(store.ParseText("<root><LabelTicker id=\"ticker\" type=\"value\" add=\"10\" interval=\"10\" "
                                "target=\"50\" format=\"plain\" extra=\" $\" type2=\"x\">"
                                "<Label id=\"label\" x=\"5\"/></LabelTicker></root>"));
    Qor2::SmartPtr<LabelTicker> ticker
        = dynamic_cast<LabelTicker*>(m_Application->GetObjectFactory()->Create(store.GetPropertyNode("ticker")));
    ASSERT_TRUE(ticker.Get()) << "the factory's type \"LabelTicker\"";
    root->AddChild(ticker.Get());
    ModifierLabelValue* value = ticker->GetValueModifier();
    // The Label element nested in the XML becomes the ticker's first child, and that is the label
    // its modifier writes to.
    auto* label = dynamic_cast<Qor2::Label*>(ticker->GetFirstChild());
    ASSERT_TRUE(label);
    EXPECT_EQ(value->GetLabel(), label);
    EXPECT_FLOAT_EQ(label->GetX(), 5.0f);
    EXPECT_EQ(value->GetCountingStyle(), ModifierLabelValue::COUNT_VALUE);
    EXPECT_EQ(value->GetTargetValue(), 50);

    int calls = 0;
    ticker->SetMethod(&calls, &CountCall);
    // At 10 per 10 ms the value reaches 50 after five frames, and the rest show that arriving
    // without being armed makes no call.
    Run(10, 10);
    EXPECT_EQ(TextOf(*label), "50 $");
    EXPECT_EQ(calls, 0) << "not armed";

    // Clearing the done flag arms the ticker. The value already stands at its target, so the call
    // follows within these frames, and the flag is set again to prevent a second one.
    ticker->SetDone(false);
    Run(3, 10);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ticker->IsDone());
    value->CountTo(80);
    Run(10, 10);
    EXPECT_EQ(TextOf(*label), "80 $");
    EXPECT_EQ(calls, 1) << "a new target alone does not arm it";
    ticker->SetDone(false);
    // From 80 to 100 takes two steps of 10, so one frame is too short for a call and the next five
    // are enough.
    value->CountTo(100);
    Run(1, 10);
    EXPECT_EQ(calls, 1) << "not there yet";
    Run(5, 10);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ticker->GetModifiers().size(), 1u) << "the ticker keeps counting";
}

TEST_F(CountingLabelTest, AnUnknownStyleWordKeepsTheDefault)
{
    Qor2::PropertyStore store;
    // The word "sideways" names no counting style, the format is empty and no Label is nested, so
    // the checks see the defaults and a null label.
    ASSERT_TRUE(store.ParseText("<root><LabelTicker id=\"ticker\" type=\"sideways\" format=\"\"/></root>"));
    Qor2::SmartPtr<LabelTicker> ticker = new LabelTicker(store.GetPropertyNode("ticker"));
    EXPECT_EQ(ticker->GetValueModifier()->GetCountingStyle(), ModifierLabelValue::COUNT_TIME);
    EXPECT_EQ(ticker->GetValueModifier()->GetNumberForm(), ModifierLabelValue::FORM_DOT);
    EXPECT_EQ(ticker->GetValueModifier()->GetLabel(), nullptr);
}

TEST_F(CountingLabelTest, AnImageModifierSwitchesThePictureOnceAndEnds)
{
    auto* sprite = new Qor2::Sprite(0.0f, 0.0f, FindImage("BAR", "ingame"));
    root->AddChild(sprite);
    const auto cursor = FindImage("CURSOR", "ingame");
    sprite->AddModifier(new ModifierImage(cursor), true);
    Run(1);
    EXPECT_EQ(sprite->GetResourceImage(), cursor);
    // The sprite takes on the new picture's width along with the picture.
    EXPECT_FLOAT_EQ(sprite->GetWidth(), 8.0f);
    EXPECT_TRUE(sprite->GetModifiers().empty());
}

class SwingTest : public CountingLabelTest {
protected:
    void SetUp() override
    {
        CountingLabelTest::SetUp();
        // Small and large turns lie on either side of the 0.2 that PoseLengths uses to tell them
        // apart, so changed rotations must keep to that.
        SetConstant("SWING_SMALL_ROTATION", "Float", "0.1");
        SetConstant("SWING_LARGE_ROTATION", "Float", "0.25");
        SetConstant("SWING_SMALL_DISPLACEMENT", "Float", "2");
        SetConstant("SWING_LARGE_DISPLACEMENT", "Float", "5");
        SetConstant("SWING_MIN_DELAY", "Integer", "100");
        SetConstant("SWING_MAX_DELAY", "Integer", "150");
    }

    // The frames (1 ms each) between each pose and the return to rest.
    std::vector<int32_t> PoseLengths(int32_t frames)
    {
        auto* sprite = new Qor2::Sprite(50.0f, 60.0f, FindImage("BAR", "ingame"));
        root->AddChild(sprite);
        sprite->AddModifier(new ModifierSwing(), true);
        std::vector<int32_t> lengths;
        // The value -1 means the sprite is at rest; otherwise this is the frame in which the
        // current pose was first seen.
        int32_t posedAt = -1;
        for (int32_t frame = 0; frame < frames; ++frame) {
            Run(1);
            const bool posed = sprite->GetRotation() != 0.0f;
            if (posed && posedAt < 0) {
                const float shift = sprite->GetX() - 50.0f;
                const bool small = std::fabs(sprite->GetRotation()) < 0.2f;
                // Turn and shift have to be of the same size class: 0.1 goes with 2 and 0.25 with
                // 5.
                EXPECT_FLOAT_EQ(std::fabs(shift), small ? 2.0f : 5.0f);
                EXPECT_EQ(shift > 0.0f, sprite->GetRotation() > 0.0f) << "turn and shift to one side";
                posedAt = frame;
            } else if (!posed && posedAt >= 0) {
                EXPECT_FLOAT_EQ(sprite->GetX(), 50.0f) << "back at rest";
                // A length is recorded only on the return to rest, so a pose still held when the
                // frames run out is not counted.
                lengths.push_back(frame - posedAt);
                posedAt = -1;
            }
        }
        EXPECT_EQ(sprite->GetModifiers().size(), 1u) << "it never ends";
        return lengths;
    }
};

// A pose holds for the drawn wait plus the frame that draws it and the frame
// that returns to rest.
TEST_F(SwingTest, WaitsBetweenItsShortestAndLongestDelay)
{
    const std::vector<int32_t> lengths = PoseLengths(5000);
    // A pose lasts at most 149 + 2 = 151 frames. If the rest between poses takes as long, a cycle
    // needs up to 302 frames, and 5000 frames hold 16 of them.
    ASSERT_GE(lengths.size(), 15u);
    for (int32_t length : lengths) {
        EXPECT_GE(length - 2, 100);
        // The longest delay itself is not drawn: with 100 and 150 the wait runs from 100 to 149.
        EXPECT_LE(length - 2, 149);
    }
}

TEST_F(SwingTest, ALongestDelayNotAboveTheShortestWaitsTheShortest)
{
    // 40 lies below the shortest delay of 100, which leaves no range to draw from, so every wait
    // is exactly 100.
    SetConstant("SWING_MAX_DELAY", "Integer", "40");
    for (int32_t length : PoseLengths(2000))
        EXPECT_EQ(length - 2, 100);
}

TEST_F(SwingTest, NoDelaysStillMoveOn)
{
    // A wait of 0 counts as 1 ms, so pose and rest take three frames each and 120 frames hold 120
    // / 6 = 20 poses.
    SetConstant("SWING_MIN_DELAY", "Integer", "0");
    SetConstant("SWING_MAX_DELAY", "Integer", "0");
    // Pose, draw the wait of 1 ms, spend it, rest, and again: six frames.
    EXPECT_EQ(PoseLengths(120).size(), 20u);
}

} // namespace
