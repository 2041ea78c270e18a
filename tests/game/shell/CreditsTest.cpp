/*
 * Builds credits from XML text through the object factory, runs them frame by frame and checks
 * where their lines stand, what is visible and when they finish; the dialog version is opened from
 * the sample data instead. Time moves only through Frame, Frames and Update, and a plain frame is
 * 20 ms, so the frame counts below are durations divided by 20. Credits have to be started before
 * they show or scroll. The tests keep smart pointers to them, because finished credits leave the
 * scene but are still queried afterwards.
 */
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyStore.h"
#include "engine/graphics/Polygon.h"
#include "engine/gui/Label.h"
#include "game/shell/Credits.h"
#include "game/shell/DSound.h"
#include "game/shell/DialogCredits.h"
#include "platform/AudioMixer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Qor2::SmartPtr;

// The keys shared by all the test lines. No y is given here, so a line stands at a height of its
// own only when the caller passes one through Line's keys.
const char* const kLine = R"(font="FONT_UI" section="preloading" x="100" width="600" alignh="center")";

// Makes the XML of one label, named MESSAGE plus its number. The name is what puts a label among
// the credit lines, so a skipped number ends the sequence. Extra keys go in just before the tag
// closes, as in Line(0, "y=\"620\"").
std::string Line(int number, const std::string& keys = std::string())
{
    return "<Label name=\"MESSAGE" + std::to_string(number) + "\" " + kLine + " text=\"Line " + std::to_string(number)
        + "\" " + keys + "/>";
}

// How often the finished callback ran, and with what.
struct Finished {
    int count = 0;
    void* sender = nullptr;
    // The target is the Finished registered together with the callback, handed back as an untyped
    // pointer. The sender is kept untyped too, so a test can compare its address later.
    static int32_t Record(void* target, void* sender)
    {
        auto* self = static_cast<Finished*>(target);
        ++self->count;
        self->sender = sender;
        return 0;
    }
};

// Each test makes its credits through Make, which joins them to the scene that the frames drive.
// Credits made in the same test share one Finished record, so its count is a total over them.
class CreditsOverlay : public GameDialogTesting::GameDialogWithSoundFixture {
protected:
    // Credits of the given children, made through the object factory and
    // put on the test scene.
    Credits* Make(const std::string& children, int scrollMs = 4000, int delayMs = 1000)
    {
        Qor2::PropertyStore store;
        const bool parsed
            = store.ParseText("<root><Credits id=\"C\" scrollduration=\"" + std::to_string(scrollMs) + "\" delay=\""
                + std::to_string(delayMs) + "\"><Vector id=\"children\">" + children + "</Vector></Credits></root>");
        EXPECT_TRUE(parsed);
        // The cast gives null when the factory made something other than Credits. The expectation
        // then fails without aborting, and the null goes back to the caller, whose own assertion
        // ends the test.
        auto* credits = dynamic_cast<Credits*>(game->GetObjectFactory()->Create(store.GetPropertyNode("C")));
        EXPECT_TRUE(credits) << "\"Credits\" is a registered type";
        if (credits) {
            Qor2::GameNode::SetParent(credits, scene);
            credits->SetMethod(&finished, &Finished::Record);
        }
        return credits;
    }

    // Looks the label up by name on each call; a child that is no label comes back as null.
    static Qor2::Label* LineOf(const Credits& credits, int number)
    {
        return dynamic_cast<Qor2::Label*>(credits.FindChild("MESSAGE" + std::to_string(number), true));
    }

    // Calls the mouse-up handler directly with a release at (400, 300), so the result is the
    // credits' own answer: true when the click starts the closing.
    static bool Clicked(Credits& credits)
    {
        const Qor2::MouseMessageData release(0, 400.0f, 300.0f, false);
        return credits.OnMouseUp(&release);
    }

    Finished finished;
};

