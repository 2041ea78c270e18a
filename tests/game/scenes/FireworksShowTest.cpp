/*
 * Drives a fireworks show through its fade in, its rockets and its fade out, and checks which
 * sub-rockets fly and when the end is reported. The fixture puts the rocket table among the game's
 * basic properties before it makes the show; a test then stores the order, awards trophies, starts
 * the show and advances it frame by frame. An item of the order flies when it names a trophy that
 * the current player was awarded. The recording handler ends the waiting loop, and the results are
 * read from the show's effect and flash containers, which are keyed by names such as ROCKET_1_2.
 */
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/RowNames.h"

#include "engine/core/PropertyStore.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/Label.h"
#include "engine/media/ParticleEffect.h"
#include "game/scenes/FireworksShow.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/Trophy.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/Credits.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rockets 1 and 3 of two sub-rockets each: a launch every 300 ms, flights of
// 200 ms, bursts of 100 ms; rocket 3's second sub-rocket flies through two
// control points and does not burst. The show fades in and out in 100 ms.
const char* const kRockets = R"(<root>
    <Integer id="FIREWORKS_FADEIN_TIME" value="100"/>
    <Integer id="FIREWORKS_FADEOUT_TIME" value="100"/>
    <Node id="ROCKETS">
        <Integer id="ROCKET_1_NR_OF_SUB_ROCKETS" value="2"/>
        <Integer id="ROCKET_3_NR_OF_SUB_ROCKETS" value="2"/>
        <Integer id="ROCKET_2_NR_OF_SUB_ROCKETS" value="1"/>
        <Float id="ROCKET_1_1_LAUNCH_X" value="100"/><Float id="ROCKET_1_1_LAUNCH_Y" value="600"/>
        <Float id="ROCKET_1_1_EXPLOSION_X" value="150"/><Float id="ROCKET_1_1_EXPLOSION_Y" value="200"/>
        <Integer id="ROCKET_1_1_TIME_BEFORE_EXPLOSION" value="200"/><Integer id="ROCKET_1_1_TIME_BEFORE_LAUNCH" value="300"/>
        <Integer id="ROCKET_1_1_BLINK_COLOR" value="#FF8040"/><Float id="ROCKET_1_1_BLINK_START_OPACITY" value="0.5"/>
        <Integer id="ROCKET_1_1_DURATION_EXPLOSION" value="100"/>
        <Float id="ROCKET_1_2_LAUNCH_X" value="300"/><Float id="ROCKET_1_2_LAUNCH_Y" value="600"/>
        <Float id="ROCKET_1_2_EXPLOSION_X" value="350"/><Float id="ROCKET_1_2_EXPLOSION_Y" value="200"/>
        <Integer id="ROCKET_1_2_TIME_BEFORE_EXPLOSION" value="200"/><Integer id="ROCKET_1_2_TIME_BEFORE_LAUNCH" value="300"/>
        <Integer id="ROCKET_1_2_DURATION_EXPLOSION" value="100"/>
        <Float id="ROCKET_3_1_LAUNCH_X" value="500"/><Float id="ROCKET_3_1_LAUNCH_Y" value="600"/>
        <Float id="ROCKET_3_1_EXPLOSION_X" value="550"/><Float id="ROCKET_3_1_EXPLOSION_Y" value="200"/>
        <Integer id="ROCKET_3_1_TIME_BEFORE_EXPLOSION" value="200"/><Integer id="ROCKET_3_1_TIME_BEFORE_LAUNCH" value="300"/>
        <Integer id="ROCKET_3_1_DURATION_EXPLOSION" value="100"/>
        <Float id="ROCKET_3_2_LAUNCH_X" value="700"/><Float id="ROCKET_3_2_LAUNCH_Y" value="600"/>
        <Float id="ROCKET_3_2_EXPLOSION_X" value="650"/><Float id="ROCKET_3_2_EXPLOSION_Y" value="200"/>
        <Integer id="ROCKET_3_2_NR_INBETWEENS" value="2"/>
        <String id="ROCKET_3_2_P1_X">690</String><String id="ROCKET_3_2_P1_Y">400</String>
        <String id="ROCKET_3_2_P2_X">660</String><String id="ROCKET_3_2_P2_Y">not a number</String>
        <Integer id="ROCKET_3_2_TIME_BEFORE_EXPLOSION" value="200"/><Integer id="ROCKET_3_2_TIME_BEFORE_LAUNCH" value="300"/>
        <Boolean id="ROCKET_3_2_HASEXPLOSION" value="false"/>
    </Node>
