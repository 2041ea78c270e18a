/*
 * Drives the settings screen with mouse messages and stepped frames and checks what reaches the
 * sound manager, the settings record, the saved store, the window and the player. A test first
 * puts the window, record, scene or player in the wanted state and then calls Open, since the
 * screen takes its starting values from them. Drag and ClickOn work the controls, and OK or Cancel
 * decides what is kept. In a career-day scene a question comes between OK and a new difficulty.
 */
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/core/Registry.h"
#include "engine/app/SettingsManager.h"
#include "engine/graphics/GameWindow.h"
#include "engine/graphics/Polygon.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Switch.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/Credits.h"
#include "game/shell/DSound.h"
#include "game/scenes/DialogSettings.h"
#include "game/shell/DialogYesNo.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

using Qor2::SmartPtr;

// The game with its settings and sound managers over a sound device the
// test mixes itself, a fresh settings store, and a current player.
class SettingsScreen : public GameDialogTesting::GameDialogWithManagersFixture {
protected:
    void BeforeStart() override
    {
        // The folder goes before the base fixture starts the game, so values saved by an earlier
        // test cannot be read. The tests count on the volumes an empty store gives, 0.5 for
        // effects and 0.2 for music.
        std::filesystem::remove_all(TestSupport::TestRoot() + "/XDG_CONFIG_HOME");
        GameDialogWithManagersFixture::BeforeStart();
    }

    void SetUp() override
    {
        GameDialogWithManagersFixture::SetUp();
        player = boost::make_shared<BrunchleyPlayer>("Norla");
        game->GetPlayerManager()->AddPlayer(player);
        // A frame is 20 ms here, so the Frames(8) used after opening or closing give 160 ms,
        // enough to outlast a fade of 100 ms.
        SetFadeTime(100);
    }

    void TearDown() override
    {
        player.reset();
        GameDialogWithManagersFixture::TearDown();
    }

    // Builds the screen from its definition, hands it to the scene and waits until it has faded
    // in. On failure it records the error and returns null, so callers assert the result. They
    // hold it in a SmartPtr to look at it after it has closed.
    DialogSettings* Open()
    {
        auto* dialog = OpenGameDialog<DialogSettings>(scene, DialogSettings::kDefinition, std::string(), false);
        EXPECT_TRUE(dialog);
        if (dialog) {
            scene->AddAndActivate(dialog, scene);
            Frames(8);
        }
        return dialog;
    }

    // A missing node and a node of another type both end as null, with a failure naming the
    // component. That failure does not stop the test, so the caller still gets the null.
    template <class T> static T* Component(const Qor2::GameNode& dialog, const char* name)
    {
        T* found = dynamic_cast<T*>(dialog.FindChild(name, true));
        EXPECT_TRUE(found) << name;
        return found;
    }

    void Send(int32_t id, const Qor2::Point_t<float>& at)
    {
        game->GetMessageSender()->Send(
            Qor2::Message(id, boost::make_shared<Qor2::MouseMessageData>(0, at.x, at.y, false)));
    }

    // Where the slider's knob stands for the value (0 to 1).
    static Qor2::Point_t<float> TrackPoint(const Qor2::Slider& slider, float value)
    {
        const Qor2::Point_t<float>& low = slider.GetMinPos();
        const Qor2::Point_t<float>& high = slider.GetMaxPos();
        // Only x changes along the track: with ends at 10 and 210, the value 0.25 gives 10 + 200 *
        // 0.25 = 60.
        return slider.LocalToScreen(low.x + (high.x - low.x) * value, low.y);
    }