// Five numbered lines with the sixth missing: the five stack under the
// first, carry the logo on the first and scroll up together; lines off the
// screen are hidden all the while.
TEST_F(CreditsOverlay, TheNumberedLinesStackScrollAndHideOffScreen)
{
    std::string children = R"(<Sprite name="LOGO" image="CREDITS_LOGO" section="default" x="400" y="560"/>)";
    children += Line(0, "y=\"620\"");
    for (int i = 1; i <= 4; ++i)
        children += Line(i);
    // Number 5 is left out on purpose. The search for lines stops there, so this label must keep
    // its y of 50 although its name fits the pattern.
    children += Line(6, "y=\"50\"");
    SmartPtr<Credits> credits = Make(children);
    ASSERT_TRUE(credits);

    ASSERT_EQ(credits->GetLines().Size(), 5);
    EXPECT_FALSE(credits->IsVisible()) << "until started";
    Qor2::GameNode* logo = credits->FindChild("LOGO", true);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->GetParent(), LineOf(*credits, 0));
    EXPECT_FLOAT_EQ(logo->GetScreenY(), 560.0f) << "where it stood";
    float stacked = 620.0f;
    for (int i = 0; i <= 4; ++i) {
        Qor2::Label* line = LineOf(*credits, i);
        EXPECT_FLOAT_EQ(line->GetY(), stacked) << "line " << i;
        EXPECT_EQ(line->IsVisible(), i == 0) << "line " << i;
        stacked += line->GetHeight();
    }

    credits->Start(false);
    // The scroll carries the whole stack off the top. With five lines of height h the stack ends
    // at 620 + 5h and the distance is 760 + 5h, which leaves the bottom of the last line at -140.
    const float distance = stacked + 140.0f;
    // The frame's update judges where each line stood after the last move.
    float before[5];
    for (int i = 0; i <= 4; ++i)
        before[i] = LineOf(*credits, i)->GetY();
    // 260 frames are 5200 ms, a little more than the delay of 1000 ms and the scroll of 4000 ms
    // together, so every line has reached its final place afterwards.
    for (int frame = 0; frame < 260; ++frame) {
        Frame();
        for (int i = 1; i <= 4; ++i) {
            const Qor2::Label* line = LineOf(*credits, i);
            // Both edges count as on the screen: a line at y 600 is still visible, and so is one
            // whose bottom edge is exactly at 0.
            EXPECT_EQ(line->IsVisible(), before[i] <= 600.0f && before[i] + line->GetHeight() >= 0.0f)
                << "line " << i << " at y " << before[i];
            before[i] = line->GetY();
        }
    }
    float start = 620.0f;
    for (int i = 0; i <= 4; ++i) {
        EXPECT_NEAR(LineOf(*credits, i)->GetY(), start - distance, 0.01f) << "line " << i;
        start += LineOf(*credits, i)->GetHeight();
    }
    EXPECT_FLOAT_EQ(LineOf(*credits, 6)->GetY(), 50.0f) << "past the gap nothing is a line";
}

TEST_F(CreditsOverlay, APersonShowsAsItsLineRisesPastTheMiddleAndTheLineFlashesGreen)
{
    std::string children = Line(0, "y=\"380\"") + Line(1) + Line(2) + Line(3);
    children += R"(<Sprite name="PERSON0" image="CREDITS_PERSON_0" section="default" tag="2"/>)";
    children += R"(<Sprite name="PERSON1" image="CREDITS_PERSON_1" section="default" tag="7"/>)";
    // Without a delay the scroll begins at once, and the 200 frames allowed below equal its full
    // 4000 ms.
    SmartPtr<Credits> credits = Make(children, 4000, 0);
    ASSERT_TRUE(credits);
    Qor2::Sprite* person = credits->GetPersons()[0];
    Qor2::Sprite* stray = credits->GetPersons()[1];
    Qor2::Label* line = LineOf(*credits, 2);
    ASSERT_GT(line->GetY(), 330.0f);
    credits->Start(false);

    // The frame's update looks at where the line stood after the last move.
    float before = line->GetY();
    int shownAt = -1;
    for (int frame = 0; frame < 200 && shownAt < 0; ++frame) {
        Frame();
        // Checked on both sides of the limit: the person must stay hidden while the line was at
        // 330 or lower on the screen, and must show in the first frame that finds it above.
        EXPECT_EQ(person->IsVisible(), before < 330.0f) << "line at " << before;
        if (person->IsVisible())
            shownAt = frame;
        before = line->GetY();
    }
    ASSERT_GE(shownAt, 0);
    EXPECT_LT(person->GetAlpha(), 0.1f) << "it fades in";
    // Ten frames are 200 ms, half of the 400 ms fade. The tolerance of 0.06 is just over one
    // frame's share, 20 / 400 = 0.05, since the fade may begin a frame later than the person
    // shows.
    Frames(10);
    EXPECT_NEAR(person->GetAlpha(), 0.5f, 0.06f) << "halfway through 400 ms";
    const auto green = [line] {
        const Qor2::Color& c = line->GetColor();
        return c.red == 0.0f && c.green == 1.0f && c.blue == 0.0f;
    };
    EXPECT_TRUE(green()) << "green after 200 ms";
    // 45 frames bring the time since the person appeared to 1100 ms, inside the second of green
    // that follows the first 200 ms. The next 15 bring it to 1400 ms, when the colour has gone
    // back.
    Frames(45);
    EXPECT_TRUE(green()) << "held for a second";
    Frames(15);
    EXPECT_EQ(line->GetColor().red, 1.0f) << "white again after 1.4 s";
    EXPECT_EQ(line->GetColor().blue, 1.0f);
    Frames(100);
    EXPECT_FALSE(stray->IsVisible()) << "a tag that names no line shows nothing";
}