</root>)";

// Stands in for the code that waits for the show's end. Record is static because the show takes a
// target and a plain function, so the object comes back as an untyped pointer and has to be the
// address of a Handler.
struct Handler {
    int calls = 0;
    // Kept untyped, so a comparison has to use the same base part of the sender that was passed
    // in.
    void* sender = nullptr;
    static int32_t Record(void* target, void* sender)
    {
        auto* self = static_cast<Handler*>(target);
        ++self->calls;
        self->sender = sender;
        return 0;
    }
};

class FireworksFixture : public GameDialogTesting::GameDialogWithSoundFixture {
protected:
    // The player has to be current before a test can award trophies, and the rocket table has to
    // be stored before the show is started.
    void SetUp() override
    {
        // A fatal assertion in the base leaves only the base's function, so the failure is asked
        // for before the game is used.
        GameDialogWithSoundFixture::SetUp();
        if (HasFatalFailure())
            return;
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        Qor2::PropertyStore store;
        ASSERT_TRUE(store.ParseText(kRockets));
        for (const auto& child : store.GetChildren())
            game->GetBasicProperties()->Store(child);
        // Made last, when the player and the rocket properties are in place.
        show = new FireworksShow(scene);
        // The handler is a member of the fixture, which outlives TearDown, so its address stays
        // valid for as long as the show is held.
        show->SetMethod(&handler, &Handler::Record);
    }

    // The dialog commands alone do not cover the particle manager, which the trails and bursts of
    // the rockets need.
    std::set<std::string> Commands() const override
    {
        std::set<std::string> commands = GameDialogTesting::DialogCommands();
        commands.insert("particlemanager");
        return commands;
    }

    // Lets go of the show while the game still exists; the base takes the game down afterwards.
    void TearDown() override
    {
        show = nullptr;
        GameDialogWithSoundFixture::TearDown();
    }

    // Stores the list of trophy numbers under ROCKET_ORDER; call it before Start. The items are
    // text, so that a test can also store an Integer that is no number, such as "text".
    void SetOrder(const std::vector<std::string>& items)
    {
        auto order = boost::make_shared<Qor2::PropertyVector>("ROCKET_ORDER");
        for (const std::string& item : items)
            order->AddValue(new Qor2::PropertyValue(std::string(), "Integer", item));
        game->GetBasicProperties()->Store(order);
    }

    // The name has to be one that the trophy manager finds, since the result is used at once. In
    // these tests FOUNDLARKSPIREOBJECTS goes with item 1, GRILLPRODUCTSMADE with item 2 and
    // ALLDAYSEXPERT with item 3.
    static void Award(const char* name) { GetCurrentPlayer()->GetTrophyManager()->FindTrophy(name)->SetAwarded(true); }

    // The sub-rockets launched so far, by key.
    std::vector<std::string> Launched() const
    {
        // A sub-rocket that flew twice appears once, because its second trail takes the place of
        // the first under the same key.
        std::vector<std::string> keys;
        for (const auto& trail : show->GetTrailEffects())
            keys.push_back(trail.first);
        return keys;
    }

    // Runs frames of 20 ms until the handler ran or the time is up.
    void RunUntilHandled(int32_t limitMs)
    {
        // The handler is looked at before a frame runs, so nothing moves once it was called. A
        // limit of 5000 ms allows 250 frames.
        for (int32_t t = 0; t < limitMs && handler.calls == 0; t += 20)
            Frame(20);
    }

    Qor2::SmartPtr<FireworksShow> show;
    Handler handler;
};

using Fireworks = FireworksFixture;