    // Takes the knob by its middle, moves it to the value in steps of one
    // frame each, and lets go.
    void Drag(Qor2::Slider& slider, float value, int steps = 1)
    {
        const Qor2::Point_t<float> from = Middle(*slider.GetKnob());
        const Qor2::Point_t<float> holder = slider.GetKnobHolder()->GetScreenPosition();
        Qor2::Point_t<float> to = TrackPoint(slider, value);
        // The track point is meant for the knob holder, but the mouse holds the knob by its
        // middle, so the target shifts by the distance between them. With the holder at 100, the
        // middle at 112 and a track point of 300, the mouse goes to 312.
        to.x += from.x - holder.x;
        to.y += from.y - holder.y;
        Send(Qor2::MSG_LBUTTON_DOWN, from);
        Frame();
        // The last step has t = 1 and ends on the target. One step jumps there at once, while 50
        // steps take 50 frames, or one second. A count below 1 would send no move at all.
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Send(Qor2::MSG_MOUSE_MOVE, { from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t });
            Frame();
        }
        Send(Qor2::MSG_LBUTTON_UP, to);
        Frame();
    }

    // Clicks a component by its name. This overload hides the base fixture's ClickOn, which is why
    // that one is called with its class name here and in the tests below.
    void ClickOn(const Qor2::GameNode& dialog, const char* name)
    {
        if (auto* sprite = Component<Qor2::Sprite>(dialog, name))
            GameDialogFixture::ClickOn(*sprite);
        Frame();
    }

    Qor2::GameSettings& Stored() { return *GetGameSettings(); }

    // A new player has hints on and difficulty 1, which several tests take as their starting
    // point.
    boost::shared_ptr<BrunchleyPlayer> player;
};

TEST_F(SettingsScreen, OpensWithTheStoredVolumesTheWindowModeAndThePlayersChoices)
{
    game->GetGameWindow()->SetFullscreen(true);
    player->m_ShowHints = false;
    player->m_Difficulty = 2;
    Stored().SetSoundVolume(0.7f);
    SmartPtr<DialogSettings> dialog = Open();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsFullscreen()) << "the window's mode, not the record's";
    EXPECT_FALSE(dialog->GetUseHints()) << "the player's";
    EXPECT_FLOAT_EQ(dialog->GetSoundVolume(), 0.7f);
    EXPECT_FLOAT_EQ(dialog->GetMusicVolume(), 0.2f);
    // The switch group is indexed by difficulty: 0 is easy, 1 normal and 2 hard.
    EXPECT_TRUE(dialog->GetDifficultySwitches().Get(2)->IsChecked());
    EXPECT_FALSE(dialog->GetDifficultySwitches().Get(1)->IsChecked());
}

