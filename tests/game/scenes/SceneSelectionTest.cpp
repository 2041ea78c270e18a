/*
 * Checks the main menu: where Play leads, whose name it shows, how the quit question suspends it
 * and gives it back, and how the room looks with and without its arrival. The fixture builds the
 * menu, the scenes it can lead to and one player, and publishes the menu through g_SceneSelection.
 * Tests enter the menu through a real scene switch and then advance it by frames. The room intro
 * flag, set just before the switch, chooses between a room that stands at once and one that zooms
 * in while the menu ignores clicks.
 */
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/RowNames.h"

#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/resources/ResourceSection.h"
#include "game/scenes/SceneSelection.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DialogYesNo.h"
#include "game/shell/GameScenes.h"
#include "game/scenes/QuitQuestion.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

// The sample main menu with the scenes it leads to, and a player.
class MainMenu : public GameDialogTesting::GameDialogFixture {
protected:
    void SetUp() override
    {
        GameDialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The player has to be added before it can be made current, and the tests read it back
        // through GetCurrentPlayer.
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        Qor2::SceneManager& scenes = *game->GetSceneManager();
        menu = dynamic_cast<SceneSelection*>(scenes.CreateScene("SCENE_SELECTION", std::string()));
        ASSERT_TRUE(menu);
        g_SceneSelection = menu;
        // These targets must exist before a test runs: Play looks for two of them, and entering
        // the menu removes SCENE_LOAD.
        for (const char* key : { "SCENE_INTERSTITIAL", "SCENE_SNOWFLAKE", "SCENE_LOAD" })
            ASSERT_TRUE(scenes.CreateScene(key, std::string())) << key;
    }

    void TearDown() override
    {
        // Both pointers are dropped before the base class destroys the scene they refer to.
        menu = nullptr;
        g_SceneSelection = nullptr;
        GameDialogFixture::TearDown();
    }

    // Sets the flag first, because the menu reads and clears it while it is being entered. The
    // frame makes the queued menu current.
    void Enter(bool roomIntro)
    {
        menu->SetPlayRoomIntro(roomIntro);
        game->GetSceneManager()->SetNextScene(menu);
        Frame();
        ASSERT_EQ(game->GetSceneManager()->GetCurrentScene(), menu);
    }

    Qor2::Sprite* Part(const char* name) const { return dynamic_cast<Qor2::Sprite*>(menu->FindChild(name, true)); }

    // "(none)" stands for a missing label, so a test that expects an empty text cannot pass just
    // because the label was not found.
    std::string PlayerText() const
    {
        const auto* label = dynamic_cast<Qor2::Label*>(Part("LABEL_PLAYER"));
        return label ? label->GetText().GetString() : "(none)";
    }

    SceneSelection* menu = nullptr;
};

// The last field tells whether Play must also have loaded the "scenegame" section, which is
// expected only on the way to the cut-scene.
struct PlayCase {
    const char* name;
    bool seenIntro;
    const char* next;
    bool loadsGameSection;
};

const PlayCase kPlayCases[] = {
    { "intro seen: the map", true, "SCENE_INTERSTITIAL", false },
    { "intro not seen: the cut-scene", false, "SCENE_SNOWFLAKE", true },
};

class MainMenuPlay : public MainMenu, public ::testing::WithParamInterface<PlayCase> { };

TEST_P(MainMenuPlay, PlayLeadsWhereTheIntroFlagSays)
{
    GetCurrentPlayer()->SetSeenIntro(GetParam().seenIntro);
    Enter(false);
    ClickOn(*Part("BUTTON_OK"));
    // Two frames give the click time to act and the queued scene time to become current.
    Frame();
    Frame();
    const boost::shared_ptr<Qor2::SceneManager> scenes = game->GetSceneManager();
    EXPECT_EQ(scenes->GetCurrentScene(), scenes->FindScene(GetParam().next));
    // Any loading that Play started must finish first. Otherwise the result would depend on
    // timing, and a wrongly started load could still read as not loaded.
    game->GetResourceManager()->WaitForLoading();
    const boost::shared_ptr<Qor2::ResourceSection> section = game->GetResourceManager()->GetSection("scenegame");
    ASSERT_TRUE(section);
    EXPECT_EQ(section->IsLoaded(), GetParam().loadsGameSection);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, MainMenuPlay, ::testing::ValuesIn(kPlayCases), TestSupport::RowsNamedBy(&PlayCase::name));

TEST_F(MainMenu, ShowsThePlayerAndDropsTheLoadingScene)
{
    Enter(false);
    EXPECT_EQ(PlayerText(), "Welcome, Tester!");
    EXPECT_EQ(game->GetSceneManager()->FindScene("SCENE_LOAD"), nullptr) << "used once per run";
    GetCurrentPlayer()->SetName("Norla");
    SceneSelection::RefreshPlayerName();
    EXPECT_EQ(PlayerText(), "Welcome, Norla!");
}