// Both rockets still fly to their end after the early stop, and the handler is called once, not a
// second time for the stop.
TEST_F(Fireworks, AStopDuringTheFadeInChangesNothing)
{
    SetOrder({ "1", "3" });
    Award("FOUNDLARKSPIREOBJECTS");
    Award("ALLDAYSEXPERT");
    show->Start(false);
    // Two frames are 40 ms, well inside the fade in of 100 ms.
    Frames(2);
    show->Stop();
    EXPECT_FALSE(show->IsStopRequested());
    RunUntilHandled(5000);
    EXPECT_EQ(Launched(), (std::vector<std::string> { "ROCKET_1_1", "ROCKET_1_2", "ROCKET_3_1", "ROCKET_3_2" }));
    EXPECT_EQ(handler.calls, 1);
    // The sender was recorded as an untyped pointer to the node part of the show, whose address
    // may differ from that of the show itself.
    EXPECT_EQ(handler.sender, static_cast<Qor2::GameNode*>(show.Get()));

    // The background has faded out by the time the handler runs; a small bound is used instead of
    // an exact zero.
    EXPECT_LT(show->GetBackground()->GetAlpha(), 0.01f);
}

// A stop between the two launches of rocket 1: its second sub-rocket still
// flies and bursts, rocket 3 never starts, and the show fades out.
TEST_F(Fireworks, AStopDuringARocketLetsItFinishAndStartsNoOther)
{
    SetOrder({ "1", "3" });
    Award("FOUNDLARKSPIREOBJECTS");
    Award("ALLDAYSEXPERT");
    show->Start(false);
    // Ten frames are 200 ms: the fade in of 100 ms is over and the first sub-rocket flies, while
    // the second is due 300 ms after it.
    Frames(10);
    ASSERT_EQ(Launched(), std::vector<std::string> { "ROCKET_1_1" });
    show->Stop();
    EXPECT_TRUE(show->IsStopRequested());
    RunUntilHandled(5000);
    EXPECT_EQ(Launched(), (std::vector<std::string> { "ROCKET_1_1", "ROCKET_1_2" }));
    EXPECT_EQ(show->GetExplosionEffects().count("ROCKET_1_2"), 1u) << "the second sub-rocket burst";
    EXPECT_EQ(handler.calls, 1);
}

// One way to end up with no rocket to launch.
struct EmptyCase {
    const char* name;
    std::vector<std::string> order;
    // Whether trophy 1 is awarded before the start. It is true where the order is to blame, so
    // that a missing award cannot explain the result.
    bool awardFirst;
};

// The second row has good items and no award; the other two have the award and no usable item.
const EmptyCase kEmptyCases[] = {
    { "an empty order", {}, true },
    { "no awarded trophy", { "1", "3" }, false },
    { "only items that name no trophy", { "0", "19", "-4", "text" }, true },
};

// The fixture is already a test class, so it takes the parameter through the interface and not
// through a second test base.
class FireworksWithoutRockets : public FireworksFixture, public ::testing::WithParamInterface<EmptyCase> { };