TEST_F(SettingsScreen, CancelPutsBackBothVolumesHeardMeanwhile)
{
    SmartPtr<DialogSettings> dialog = Open();
    ASSERT_TRUE(dialog);
    Drag(*Component<Qor2::Slider>(*dialog, "SLIDER_FXVOL"), 1.0f);
    Drag(*Component<Qor2::Slider>(*dialog, "SLIDER_MUSICVOL"), 0.0f);
    // Dragged values come from screen positions, hence the tolerance of 0.01; values put back or
    // never touched are compared without it.
    EXPECT_NEAR(Sound().GetSoundVolume(), 1.0f, 0.01f) << "heard at once";
    EXPECT_NEAR(Sound().GetMusicVolume(), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(Stored().GetSoundVolume(), 0.5f) << "nothing stored yet";

    ClickOn(*dialog, "BUTTON_CANCEL");
    EXPECT_FLOAT_EQ(Sound().GetSoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Sound().GetMusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(Stored().GetMusicVolume(), 0.2f);
    Frames(8);
    EXPECT_EQ(dialog->GetParent(), nullptr) << "closed";
}

TEST_F(SettingsScreen, OkStoresAndSavesTheSettingsAndSwitchesTheWindow)
{
    game->GetGameWindow()->SetFullscreen(false);
    SmartPtr<DialogSettings> dialog = Open();
    ASSERT_TRUE(dialog);
    Drag(*Component<Qor2::Slider>(*dialog, "SLIDER_FXVOL"), 0.25f);
    Drag(*Component<Qor2::Slider>(*dialog, "SLIDER_MUSICVOL"), 0.75f);
    ClickOn(*dialog, "LABEL_FULLSCREEN");
    EXPECT_TRUE(dialog->IsFullscreen()) << "the caption toggles its switch";
    ClickOn(*dialog, "BUTTON_OK");

    // These checks run before the fade-out frames below, so OK has to apply and save everything at
    // the click, not when the screen is gone.
    EXPECT_TRUE(game->GetGameWindow()->IsFullscreen());
    EXPECT_NEAR(Stored().GetSoundVolume(), 0.25f, 0.01f);
    EXPECT_NEAR(Stored().GetMusicVolume(), 0.75f, 0.01f);
    EXPECT_TRUE(Stored().IsFullscreen());
    EXPECT_NEAR(Sound().GetMusicVolume(), 0.75f, 0.01f) << "kept";
    // The store holds them already.
    const auto key = Qor2::Platform::SettingsKey::Open(Qor2::RegistryKeyComponents(Qor2::GetRegistryBasePath()));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->Query("fullscreen")->text, "true");
    // A second manager with a record of its own starts from the same path, so the dragged volumes
    // it shows can only come from the store.
    Qor2::SettingsManager reread(std::make_unique<BrunchleyGameSettings>(), Qor2::GetRegistryBasePath());
    EXPECT_NEAR(reread.GetSettings()->GetSoundVolume(), 0.25f, 0.01f);
    EXPECT_NEAR(reread.GetSettings()->GetMusicVolume(), 0.75f, 0.01f);
    Frames(8);
    EXPECT_EQ(dialog->GetParent(), nullptr) << "closed";
}

// Switching hints off forgets the hints the player dismissed.
TEST_F(SettingsScreen, HintsOffThenOnBringDismissedHintsBack)
{
    player->SetDontShowHint(5);
    ASSERT_FALSE(player->ShouldShowHint(5));
    SmartPtr<DialogSettings> dialog = Open();
    ASSERT_TRUE(dialog && dialog->GetUseHints());
    ClickOn(*dialog, "SWITCH_SHOWHINTS");
    ClickOn(*dialog, "BUTTON_OK");
    EXPECT_FALSE(player->m_ShowHints);
    Frames(8);

    dialog = Open();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->GetUseHints()) << "the player's hints are off";
    ClickOn(*dialog, "LABEL_SHOWHINTS");
    ClickOn(*dialog, "BUTTON_OK");
    EXPECT_TRUE(player->m_ShowHints);
    // Hints were on at the start too, yet hint 5 stayed hidden. It shows now because the dismissal
    // itself was forgotten, not just because the switch is on again.
    EXPECT_TRUE(player->ShouldShowHint(5));
}

// While the effects knob is dragged its sound plays, at most once in 200 ms;
// the music knob plays none.
TEST_F(SettingsScreen, DraggingTheEffectsKnobClicksAtMostEveryFifthOfASecond)
{
    const boost::shared_ptr<DSound> click = FindGameSound(DialogSettings::kSliderSound, "default");
    ASSERT_TRUE(click);
    SmartPtr<DialogSettings> dialog = Open();
    ASSERT_TRUE(dialog);
    auto* fx = Component<Qor2::Slider>(*dialog, "SLIDER_FXVOL");
    auto* music = Component<Qor2::Slider>(*dialog, "SLIDER_MUSICVOL");

    Drag(*music, 1.0f, 50);
    EXPECT_EQ(click->GetChannel(), -1) << "the music slider is silent";

    const Qor2::Point_t<float> from = Middle(*fx->GetKnob());
    Send(Qor2::MSG_LBUTTON_DOWN, from);
    int plays = 0;
    int lastPlay = -1000;
    // A play is recognised by a change of the sound's channel, which is -1 before the first one.
    int32_t channel = click->GetChannel();
    for (int frame = 0; frame < 50; ++frame) {
        Send(Qor2::MSG_MOUSE_MOVE, { from.x + static_cast<float>(frame % 7) * 10.0f, from.y });
        Frame();
        if (click->GetChannel() != channel) {
            // Ten frames make exactly 200 ms and would fail; eleven, or 220 ms, are the least that
            // passes.
            EXPECT_GT((frame - lastPlay) * 20, 200) << "frame " << frame;
            lastPlay = frame;
            channel = click->GetChannel();
            ++plays;
        }
    }
    // Plays at least 11 frames apart fit five times into 50 frames, for example at 0, 11, 22, 33
    // and 44. The lower bound of four allows for a later start or wider gaps.
    EXPECT_GE(plays, 4) << "a second of dragging";
    EXPECT_LE(plays, 5);
    Send(Qor2::MSG_LBUTTON_UP, from);
    // Twenty frames are 400 ms, twice the interval, so a sound that still repeated would show.
    Frames(20);
    EXPECT_EQ(click->GetChannel(), channel) << "nothing once let go";
}