TEST_F(MainMenu, WithoutPlayersTheNameKeepsItsText)
{
    game->GetPlayerManager()->DeletePlayer("Tester");
    Enter(false);
    EXPECT_EQ(PlayerText(), "");
}

TEST_F(MainMenu, NoToTheQuitQuestionGivesTheMenuBack)
{
    Enter(false);
    // The request is answered with true and opens the question instead of ending the game, which
    // is why the game must still be running after No.
    EXPECT_TRUE(menu->OnCloseRequest());
    auto* question = dynamic_cast<DialogYesNo*>(menu->FindDialog(kQuitQuestionName));
    ASSERT_TRUE(question && question->GetNoButton());
    EXPECT_TRUE(menu->IsSuspended());
    // The question gets frames to appear before the click and, after it, frames to close and
    // release the menu.
    Frames(20);
    ClickOn(*question->GetNoButton());
    Frames(20);
    EXPECT_EQ(menu->FindDialog(kQuitQuestionName), nullptr);
    EXPECT_FALSE(menu->IsSuspended());
    EXPECT_TRUE(menu->IsClickable());
    EXPECT_TRUE(game->IsRunning());
}

TEST_F(MainMenu, EnteredFromTheGameTheRoomStandsAtOnce)
{
    Enter(false);
    Qor2::Sprite* base = Part("BASE");
    ASSERT_TRUE(base);
    // This scale and the y of -66 are the resting pose, the same values the zoom must end on in
    // the next test.
    EXPECT_FLOAT_EQ(base->GetScaleX(), 0.33334f);
    EXPECT_FLOAT_EQ(base->GetY(), -66.0f);
    EXPECT_TRUE(menu->IsClickable());
    EXPECT_FLOAT_EQ(Part("GUIBAR")->GetAlpha(), 1.0f);
}

TEST_F(MainMenu, HandedOverFromLoadingTheRoomArrivesBeforeTheMenuListens)
{
    // Back on the menu from the game first, then handed over by the loading scene.
    Enter(false);
    // Read while the room is at rest, as the reference for both the 600 units of offset at the
    // start and the final position.
    const float chairX = Part("CHAIR")->GetX();
    game->GetSceneManager()->SetNextScene(scene);
    Frame();
    Enter(true);
    Qor2::Sprite* base = Part("BASE");
    EXPECT_FALSE(menu->IsClickable());
    EXPECT_FALSE(menu->GetPlayRoomIntro()) << "once";
    EXPECT_FLOAT_EQ(Part("CHAIR")->GetX(), chairX - 600.0f);
    EXPECT_FLOAT_EQ(Part("GUIBAR")->GetAlpha(), 0.0f);
    // The fire burns in the room picture's fireplace all through the zoom.
    const auto flameInRoom = [this] {
        // Goes from the flame to the screen and back into the picture's own coordinates. The zoom
        // and shift common to both cancel out, so the result changes only if the flame drifts
        // against the picture.
        const Qor2::Point_t<float> onScreen = Part("FIREPLACE_FLAME")->LocalToScreen(0.0f, 0.0f);
        return Part("ROOM_PICTURE")->ScreenToLocal(onScreen.x, onScreen.y);
    };
    const Qor2::Point_t<float> flameAtStart = flameInRoom();
    Frames(250);
    EXPECT_LT(base->GetScaleX(), 1.0f) << "the zoom is mostly done early";
    EXPECT_NEAR(flameInRoom().x, flameAtStart.x, 0.5f);
    EXPECT_NEAR(flameInRoom().y, flameAtStart.y, 0.5f);
    EXPECT_FALSE(menu->IsClickable());
    // After 250 + 120 = 370 frames the menu must still refuse clicks; by 410 it must accept them.
    Frames(120);
    EXPECT_FALSE(menu->IsClickable()) << "the bar still fades in";
    Frames(40);
    EXPECT_TRUE(menu->IsClickable());
    EXPECT_FLOAT_EQ(base->GetScaleX(), 0.33334f);
    EXPECT_FLOAT_EQ(base->GetX(), 0.0f);
    EXPECT_FLOAT_EQ(base->GetY(), -66.0f);
    EXPECT_FLOAT_EQ(Part("CHAIR")->GetX(), chairX);
    EXPECT_FLOAT_EQ(Part("BEAGLE")->GetAlpha(), 0.0f) << "the still dog gave way to the animated one";
    EXPECT_FLOAT_EQ(Part("BEAGLE_ANIMATION")->GetAlpha(), 1.0f);
}

TEST_F(MainMenu, ADisabledPlayButtonEndsItsPulse)
{
    Enter(false);
    auto* play = dynamic_cast<Qor2::Button*>(Part("BUTTON_OK"));
    ASSERT_TRUE(play);
    EXPECT_FALSE(play->GetModifiers().empty()) << "pulsing";
    // Disabling need not stop the pulse at once, so the modifier list is checked only after it has
    // had frames to run out.
    play->SetEnabled(false);
    Frames(250);
    EXPECT_TRUE(play->GetModifiers().empty());
}

} // namespace