// A show without rockets still fades in and still reports its end, so whoever waits for the
// handler is not left hanging.
TEST_P(FireworksWithoutRockets, FadeInAndFinish)
{
    SetOrder(GetParam().order);
    if (GetParam().awardFirst)
        Award("FOUNDLARKSPIREOBJECTS");
    show->Start(false);
    // Four frames are 80 ms of the 100 ms fade in.
    Frames(4);
    EXPECT_EQ(handler.calls, 0) << "still fading in";
    RunUntilHandled(1000);
    EXPECT_EQ(handler.calls, 1);
    EXPECT_TRUE(Launched().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, FireworksWithoutRockets, ::testing::ValuesIn(kEmptyCases), TestSupport::RowsNamedBy(&EmptyCase::name));

TEST_F(Fireworks, ATrophyListedTwiceFliesTwice)
{
    SetOrder({ "1", "1" });
    Award("FOUNDLARKSPIREOBJECTS");
    show->Start(false);
    Frames(10);
    // Kept for comparison after the second flight and not used to reach the effect, which the show
    // may have dropped by then.
    const Qor2::ParticleEffect* first = show->GetTrailEffects().at("ROCKET_1_1").Get();
    EXPECT_EQ(show->GetTitle()->GetText().GetString(), "Every hidden friend found");
    RunUntilHandled(5000);
    // The same key now holds another effect, which shows that the second listing launched again.
    EXPECT_NE(show->GetTrailEffects().at("ROCKET_1_1").Get(), first);
    EXPECT_EQ(handler.calls, 1);
}

// Rocket 2 has a sub-rocket count but none of its keys: it is skipped with a
// log line, and rocket 3 follows. Rocket 3's second sub-rocket bursts not.
TEST_F(Fireworks, MissingKeysSkipASubRocketAndNoBurstLeavesNoFlash)
{
    SetOrder({ "2", "3" });
    Award("GRILLPRODUCTSMADE");
    Award("ALLDAYSEXPERT");
    show->Start(false);
    // Rocket 2 is awarded and listed, so its missing keys are the one reason why it does not fly.
    RunUntilHandled(5000);
    EXPECT_EQ(Launched(), (std::vector<std::string> { "ROCKET_3_1", "ROCKET_3_2" }));
    EXPECT_TRUE(LogContains("ROCKET_2_1"));
    // Rocket 3's first sub-rocket bursts and leaves a flash, which proves that the zero counts
    // below come from the setting HASEXPLOSION and not from a show that ended early.
    EXPECT_EQ(show->GetFlashSprites().count("ROCKET_3_1"), 1u);
    EXPECT_EQ(show->GetFlashSprites().count("ROCKET_3_2"), 0u);
    EXPECT_EQ(show->GetExplosionEffects().count("ROCKET_3_2"), 0u);
    EXPECT_EQ(handler.calls, 1);
}

// Both numbers have to come back from one tag unchanged. The rows use the ends 0 and 255, and 17
// with 1, which would show the two parts being swapped.
TEST_F(Fireworks, TagsCarryTheTrophyAndTheSubRocket)
{
    for (const auto& [trophy, subRocket] : std::vector<std::pair<int, int>> { { 0, 0 }, { 17, 1 }, { 255, 255 } }) {
        const int32_t tag = FireworksShow::MakeTag(trophy, subRocket);
        EXPECT_EQ(FireworksShow::TagTrophy(tag), trophy);
        EXPECT_EQ(FireworksShow::TagSubRocket(tag), subRocket);
    }
}

// With credits the show hides its background when the rockets are done and
// starts the credits beneath it; only their end runs the handler.
TEST_F(Fireworks, WithCreditsTheHandlerRunsWhenTheCreditsEnd)
{
    SetOrder({ "1" });
    Award("FOUNDLARKSPIREOBJECTS");
    show->Start(true);
    // Taken now because the show gives up its own pointer when it starts the credits, while the
    // test needs their times later.
    auto* credits = dynamic_cast<Credits*>(show->GetCredits());
    ASSERT_TRUE(credits);
    EXPECT_EQ(credits->GetNextSibling(), show->GetBackground()) << "drawn beneath the background";
    // Sixty frames are 1200 ms, enough for the fade in, the two sub-rockets of rocket 1 and the
    // fade out.
    Frames(60);
    EXPECT_EQ(show->GetCredits(), nullptr) << "the credits run on their own";
    EXPECT_LT(show->GetBackground()->GetAlpha(), 0.01f);
    EXPECT_EQ(handler.calls, 0);
    // The limit follows the credits' own times, so longer sample credits do not break the test;
    // 2000 ms are added as slack.
    const int32_t creditsMs = credits->GetDelay() + credits->GetScrollDuration() + Credits::kFadeOutMs;
    RunUntilHandled(creditsMs + 2000);
    EXPECT_EQ(handler.calls, 1);
    // The credits, not the show, are the sender now.
    EXPECT_EQ(handler.sender, static_cast<Qor2::GameNode*>(credits));
}

} // namespace
