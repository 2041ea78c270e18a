// The hint window on its own: the arrowed corner of its frame, its growth
// with the text, and what OK records.
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/graphics/Image.h"
#include "engine/gui/AbstractPainter.h"
#include "engine/gui/Button.h"
#include "engine/gui/DialogPainter.h"
#include "engine/gui/Label.h"
#include "engine/gui/Switch.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DSound.h"
#include "game/world/DialogHint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Qor2::DialogPainter;

// The two arrays run in parallel: the picture at an index belongs to the corner at the same index,
// and the corner of a CornerCase is an index into both.
constexpr const char* kArrowPictures[] = { "BORDER_HINT_TOP_LEFT_ARROW", "BORDER_HINT_TOP_RIGHT_ARROW",
    "BORDER_HINT_BOT_LEFT_ARROW", "BORDER_HINT_BOT_RIGHT_ARROW" };
constexpr int32_t kCorners[]
    = { DialogPainter::kTopLeft, DialogPainter::kTopRight, DialogPainter::kBottomLeft, DialogPainter::kBottomRight };

// Base of all the hint tests: adds a player to the game, on whose lists OK records the choice, and
// sets a fade of 100 ms.
class HintWindow : public GameDialogTesting::GameDialogWithSoundFixture {
protected:
    void SetUp() override
    {
        GameDialogWithSoundFixture::SetUp();
        // The base's set-up has to come first, because the player is added to the manager of the
        // game it provides.
        player = boost::make_shared<BrunchleyPlayer>("Norla");
        game->GetPlayerManager()->AddPlayer(player);
        SetFadeTime(100);
    }

    void TearDown() override
    {
        // The fixture's own hold on the player is given up before the base takes the game down.
        player.reset();
        GameDialogWithSoundFixture::TearDown();
    }

    // Opened as the hint manager opens it, without the manager.
    DialogHint* Open(float x, float y)
    {
        auto* hint = OpenGameDialog<DialogHint>(scene, "DIALOG_HINT", std::string(), false);
        EXPECT_TRUE(hint);
        if (!hint)
            return nullptr;
        // The id that the OK tests look for in the player's lists. Id, text and arrow are all set
        // before the window goes on the scene.
        hint->SetHintId(7);
        hint->SetText("A hint.");
        hint->PointArrowAt(x, y);
        scene->AddAndActivate(hint, scene);
        // 160 ms, past the fade-in of 100 ms, so the returned window already accepts clicks.
        Frames(8);
        return hint;
    }

    // Finds a part of the window by name and checks its type; a missing part or one of another
    // type fails the test and gives null.
    template <class T> static T* Component(const Qor2::GameNode& dialog, const char* name)
    {
        T* found = dynamic_cast<T*>(dialog.FindChild(name, true));
        EXPECT_TRUE(found) << name;
        return found;
    }

    // The painter's pictures are numbered by the same constants as the corners, so a corner serves
    // directly as the index.
    static std::string CornerName(const DialogHint& hint, int32_t corner)
    {
        return hint.GetPainter()->GetImageName(corner);
    }

    boost::shared_ptr<BrunchleyPlayer> player;
};

struct CornerCase {
    const char* label;
    float x;
    float y;
    // The arrowed corner's place in kCorners.
    int corner;
};

class HintCorners : public HintWindow, public ::testing::WithParamInterface<CornerCase> { };

// The corner at the point shows the arrow; the other three stay plain.
TEST_P(HintCorners, TheCornerAtThePointCarriesTheArrow)
{
    DialogHint* hint = Open(GetParam().x, GetParam().y);
    ASSERT_TRUE(hint && hint->GetPainter());
    // A window that points at something keeps the place it was given and must not be centred.
    EXPECT_FALSE(hint->GetAutoCenter());
    for (int i = 0; i < 4; ++i) {
        const std::string name = CornerName(*hint, kCorners[i]);
        if (i == GetParam().corner) {
            EXPECT_EQ(name, kArrowPictures[i]);
        } else {
            EXPECT_EQ(name.find("ARROW"), std::string::npos) << name;
        }
    }
    EXPECT_TRUE(hint->GetPainter()->GetImage(kCorners[GetParam().corner])) << "the arrow's picture is fetched";
}

