/*
 * Drives the dialogs of a running day as a player would: it opens the menu or the help on a scene,
 * clicks buttons found by name and looks at which dialogs the scene then holds. The fixture first
 * makes a current player and then shows a scene, in that order, because the menu's layout and the
 * help counter depend on the player. Opening and clicking are each followed by 20 frames of 20 ms,
 * long enough for the shortened fades to end. Tests that care about a fade's course step the
 * frames themselves.
 */
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/core/GameText.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/scenes/CurrentGameScene.h"
#include "game/shell/DialogHelp.h"
#include "game/scenes/DialogMenu.h"
#include "game/scenes/DialogSettings.h"
#include "game/shell/DialogYesNo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Qor2::SmartPtr;

// The running day's dialogs on a plain scene under the introductory day's
// key (or on the career's playing scene), with a current player.
class InGameMenu : public GameDialogTesting::GameDialogFixture {
protected:
    void SetUp() override
    {
        GameDialogFixture::SetUp();
        player = boost::make_shared<BrunchleyPlayer>("Norla");
        game->GetPlayerManager()->AddPlayer(player);
        // The dialogs work on the current player, so this makes sure that the one just added has
        // become it.
        ASSERT_EQ(GetCurrentPlayer(), player.get());
        // Short enough for the 400 ms that Open and Press let pass to outlast it.
        SetFadeTime(100);
        Show(new Qor2::Scene(nullptr, game->GetSceneManager()), "SCENE_GAME_INTRO");
    }

    // The key serves as the scene's own name and as its key in the manager. Calling this again
    // makes the new scene the day that the other helpers work on.
    void Show(Qor2::Scene* scene, const char* key)
    {
        day = scene;
        day->SetName(key);
        game->GetSceneManager()->AddScene(key, day);
        game->GetSceneManager()->SetNextScene(day);
        // The switch takes place in a frame, so the new scene can't be expected to be current
        // before one has run.
        Frame();
        ASSERT_EQ(game->GetSceneManager()->GetCurrentScene(), day);
    }

    void TearDown() override
    {
        // Only the pointer is dropped; the scene was handed to the manager and isn't deleted here.
        day = nullptr;
        player.reset();
        GameDialogFixture::TearDown();
    }

    template <class T> T* Open(const char* definition)
    {
        auto* dialog = OpenGameDialog<T>(day, definition, std::string(), false);
        // A fatal assertion can't be used in a function that returns a value, so a dialog that is
        // missing or of another class is reported and null is returned for the caller to check.
        EXPECT_TRUE(dialog) << definition;
        if (dialog) {
            day->AddAndActivate(dialog, day);
            Frames(20);
        }
        return dialog;
    }

    // Fails for a missing name and for a component of another class alike, and returns null in
    // both cases.
    template <class T> static T* Component(const Qor2::GameNode& dialog, const char* name)
    {
        T* found = dynamic_cast<T*>(dialog.FindChild(name, true));
        EXPECT_TRUE(found) << name;
        return found;
    }

    // The click may close the very dialog passed in, as the OK, Yes and Resume buttons do, so
    // callers mustn't touch that dialog afterwards without looking it up again.
    void Press(const Qor2::GameNode& dialog, const char* name)
    {
        if (auto* button = Component<Qor2::Button>(dialog, name))
            ClickOn(*button);
        Frames(20);
    }

    // The topmost child of the scene.
    Qor2::GameNode* Front() const
    {
        Qor2::GameNode* last = nullptr;
        for (Qor2::GameNode* child = day->GetFirstChild(); child; child = child->GetNextSibling())
            last = child;
        return last;
    }

    boost::shared_ptr<BrunchleyPlayer> player;
    Qor2::Scene* day = nullptr;
};

// In the order of the menu's column. The index is also that of the y positions noted in the first
// test, where 3 is the map button.
const char* const kMenuButtons[]
    = { "BUTTON_HOWTOPLAY", "BUTTON_SETTINGS", "BUTTON_QUIT", "BUTTON_MAP", "BUTTON_RESUME" };

