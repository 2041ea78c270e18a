/*
 * Opens two dialogs in a running scene and checks what a user of the editor gets from them. The
 * picture browser is filled with hand-made sprites and fed mouse messages straight through its
 * handlers, so hovering, labelling, picking and closing can be checked step by step. The
 * restaurant picker is used through its sixth button, once with the editor scene registered and
 * once without. Both go through Open, which activates the dialog and runs ten frames before a test
 * touches it.
 */
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/graphics/GameWindow.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/ScrollPanel.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/DialogResourceSelect.h"
#include "game/shell/DialogRestaurantSelect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EditorDialogs : public GameDialogTesting::GameDialogFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to come first, as it provides the scene and game that the helpers
        // below use.
        GameDialogFixture::SetUp();
        SetFadeTime(100);
    }

    // Returns null when the definition can't be made as a T. EXPECT is used because a fatal gtest
    // assertion can't leave a function that returns a value, so each caller asserts the result
    // itself.
    template <class T> T* Open(const char* definition)
    {
        auto* dialog = OpenGameDialog<T>(scene, definition, std::string(), false);
        EXPECT_TRUE(dialog) << definition;
        if (dialog) {
            scene->AddAndActivate(dialog, scene);
            Frames(10);
        }
        return dialog;
    }

    // A picture of the given width, its top-left corner at (x, y) of the
    // browser's panel.
    static Qor2::Sprite* AddPicture(DialogResourceSelect& browser, const char* name, float width, float x, float y)
    {
        auto* picture = new Qor2::Sprite(nullptr);
        picture->SetName(name);
        // One number serves as width and height, so a width of 0 gives a picture without any area.
        picture->SetWidth(width);
        picture->SetHeight(width);
        picture->SetPosition(x, y);
        browser.GetScrollPanel()->AddComponent(picture);
        return picture;
    }

    // Calls the handler directly instead of sending the move through the scene. The point is in
    // screen coordinates, which is why callers start from GetScreenPosition and not from the panel
    // position they gave to AddPicture.
    static bool MoveTo(DialogResourceSelect& browser, const Qor2::Point_t<float>& at)
    {
        const Qor2::MouseMessageData data(0, at.x, at.y, false);
        return browser.OnMouseMove(&data);
    }

    // The scale changes and the width stays: a picture 80 wide that shows 40 has a scale of 0.5.
    static float ShownWidth(const Qor2::Sprite& picture) { return picture.GetWidth() * picture.GetScaleX(); }
};

TEST_F(EditorDialogs, APictureIsNearWithin20PixelsOnBothAxes)
{
    DialogResourceSelect* browser = Open<DialogResourceSelect>("DIALOG_RESOURCESELECT");
    ASSERT_TRUE(browser && browser->GetScrollPanel());
    Qor2::Sprite* picture = AddPicture(*browser, "PICTURE", 80.0f, 100.0f, 100.0f);
    const Qor2::Point_t<float> at = picture->GetScreenPosition();
    // The limit itself still counts as near, here on both axes and in both directions. The two
    // cases below leave one axis at distance 0 and put the other at 21, so either axis alone is
    // enough to fail.
    EXPECT_TRUE(DialogResourceSelect::IsNear(*picture, at.x + 20.0f, at.y - 20.0f));
    EXPECT_FALSE(DialogResourceSelect::IsNear(*picture, at.x + 21.0f, at.y));
    EXPECT_FALSE(DialogResourceSelect::IsNear(*picture, at.x, at.y - 21.0f));
}

TEST_F(EditorDialogs, ThePictureUnderTheMouseIsShownTwiceAsWide)
{
    DialogResourceSelect* browser = Open<DialogResourceSelect>("DIALOG_RESOURCESELECT");
    ASSERT_TRUE(browser && browser->GetScrollPanel() && browser->GetResourceLabel());
    browser->SetSectionName("default");
    Qor2::Sprite* picture = AddPicture(*browser, "PICTURE_80", 80.0f, 100.0f, 100.0f);
    // Nothing to scale a picture without width by: it is left alone.
    Qor2::Sprite* empty = AddPicture(*browser, "EMPTY", 0.0f, 300.0f, 100.0f);
    const Qor2::Point_t<float> at = picture->GetScreenPosition();
    // The empty picture stands 200 to the right of the first one, so this point is 200 below it
    // and away from both.
    const Qor2::Point_t<float> away { at.x + 200.0f, at.y + 200.0f };

    // This first move brings the browser into its resting state: the 80 wide picture shows 40, and
    // the label names the section alone.
    EXPECT_FALSE(MoveTo(*browser, away));
    EXPECT_FLOAT_EQ(ShownWidth(*picture), 40.0f);
    EXPECT_EQ(browser->GetResourceLabel()->GetText(), Qor2::UTF8String("Section: default"));

    MoveTo(*browser, { at.x + 5.0f, at.y + 5.0f });
    EXPECT_FLOAT_EQ(ShownWidth(*picture), 80.0f);
    EXPECT_EQ(browser->GetHovered(), picture);
    EXPECT_EQ(browser->GetResourceLabel()->GetText(), Qor2::UTF8String("Section: default     Resource: PICTURE_80"));

    // Within the same state nothing changes, the label included.
    browser->GetResourceLabel()->SetText("unchanged");
    // An offset of (10, 0) is still within the 20 pixels, so the same picture stays hovered. The
    // marker text would be lost if the handler wrote the label again.
    MoveTo(*browser, { at.x + 10.0f, at.y });
    EXPECT_EQ(browser->GetResourceLabel()->GetText(), Qor2::UTF8String("unchanged"));

    MoveTo(*browser, away);
    EXPECT_FLOAT_EQ(ShownWidth(*picture), 40.0f);
    EXPECT_FALSE(browser->GetHovered());
    EXPECT_EQ(empty->GetScaleX(), 1.0f);
}