// The points lie at the limits of the quarters around (400, 300): 399 and 299 are still left and
// top, 400 and 300 already right and bottom. The index is 1 for the right half plus 2 for the
// lower one, so (10, 300) gives 2.
INSTANTIATE_TEST_SUITE_P(Hints, HintCorners,
    ::testing::Values(CornerCase { "TopLeft", 399.0f, 299.0f, 0 }, CornerCase { "TopRight", 400.0f, 10.0f, 1 },
        CornerCase { "BottomLeft", 10.0f, 300.0f, 2 }, CornerCase { "BottomRight", 400.0f, 300.0f, 3 }),
    [](const ::testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.label); });

TEST_F(HintWindow, PointedAgainTheArrowMovesAndWithoutAPointTheCornersArePlain)
{
    // Pointing to the lower right first leaves the top-left corner plain, and its name can be kept
    // for the comparison at the end.
    DialogHint* hint = Open(700.0f, 500.0f);
    ASSERT_TRUE(hint && hint->GetPainter());
    const std::string plain = CornerName(*hint, DialogPainter::kTopLeft);
    hint->PointArrowAt(100.0f, 100.0f);
    EXPECT_EQ(CornerName(*hint, DialogPainter::kTopLeft), kArrowPictures[0]);
    EXPECT_EQ(CornerName(*hint, DialogPainter::kBottomRight).find("ARROW"), std::string::npos);
    // Negative coordinates stand for no point: the arrow goes, the plain picture returns and the
    // window is centred again.
    hint->PointArrowAt(-1.0f, -1.0f);
    EXPECT_TRUE(hint->GetAutoCenter());
    EXPECT_EQ(CornerName(*hint, DialogPainter::kTopLeft), plain);
}

// The frame is painted with the arrow's picture where the plain corner was.
TEST_F(HintWindow, TheArrowedCornerIsPainted)
{
    // Reads one pixel from the texture in memory behind a picture. Without such a texture the
    // expectation fails and 0 is returned, so the test goes on.
    const auto pixel = [](const boost::shared_ptr<Qor2::Image>& picture, int x, int y) {
        const auto texture
            = picture ? boost::dynamic_pointer_cast<GraphicsTesting::MemoryTexture>(picture->GetData()) : nullptr;
        EXPECT_TRUE(texture);
        return texture ? texture->At(x, y) : 0u;
    };
    DialogHint* hint = Open(-1.0f, -1.0f);
    ASSERT_TRUE(hint && hint->GetPainter());
    hint->PaintBackground();
    // Inside the arrow of the top-left picture.
    const uint32_t plain = pixel(hint->GetResourceImage(), 7, 7);

    hint->PointArrowAt(100.0f, 100.0f);
    // Painted again after the change of corner, so that the picture read next is one made with the
    // arrow.
    hint->PaintBackground();
    const uint32_t arrowed = pixel(hint->GetResourceImage(), 7, 7);
    EXPECT_EQ(arrowed, pixel(hint->GetPainter()->GetImage(DialogPainter::kTopLeft), 7, 7));
    EXPECT_NE(arrowed, plain);
    // Column 7 mirrored: in a window 200 wide the last column is 199, and 199 - 7 = 192 = 200 - 8.
    EXPECT_EQ(pixel(hint->GetResourceImage(), static_cast<int>(hint->GetWidth()) - 8, 7), plain)
        << "the top-right corner stays plain";
}