TEST_F(SettingsScreen, EachFillBarEndsAtItsKnob)
{
    SmartPtr<DialogSettings> dialog = Open();
    ASSERT_TRUE(dialog);
    for (const char* name : { "SLIDER_FXVOL", "SLIDER_MUSICVOL" }) {
        auto* slider = Component<Qor2::Slider>(*dialog, name);
        auto* bar = dynamic_cast<Qor2::Sprite*>(slider->GetFirstChild());
        ASSERT_TRUE(bar) << name;
        EXPECT_EQ(bar->GetName(), std::string(name) == "SLIDER_FXVOL" ? "SLIDER_FXFULL" : "SLIDER_MUSICFULL")
            << "the bar is the slider's first child";
        const auto clipWidth = [bar] { return bar->GetClipPolygon()->GetBounds().width; };
        const auto knobFromBar = [bar, slider] { return slider->GetKnob()->GetScreenX() - bar->GetScreenX(); };
        EXPECT_FLOAT_EQ(clipWidth(), knobFromBar()) << name;
        Drag(*slider, 0.6f);
        EXPECT_FLOAT_EQ(clipWidth(), knobFromBar()) << name << " follows the knob";
        EXPECT_GT(clipWidth(), 0.0f);
        // The bar now starts to the right of the knob, so the distance is negative, say 120 - 200
        // = -80, and the clip has to stop at 0 instead of following it.
        bar->SetX(slider->GetWidth());
        Frame();
        EXPECT_FLOAT_EQ(clipWidth(), 0.0f) << name << ": a knob left of the bar leaves it empty";
    }
}

TEST_F(SettingsScreen, TheCreditsShowOverTheScreenWhichListensAgainWhenTheyEnd)
{
    SmartPtr<DialogSettings> dialog = Open();
    ASSERT_TRUE(dialog);
    ClickOn(*dialog, "BUTTON_INFO");
    SmartPtr<Credits> credits = dynamic_cast<Credits*>(dialog->GetNextSibling());
    ASSERT_TRUE(credits) << "drawn right after the screen";
    EXPECT_TRUE(credits->IsVisible());
    EXPECT_TRUE(credits->IsCloseable());
    EXPECT_LT(credits->GetAlpha(), 0.1f) << "fading in";
    EXPECT_FALSE(dialog->IsClickable());
    EXPECT_FALSE(dialog->HasChildInput());

    // 520 frames are 10.4 seconds. The credits are still up by then, so it is the click that
    // closes them, and 60 more frames leave 1.2 seconds for the closing.
    Frames(520);
    EXPECT_FALSE(dialog->IsClickable()) << "still showing the credits";
    Click(400.0f, 300.0f);
    Frames(60);
    EXPECT_EQ(credits->GetParent(), nullptr) << "closed by the click after ten seconds";
    EXPECT_TRUE(dialog->IsClickable());
    EXPECT_TRUE(dialog->HasChildInput());
}

struct DifficultyCase {
    const char* name;
    const char* scene;
    const char* choice;
    // The difficulty the choice stands for; it reaches the player at once unless asks is set.
    int32_t chosen;
    bool asks;
};

class SettingsDifficulty : public SettingsScreen, public ::testing::WithParamInterface<DifficultyCase> { };