TEST_F(EditorDialogs, APressPicksTheHoveredPictureAndCloses)
{
    DialogResourceSelect* browser = Open<DialogResourceSelect>("DIALOG_RESOURCESELECT");
    ASSERT_TRUE(browser && browser->GetScrollPanel());
    Qor2::Sprite* picture = AddPicture(*browser, "PICTURE", 80.0f, 40.0f, 40.0f);
    Qor2::Sprite* picked = nullptr;
    // The callback gets the address of the local variable back as its untyped target and stores
    // the choice there, so the variable must live until the press has been handled.
    browser->SetPickCallback(
        &picked, [](void* target, Qor2::Sprite* chosen) { *static_cast<Qor2::Sprite**>(target) = chosen; });
    // The hover must come before the press. The press below carries (0, 0) and not the picture's
    // place, so the picture expected is the one this move selected.
    MoveTo(*browser, picture->GetScreenPosition());
    const Qor2::MouseMessageData press(0, 0.0f, 0.0f, false);
    EXPECT_FALSE(browser->OnMouseDown(&press));
    EXPECT_EQ(picked, picture);
    // The dialog is looked up by name only after some frames, which give the scene time to finish
    // closing it.
    Frames(10);
    EXPECT_FALSE(scene->FindDialog("DIALOG_RESOURCESELECT"));
}

TEST_F(EditorDialogs, ARightClickCloses)
{
    DialogResourceSelect* browser = Open<DialogResourceSelect>("DIALOG_RESOURCESELECT");
    ASSERT_TRUE(browser);
    const Qor2::MouseMessageData release(0, 0.0f, 0.0f, false);
    // Nothing was hovered and no callback was set, so closing by the right button needs neither.
    EXPECT_FALSE(browser->OnRightUp(&release));
    Frames(10);
    EXPECT_FALSE(scene->FindDialog("DIALOG_RESOURCESELECT"));
}

// Adds a player to the game before the picker opens, so a test can see what a choice does to that
// player's restaurant and resource section.
class RestaurantPicker : public EditorDialogs {
protected:
    void SetUp() override
    {
        EditorDialogs::SetUp();
        player = boost::make_shared<BrunchleyPlayer>("Norla");
        game->GetPlayerManager()->AddPlayer(player);
    }

    void TearDown() override
    {
        // Drops the fixture's own reference before the base takes the game down, so the player
        // isn't kept alive past it from here.
        player.reset();
        EditorDialogs::TearDown();
    }

    // The assertion inside leaves only this helper; a test that calls it goes on with its own
    // checks even when the button is missing.
    void PressSix(DialogRestaurantSelect& picker)
    {
        auto* six = dynamic_cast<Qor2::Button*>(picker.FindChild("BUTTON_6", true));
        ASSERT_TRUE(six);
        ClickOn(*six);
        Frame();
    }

    boost::shared_ptr<BrunchleyPlayer> player;
};

TEST_F(RestaurantPicker, TheSixthButtonOpensTheIntroductionInTheEditor)
{
    auto* editor = new Qor2::Scene(nullptr, game->GetSceneManager());
    // The scene must be known under this name before the press: the next test leaves it out and
    // expects the choice to be refused.
    game->GetSceneManager()->AddScene(DialogRestaurantSelect::kEditorScene, editor);
    DialogRestaurantSelect* picker = Open<DialogRestaurantSelect>("DIALOG_RESTAURANTSELECT");
    ASSERT_TRUE(picker);
    PressSix(*picker);
    EXPECT_EQ(player->GetCurrentRestaurantIndex(), kIntroRestaurantIdx);
    EXPECT_EQ(player->GetCurrentResourceSection(), "restaurant_intro");
    EXPECT_EQ(game->GetGameWindow()->GetWidth(), DialogRestaurantSelect::kEditorWindowWidth);
    EXPECT_EQ(game->GetGameWindow()->GetHeight(), 600);
    // After one frame the editor is still the next scene, with a transition set, while the picker
    // is already fading out.
    EXPECT_EQ(game->GetSceneManager()->GetNextScene(), editor);
    EXPECT_TRUE(game->GetSceneManager()->GetTransition());
    EXPECT_TRUE(picker->IsFadingOut());
}

TEST_F(RestaurantPicker, WithoutTheEditorSceneNothingChanges)
{
    DialogRestaurantSelect* picker = Open<DialogRestaurantSelect>("DIALOG_RESTAURANTSELECT");
    ASSERT_TRUE(picker);
    PressSix(*picker);
    // A refusal must not be half done: the player's restaurant, the window's width, the scene and
    // the dialog are each checked, and the log has to name the scene that wasn't found.
    EXPECT_EQ(player->GetCurrentRestaurantIndex(), 0);
    EXPECT_EQ(game->GetGameWindow()->GetWidth(), 800);
    EXPECT_FALSE(game->GetSceneManager()->GetNextScene());
    EXPECT_FALSE(game->GetSceneManager()->GetTransition());
    EXPECT_FALSE(picker->IsFadingOut());
    EXPECT_TRUE(LogContains("SCENE_EDITOR"));
}

} // namespace