// One click at a given age and alpha. The credits' age is elapsedMs, and closes tells whether that
// click must be accepted.
struct ClickCase {
    const char* name;
    bool closeable;
    float alpha;
    int elapsedMs;
    bool closes;
};

class CreditsClicks : public CreditsOverlay, public ::testing::WithParamInterface<ClickCase> { };

// Clicks end the credits only after ten seconds, at full alpha, when they
// were started closeable; then they fade out over a second and finish once.
TEST_P(CreditsClicks, EndOnlyWhenAllowed)
{
    const ClickCase& c = GetParam();
    // A scroll of 60 s keeps the credits from ending by themselves within the 13 s or so that the
    // longest case runs.
    SmartPtr<Credits> credits = Make(Line(0, "y=\"700\""), 60000, 1000);
    ASSERT_TRUE(credits);
    credits->Start(c.closeable);
    // Whole frames first, then the remainder in a direct update. For 10001 ms that is 500 frames
    // and 1 ms, which frames alone could not reach.
    Frames(c.elapsedMs / 20);
    credits->Update(c.elapsedMs % 20);
    ASSERT_EQ(credits->GetElapsed(), c.elapsedMs);
    // Set after the time has passed, so that the alpha seen by the click is exactly the one of the
    // case.
    credits->SetAlpha(c.alpha);

    EXPECT_EQ(Clicked(*credits), c.closes);
    // 25 frames are 500 ms, half of the fade of one second. Neither an accepted nor a refused
    // click may have called back by then.
    Frames(25);
    EXPECT_EQ(finished.count, 0);
    if (!c.closes) {
        EXPECT_EQ(credits->GetParent(), scene);
        return;
    }
    EXPECT_NEAR(credits->GetAlpha(), 0.5f * c.alpha, 0.05f) << "half way through the fade";
    EXPECT_FALSE(Clicked(*credits)) << "one click is enough";
    // 30 more frames make 1100 ms since the click, past the end of the fade.
    Frames(30);
    EXPECT_EQ(finished.count, 1);
    // The callback passes an untyped pointer. The cast to GameNode makes the comparison use the
    // address of that base, which may differ from the address of the Credits object.
    EXPECT_EQ(finished.sender, static_cast<Qor2::GameNode*>(credits.Get()));
    EXPECT_EQ(credits->GetParent(), nullptr) << "removed once finished";
}

