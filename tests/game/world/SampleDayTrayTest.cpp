// The sample day's kitchen as a player works it: products ordered on the
// tray, made, carried; ingredients gathered in a balloon and merged.
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/game/PlayingDay.h"

#include "engine/core/PlayerManager.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/script/ScriptManager.h"
#include "game/service/Bubble.h"
#include "game/service/Norla.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/world/Grid.h"
#include "game/world/Level.h"
#include "game/service/ObjectManager.h"

#include <functional>

namespace {

// Plays the opening sample day frame by frame and checks how a clicked product turns into a
// carried tray item. Setup enters the career scene, lifts the level's suspension and puts the
// heroine at the counter, so orders can be worked at once. The test then clicks products, lets
// frames run until a tray item reaches the awaited state, and reads the tray, the heroine and the
// level's balloon. Tray, people and grid are reached through globals, so teardown releases the
// day's singletons last, after the dialog fixture.
class SampleDayTray : public GameDialogTesting::GameDialogFixture {
protected:
    void SetUp() override
    {
        GameDialogFixture::SetUp();
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        // The playing scene opens the sample day as a player's first day.
        career = day.EnterScene(game->GetSceneManager(), [this] { Frame(); });
        level = career->GetLevel();
        ASSERT_NE(level, nullptr);
        level->SetLevelSuspended(false);
        heroine = dynamic_cast<Norla*>(g_PeopleManager->GetNorla());
        ASSERT_NE(heroine, nullptr);
        heroine->SetPosition(g_Grid->GetCounterNode());
    }

    void TearDown() override
    {
        career = nullptr;
        GameDialogFixture::TearDown();
        TestSupport::ReleaseDaySingletons();
    }

    // Frames until the condition holds, at most ten seconds of them.
    bool RunUntil(const std::function<bool()>& condition)
    {
        // The loop makes at most 10000 / 20 = 500 calls of Frame. The condition is asked before
        // each one, so a state already reached costs no frame, and the check after the loop still
        // sees what the last frame did.
        for (int32_t elapsed = 0; elapsed < 10000; elapsed += 20) {
            if (condition())
                return true;
            Frame();
        }
        return condition();
    }

    static const TrayItem* FirstItem()
    {
        // Read anew on each call, so callers keep no pointer across frames; an empty tray gives
        // null.
        return g_WorkerTray->GetItems().empty() ? nullptr : &g_WorkerTray->GetItems().front();
    }

    TestSupport::PlayingDay day;
    SceneGameCareer* career = nullptr;
    Level* level = nullptr;
    Norla* heroine = nullptr;
};

TEST_F(SampleDayTray, ACoffeeIsOrderedMadeAndCarriedAndASandwichMergesInItsBalloon)
{
    Product* coffee = g_ObjectManager->FindProduct("COFFEE");
    ASSERT_NE(coffee, nullptr);
    coffee->HighlightClicked();
    ASSERT_NE(FirstItem(), nullptr);
    EXPECT_EQ(FirstItem()->GetName(), "COFFEE");
    EXPECT_EQ(FirstItem()->queuedstate, QUEUED_STATE_QUEUED);
    const float before = FirstItem()->icon->GetAlpha();
    Frames(10);
    EXPECT_NE(FirstItem()->icon->GetAlpha(), before) << "an ordered product blinks";
    EXPECT_FALSE(heroine->IsCarryingPlate());

    ASSERT_TRUE(RunUntil([] { return FirstItem()->animating; })) << "the coffee flies to the tray once made";
    ASSERT_TRUE(RunUntil([] { return FirstItem()->queuedstate == QUEUED_STATE_NOT_QUEUED; }));
    Frame();
    EXPECT_TRUE(heroine->IsCarryingPlate());

    g_ObjectManager->FindProduct("BREAD")->HighlightClicked();
    g_ObjectManager->FindProduct("CHEESE")->HighlightClicked();
    // Three clicks but two items: the coffee stays in front, while bread and cheese share the one
    // at the back.
    ASSERT_EQ(g_WorkerTray->GetItems().size(), 2u);
    // This reference is used across many frames below, so it counts on the item staying where it
    // is in the container.
    const TrayItem& sandwich = g_WorkerTray->GetItems().back();
    EXPECT_EQ(sandwich.GetName(), "BREAD_CHEESE");
    ASSERT_TRUE(RunUntil([this] { return level->GetBubble() != nullptr; })) << "the bread opens a balloon";
    // The tray item already bears the merged name, but the balloon holds just what has been
    // gathered so far.
    EXPECT_EQ(level->GetBubble()->GetNames(), (std::vector<std::string> { "BREAD" }));
    ASSERT_TRUE(RunUntil([&sandwich] { return sandwich.queuedstate == QUEUED_STATE_NOT_QUEUED; }))
        << "the merged sandwich is carried";
    EXPECT_EQ(level->GetBubble(), nullptr);
    EXPECT_TRUE(g_WorkerTray->HasProduct("BREAD_CHEESE"));
}

} // namespace