TEST_F(InGameMenu, InTheIntroductionTheMapGoesAndTheOthersCloseTheGap)
{
    // Made while the player isn't in the introduction yet, to note where the five buttons stand
    // normally. Neither menu in this test is put on a scene, so the SmartPtr is what holds it.
    SmartPtr<DialogMenu> career = dynamic_cast<DialogMenu*>(game->GetDataManager()->CreateDialog("DIALOG_MENU"));
    ASSERT_TRUE(career);
    float y[5];
    for (int i = 0; i < 5; ++i) {
        const Qor2::GameNode* button = Component<Qor2::GameNode>(*career, kMenuButtons[i]);
        ASSERT_TRUE(button);
        y[i] = button->GetY();
    }
    EXPECT_TRUE(Component<Qor2::Button>(*career, "BUTTON_MAP")->IsVisible());

    // Has to change before the second menu is made, as the menu lays out its buttons on creation.
    player->SetCurrentRestaurantIndex(kIntroRestaurantIdx);
    SmartPtr<DialogMenu> menu = dynamic_cast<DialogMenu*>(game->GetDataManager()->CreateDialog("DIALOG_MENU"));
    ASSERT_TRUE(menu);
    auto* map = Component<Qor2::Button>(*menu, "BUTTON_MAP");
    EXPECT_FALSE(map->IsVisible());
    EXPECT_FALSE(map->IsEnabled());
    // Each remaining button goes to the middle between two old places, which keeps the spacing and
    // the column's centre. With old places at 100, 150, 200, 250 and 300 the four end up at 125,
    // 175, 225 and 275.
    EXPECT_FLOAT_EQ(Component<Qor2::GameNode>(*menu, "BUTTON_HOWTOPLAY")->GetY(), (y[0] + y[1]) / 2);
    EXPECT_FLOAT_EQ(Component<Qor2::GameNode>(*menu, "BUTTON_SETTINGS")->GetY(), (y[1] + y[2]) / 2);
    EXPECT_FLOAT_EQ(Component<Qor2::GameNode>(*menu, "BUTTON_QUIT")->GetY(), (y[2] + y[3]) / 2);
    EXPECT_FLOAT_EQ(Component<Qor2::GameNode>(*menu, "BUTTON_RESUME")->GetY(), (y[3] + y[4]) / 2);
}

// Takes the common base class so that the instances for different dialogs have one signature and
// fit the function pointer in the cases below. A null node gives false.
template <class T> bool Is(const Qor2::GameNode* node)
{
    return dynamic_cast<const T*>(node) != nullptr;
}

struct OpensOverCase {
    const char* scene;
    const char* button;
    const char* dialog;
    bool (*kind)(const Qor2::GameNode*);
};

class MenuOpensOver : public InGameMenu, public ::testing::WithParamInterface<OpensOverCase> { };

// Over the running playing scene, or over the scene the menu is on while no
// playing scene runs; the menu stays open behind the dialog.
TEST_P(MenuOpensOver, TheButtonsDialogOpensInFrontOfTheMenu)
{
    const OpensOverCase& c = GetParam();
    // The fixture has already put up a plain scene under the introduction's key, so only the
    // career case needs a scene of its own.
    if (std::string(c.scene) == "SCENE_GAME_CAREER") {
        Show(new SceneGameCareer(nullptr, game->GetSceneManager()), c.scene);
        ASSERT_EQ(GetCurrentGameScene(), day);
    }
    DialogMenu* menu = Open<DialogMenu>(DialogMenu::kDefinition);
    ASSERT_TRUE(menu);
    Press(*menu, c.button);
    Qor2::Dialog* opened = day->FindDialog(c.dialog);
    ASSERT_TRUE(opened) << c.dialog;
    EXPECT_TRUE(c.kind(opened));
    EXPECT_EQ(Front(), opened);
    EXPECT_EQ(day->FindDialog(DialogMenu::kDefinition), menu) << "the menu stays open behind it";
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuOpensOver,
    ::testing::Values(
        OpensOverCase { "SCENE_GAME_INTRO", "BUTTON_HOWTOPLAY", DialogHelp::kDefinition, &Is<DialogHelp> },
        OpensOverCase { "SCENE_GAME_CAREER", "BUTTON_HOWTOPLAY", DialogHelp::kDefinition, &Is<DialogHelp> },
        OpensOverCase { "SCENE_GAME_INTRO", "BUTTON_SETTINGS", DialogSettings::kDefinition, &Is<DialogSettings> },
        OpensOverCase { "SCENE_GAME_CAREER", "BUTTON_SETTINGS", DialogSettings::kDefinition, &Is<DialogSettings> }),
    [](const ::testing::TestParamInfo<OpensOverCase>& info) {
        return std::string(info.param.scene) + "_" + info.param.button;
    });

struct QuestionCase {
    const char* button;
    // Used both as the dialog's name on the scene and as the key of the text it shows.
    const char* question;
};

class MenuQuestions : public InGameMenu, public ::testing::WithParamInterface<QuestionCase> { };