// The first two cases pin the limit: 10000 ms is still refused and 10001 ms is accepted. The last
// two click at 12000 ms, so only the closeable flag or the alpha can be what refuses them.
INSTANTIATE_TEST_SUITE_P(Cases, CreditsClicks,
    ::testing::Values(ClickCase { "AtTenSeconds", true, 1.0f, 10000, false },
        ClickCase { "JustAfterTenSeconds", true, 1.0f, 10001, true },
        ClickCase { "StartedNotCloseable", false, 1.0f, 12000, false },
        ClickCase { "StillFadingIn", true, 0.9f, 12000, false }),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(CreditsOverlay, TheCrowdCheersFromTheStartUntilTheFinish)
{
    // Both credits play this one sound, found by the same name and section, so its channel shows
    // what either of them did to it.
    const boost::shared_ptr<DSound> crowd = FindGameSound(Credits::kCrowdSound, Credits::kCrowdSection);
    ASSERT_TRUE(crowd) << "the sample data has the crowd";
    SmartPtr<Credits> first = Make(Line(0, "y=\"700\""));
    SmartPtr<Credits> second = Make(Line(0, "y=\"700\""));
    ASSERT_TRUE(first && second);
    first->Start(true);
    // Kept for the mixer check at the end, because the sound's own channel is back at -1 once the
    // crowd has stopped.
    const int32_t channel = crowd->GetChannel();
    EXPECT_GE(channel, 0);
    EXPECT_TRUE(crowd->IsLooped());
    second->Start(false);
    EXPECT_EQ(crowd->GetChannel(), channel) << "a crowd already cheering goes on";

    first->Finish();
    first->Finish();
    EXPECT_EQ(finished.count, 1) << "finishing twice calls back once";
    EXPECT_EQ(crowd->GetChannel(), -1);
    EXPECT_FALSE(Qor2::Platform::GetAudioMixer()->GetChannelState(channel).playing);
}

// Without a logo or lines the credits scroll nothing but still fade out and
// finish when the scroll would have ended.
TEST_F(CreditsOverlay, EmptyCreditsStillFinishOnSchedule)
{
    SmartPtr<Credits> credits = Make(std::string(), 1000, 500);
    ASSERT_TRUE(credits);
    EXPECT_EQ(credits->GetLines().Size(), 0);
    credits->Start(false);
    // The delay applies before and after the scroll: 500 + 1000 + 500 ms, then 1000 ms of fade,
    // 3000 ms in all. 145 frames stop at 2900 ms, ten more reach 3100 ms.
    Frames(145);
    EXPECT_EQ(finished.count, 0) << "2 s of scroll and delays, then a 1 s fade";
    Frames(10);
    EXPECT_EQ(finished.count, 1);
}

// Tests the credits dialog with the layout of the sample data, so they check relations between
// lines and not fixed positions.
class CreditsDialog : public GameDialogTesting::GameDialogFixture {
protected:
    DialogCredits* Open()
    {
        auto* dialog = OpenGameDialog<DialogCredits>(scene, "DIALOG_CREDITS", std::string(), false);
        EXPECT_TRUE(dialog) << "the sample data has the credits dialog";
        return dialog;
    }
};

// Lines 0 and 1 stack, every later pair sits another 10 pixels closer, and
// all are clipped to the band.
TEST_F(CreditsDialog, EverySecondLineSitsTenPixelsCloser)
{
    SmartPtr<DialogCredits> dialog = Open();
    ASSERT_TRUE(dialog);
    const CreditColumn::Lines lines = CreditColumn::FindLines(*dialog->GetComponents());
    ASSERT_GE(lines.Size(), 5);
    ASSERT_TRUE(dialog->FindChild("LOGO", true));
    EXPECT_EQ(dialog->FindChild("LOGO", true)->GetParent(), lines[0]);
    float stacked = lines[0]->GetY();
    for (int i = 0; i < lines.Size(); ++i) {
        EXPECT_FLOAT_EQ(lines[i]->GetY(), stacked - 10.0f * static_cast<float>(i / 2)) << "line " << i;
        stacked += lines[i]->GetHeight();
        const Qor2::RectF band = lines[i]->GetClipPolygon()->GetBounds();
        EXPECT_FLOAT_EQ(band.y, dialog->GetClipY()) << "line " << i;
        EXPECT_FLOAT_EQ(band.height, dialog->GetClipHeight()) << "line " << i;
    }
}

TEST_F(CreditsDialog, ClosesItselfAfterTheScrollOrOnAPressAfterTenSeconds)
{
    SetFadeTime(100);
    SmartPtr<DialogCredits> early = Open();
    ASSERT_TRUE(early);
    scene->AddAndActivate(early.Get(), scene);
    EXPECT_TRUE(early->IsClickable()) << "no fade-in";
    const Qor2::MouseMessageData press(0, 400.0f, 300.0f, false);
    // 400 frames are 8 s. The press is taken but must not start a fade; with the 5 and 105 frames
    // that follow, the second press comes at 10.2 s.
    Frames(400);
    EXPECT_TRUE(early->OnMouseDown(&press)) << "presses are always taken";
    Frames(5);
    EXPECT_FALSE(early->IsFadingOut()) << "not before ten seconds";
    Frames(105);
    EXPECT_TRUE(early->OnMouseDown(&press));
    // 200 ms, enough for the fade-out of 100 ms set above.
    Frames(10);
    EXPECT_EQ(early->GetParent(), nullptr) << "closed after ten seconds";

    SmartPtr<DialogCredits> scheduled = Open();
    ASSERT_TRUE(scheduled);
    scene->AddAndActivate(scheduled.Get(), scene);
    const CreditColumn::Lines lines = CreditColumn::FindLines(*scheduled->GetComponents());
    // Holds the label itself, so that its parent can still be asked for after the dialog has
    // dropped the line.
    SmartPtr<Qor2::Label> first(lines[0]);
    // The sample scrolls for 16 s after a delay of 0.8 s, then waits 0.8 s.
    Frames(850);
    // 850 frames are 17 s: the scroll ended at 16.8 s, but the closing wait runs until 17.6 s. The
    // last 50 frames reach 18 s, past the wait and the fade of 100 ms.
    EXPECT_EQ(first->GetParent(), nullptr) << "each line goes once it has scrolled through";
    EXPECT_FALSE(scheduled->IsFadingOut());
    Frames(50);
    EXPECT_EQ(scheduled->GetParent(), nullptr);
}

} // namespace