// A new difficulty applies at once, except in a career day, where the
// player is asked first; the same difficulty never asks.
TEST_P(SettingsDifficulty, AppliesAtOnceOrAsks)
{
    const DifficultyCase& c = GetParam();
    scene->SetName(c.scene);
    SmartPtr<DialogSettings> dialog = Open();
    ASSERT_TRUE(dialog);
    ClickOn(*dialog, c.choice);
    ClickOn(*dialog, "BUTTON_OK");
    Qor2::Dialog* question = scene->FindDialog(DialogSettings::kRestartQuestion);
    EXPECT_EQ(question != nullptr, c.asks);
    EXPECT_EQ(dialog->IsFadingOut(), !c.asks);
    // The player starts at 1. In CareerDay hard is chosen but asked about first, so 1 remains; in
    // MainMenu the same choice gives 2 at once.
    EXPECT_EQ(player->m_Difficulty, c.asks ? 1 : c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SettingsDifficulty,
    ::testing::Values(DifficultyCase { "MainMenu", "SCENE_SELECTION", "LABEL_HARD", 2, false },
        DifficultyCase { "IntroductoryDay", "SCENE_GAME_INTRO", "SWITCH_EASY", 0, false },
        DifficultyCase { "CareerDay", "SCENE_GAME_CAREER", "SWITCH_HARD", 2, true },
        DifficultyCase { "CareerDaySameDifficulty", "SCENE_GAME_CAREER", "SWITCH_NORMAL", 1, false }),
    [](const ::testing::TestParamInfo<DifficultyCase>& info) { return std::string(info.param.name); });

class RestartQuestion : public SettingsScreen {
protected:
    // The screen in a career day after hard was chosen and OK pressed.
    DialogYesNo* Ask()
    {
        scene->SetName("SCENE_GAME_CAREER");
        dialog = Open();
        if (!dialog)
            return nullptr;
        // A second change beside the difficulty, to show what the answer does with the other
        // settings: Yes stores it, No leaves the stored 0.2.
        Drag(*Component<Qor2::Slider>(*dialog, "SLIDER_MUSICVOL"), 1.0f);
        ClickOn(*dialog, "SWITCH_HARD");
        ClickOn(*dialog, "BUTTON_OK");
        auto* question = dynamic_cast<DialogYesNo*>(scene->FindDialog(DialogSettings::kRestartQuestion));
        Frames(8);
        return question;
    }

    void TearDown() override
    {
        // Released while the game still stands, since the base class takes it down next.
        dialog = nullptr;
        SettingsScreen::TearDown();
    }

    SmartPtr<DialogSettings> dialog;
};

TEST_F(RestartQuestion, NoRestoresTheSwitchesAndKeepsTheScreen)
{
    SmartPtr<DialogYesNo> question = Ask();
    ASSERT_TRUE(question && question->GetNoButton());
    GameDialogFixture::ClickOn(*question->GetNoButton());
    Frames(8);
    EXPECT_EQ(question->GetParent(), nullptr) << "the question closed";
    EXPECT_EQ(dialog->GetParent(), scene) << "the screen stays";
    EXPECT_FALSE(dialog->IsFadingOut());
    EXPECT_TRUE(dialog->GetDifficultySwitches().Get(1)->IsChecked()) << "the player's difficulty shows again";
    EXPECT_FALSE(dialog->GetDifficultySwitches().Get(2)->IsChecked());
    EXPECT_EQ(player->m_Difficulty, 1);
    EXPECT_FLOAT_EQ(Stored().GetMusicVolume(), 0.2f) << "nothing stored";
}

TEST_F(RestartQuestion, YesAppliesTheSettingsAndTheDifficulty)
{
    SmartPtr<DialogYesNo> question = Ask();
    ASSERT_TRUE(question && question->GetYesButton());
    GameDialogFixture::ClickOn(*question->GetYesButton());
    Frames(8);
    EXPECT_EQ(player->m_Difficulty, 2);
    EXPECT_NEAR(Stored().GetMusicVolume(), 1.0f, 0.01f);
    EXPECT_EQ(question->GetParent(), nullptr);
    EXPECT_EQ(dialog->GetParent(), nullptr);
}

// With no difficulty switch on, OK keeps the player's difficulty.
TEST_F(SettingsScreen, NoDifficultyChosenKeepsThePlayers)
{
    player->m_Difficulty = 2;
    SmartPtr<DialogSettings> dialog = Open();
    ASSERT_TRUE(dialog);
    dialog->GetDifficultySwitches().Get(2)->SetChecked(false);
    ClickOn(*dialog, "BUTTON_OK");
    EXPECT_EQ(player->m_Difficulty, 2);
}

} // namespace