// Leaving the day asks first; until the playing scene answers, both answers
// leave the menu open.
TEST_P(MenuQuestions, AskBeforeLeavingTheDay)
{
    DialogMenu* menu = Open<DialogMenu>(DialogMenu::kDefinition);
    ASSERT_TRUE(menu);
    Press(*menu, GetParam().button);
    auto* question = dynamic_cast<DialogYesNo*>(day->FindDialog(GetParam().question));
    ASSERT_TRUE(question);
    EXPECT_EQ(Front(), question);
    EXPECT_EQ(question->GetMessage()->GetText().GetString(), Qor2::GetText(GetParam().question));
    EXPECT_EQ(question->GetHeader()->GetText().GetString(), Qor2::GetText(DialogMenu::kQuestionHeader));
    // An unknown text could be empty on both sides of the comparison above and pass it, so the
    // text itself has to exist.
    EXPECT_FALSE(Qor2::GetText(GetParam().question).empty());

    // The question closes on the answer, so it is looked up by name from here on and the old
    // pointer isn't used.
    Press(*question, "BUTTON_YES");
    EXPECT_FALSE(day->FindDialog(GetParam().question));
    EXPECT_EQ(day->FindDialog(DialogMenu::kDefinition), menu);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuQuestions,
    ::testing::Values(QuestionCase { "BUTTON_MAP", DialogMenu::kMapQuestion },
        QuestionCase { "BUTTON_QUIT", DialogMenu::kStopQuestion }),
    [](const ::testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.button); });

TEST_F(InGameMenu, ResumeClosesTheMenu)
{
    DialogMenu* menu = Open<DialogMenu>(DialogMenu::kDefinition);
    ASSERT_TRUE(menu);
    Press(*menu, "BUTTON_RESUME");
    EXPECT_FALSE(day->FindDialog(DialogMenu::kDefinition));
}

TEST_F(InGameMenu, HelpTurnsItsTwoPages)
{
    DialogHelp* help = Open<DialogHelp>(DialogHelp::kDefinition);
    ASSERT_TRUE(help);
    auto* first = Component<Qor2::Sprite>(*help, "BACK_1");
    auto* second = Component<Qor2::Sprite>(*help, "BACK_2");
    auto* prev = Component<Qor2::Button>(*help, "BUTTON_PREV");
    auto* next = Component<Qor2::Button>(*help, "BUTTON_NEXT");
    // Both pages are present from the start and are told apart by alpha alone; the buttons are
    // disabled at the end they can't go beyond.
    ASSERT_TRUE(first && second && prev && next);
    EXPECT_EQ(first->GetAlpha(), 1.0f);
    EXPECT_EQ(second->GetAlpha(), 0.0f);
    EXPECT_FALSE(prev->IsEnabled());
    EXPECT_TRUE(next->IsEnabled());

    // Press waits long enough for the pages to change over completely, which is why the alphas can
    // be compared with exactly 0 and 1.
    Press(*help, "BUTTON_NEXT");
    EXPECT_EQ(help->GetPage(), 1);
    EXPECT_EQ(first->GetAlpha(), 0.0f);
    EXPECT_EQ(second->GetAlpha(), 1.0f);
    EXPECT_TRUE(prev->IsEnabled());
    EXPECT_FALSE(next->IsEnabled());

    Press(*help, "BUTTON_PREV");
    EXPECT_EQ(help->GetPage(), 0);
    EXPECT_EQ(first->GetAlpha(), 1.0f);

    Press(*help, "BUTTON_OK");
    EXPECT_FALSE(day->FindDialog(DialogHelp::kDefinition));
}

TEST_F(InGameMenu, EveryHelpOpeningCountsAndFadesInAfter200Ms)
{
    for (int32_t opening = 1; opening <= 2; ++opening) {
        // Open isn't used because its 20 frames would run past the whole fade.
        auto* help = OpenGameDialog<DialogHelp>(day, DialogHelp::kDefinition, std::string(), false);
        ASSERT_TRUE(help);
        day->AddAndActivate(help, day);
        // Checked before any frame has run: the opening itself counts, not the page becoming
        // visible. The second round shows that reopening counts again.
        EXPECT_EQ(player->m_Statistics.m_NumHelp, opening);
        // At 20 ms a frame the checks fall at 180, 240 and 340 ms. The help waits for 200 ms and
        // then fades for the 100 ms set by the fixture, so they lie before, within and after the
        // fade.
        Frames(9);
        EXPECT_EQ(help->GetAlpha(), 0.0f) << "180 ms";
        Frames(3);
        EXPECT_GT(help->GetAlpha(), 0.0f) << "240 ms";
        EXPECT_LT(help->GetAlpha(), 1.0f) << "240 ms";
        Frames(5);
        EXPECT_EQ(help->GetAlpha(), 1.0f) << "340 ms";
        day->CloseDialog(help);
        // Gives the scene a frame to finish closing before the next round opens the help again.
        Frame();
    }
}

} // namespace