TEST_F(HintWindow, AThreeLineTextGrowsTheWindowAndMovesItsBottomRowAlong)
{
    // Opened without Open, which would already set a text; the positions and the height below have
    // to be those from before any text.
    auto* hint = OpenGameDialog<DialogHint>(scene, "DIALOG_HINT", std::string(), false);
    ASSERT_TRUE(hint);
    const char* const bottomRow[] = { "BUTTON_OK", "SWITCH", "LABEL_DONT_SHOW" };
    float before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = Component<Qor2::GameNode>(*hint, bottomRow[i])->GetY();
    const float height = hint->GetHeight();

    // The text holds a backslash followed by the letter n, not a real line feed; setting the text
    // has to turn each pair into a line break.
    hint->SetText("One line,\\nanother line\\nand a third.");
    const float label = Component<Qor2::Label>(*hint, "LABEL_TEXT")->GetHeight();
    EXPECT_GT(label, 40.0f) << "three lines";
    const float grown = hint->GetHeight() - height;
    // The frame fits its height to whole edge tiles (12 pixels).
    EXPECT_GE(grown, label);
    // The growth is the label's height rounded up to whole tiles. A label 50 high may make the
    // window grow by 60, but growing by 62 would be a tile too many.
    EXPECT_LT(grown, label + 12.0f);
    // The three parts must move by the window's growth and not by the label's height, or the gap
    // below them would change with the rounding.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(Component<Qor2::GameNode>(*hint, bottomRow[i])->GetY(), before[i] + grown) << bottomRow[i];
    hint->Close();
}

// The state of the switch when OK is clicked, and which of the player's two lists must then hold
// the hint.
struct OkCase {
    const char* label;
    bool switchHidden;
    bool switchOn;
    bool neverShow;
    bool dontShow;
};

class HintOk : public HintWindow, public ::testing::WithParamInterface<OkCase> { };

TEST_P(HintOk, RecordsThePlayersChoiceSoundsAndCloses)
{
    const OkCase& c = GetParam();
    DialogHint* hint = Open(-1.0f, -1.0f);
    ASSERT_TRUE(hint);
    // Hiding the switch makes the hint one that is shown only once. OK then uses the never-show
    // list, whatever the switch says.
    if (c.switchHidden)
        hint->HideDontShowSwitch();
    Component<Qor2::Switch>(*hint, "SWITCH")->SetChecked(c.switchOn);
    ClickOn(*Component<Qor2::Button>(*hint, "BUTTON_OK"));
    Frame();
    // Looks for 7, the id given in Open.
    const auto holds
        = [](const std::vector<int32_t>& list) { return std::find(list.begin(), list.end(), 7) != list.end(); };
    EXPECT_EQ(holds(player->GetNeverShowHints()), c.neverShow);
    EXPECT_EQ(holds(player->GetDontShowHints()), c.dontShow);
    // The player wants the hint again only if neither list holds it.
    EXPECT_EQ(player->ShouldShowHint(7), !c.neverShow && !c.dontShow);
    const boost::shared_ptr<DSound> sound = FindGameSound("SOUND_HINT_CLOSE", "default");
    ASSERT_TRUE(sound);
    // A channel of 0 or more shows that the closing sound was played; it would be -1 before a
    // first play.
    EXPECT_GE(sound->GetChannel(), 0);
    // Eight frames, 160 ms, outlast the fade-out of 100 ms, after which the scene no longer knows
    // the dialog.
    Frames(8);
    EXPECT_FALSE(scene->FindDialog("DIALOG_HINT"));
}

// In the first case the switch is on but hidden, and the hint must land in the never-show list
// alone. The other two leave the switch visible and differ only in its state.
INSTANTIATE_TEST_SUITE_P(Hints, HintOk,
    ::testing::Values(OkCase { "OnceOnlyHintIsNeverShownAgain", true, true, true, false },
        OkCase { "SwitchOnIsNotShownAgain", false, true, false, true },
        OkCase { "SwitchOffShowsAgain", false, false, false, false }),
    [](const ::testing::TestParamInfo<OkCase>& info) { return std::string(info.param.label); });

} // namespace
