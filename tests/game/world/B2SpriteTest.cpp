// The game sprite: named animations, frame stepping, drawing order by y,
// overheads, clicks and the one-call effects.
#include "tests/game/world/SpriteKitTestSupport.h"

#include "engine/graphics/Image.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Button.h"
#include "game/script/ScriptManager.h"
#include "game/service/Entertainer.h"
#include "game/service/PeopleManager.h"
#include "game/world/B2Object.h"
#include "game/world/HLObject.h"
#include "game/world/LevelInput.h"

#include <luabind/luabind.hpp>

#include <sstream>

namespace {

using SpriteKitTesting::SpriteKitFixture;

class B2SpriteTest : public SpriteKitFixture {
protected:
    // A sprite of the characters' section, not in any tree.
    Qor2::SmartPtr<B2Sprite> MakeCharacter()
    {
        // No parent holds this sprite, so the returned pointer is what keeps it alive for the
        // length of a test.
        Qor2::SmartPtr<B2Sprite> sprite(new B2Sprite());
        sprite->SetDefaultSection("characters");
        return sprite;
    }
};

// One row asks for an animation by name and says which picture name the sprite settles on. Without
// a picture the shown name equals the asked one and the resource image is null.
struct NameCase {
    const char* label;
    const char* asked;
    const char* shown;
    bool mirrored;
    bool hasPicture;
};

class AnimationNames : public B2SpriteTest, public ::testing::WithParamInterface<NameCase> { };

TEST_P(AnimationNames, ResolveToThePictureTheSectionHolds)
{
    const NameCase& row = GetParam();
    Qor2::SmartPtr<B2Sprite> sprite = MakeCharacter();
    sprite->Animate(row.asked, -1);
    EXPECT_EQ(sprite->GetImageName(), row.shown);
    // The sprite remembers the name it was asked for, not the one it resolved to: after CLEAN_LEFT
    // the image is CLEAN_RIGHT, but the animation is still CLEAN_LEFT.
    EXPECT_EQ(sprite->GetAnimation(), row.asked);
    EXPECT_EQ((sprite->GetFlipFlags() & Qor2::FLIP_HORIZONTAL) != 0, row.mirrored);
    EXPECT_EQ(sprite->GetResourceImage(), row.hasPicture ? Picture(row.shown, "characters") : nullptr);
}

// A left name is served by the right picture with the horizontal flip set. Other names lose their
// last part until a picture fits: WORK_FRONT_HEAVY, then WORK_FRONT, then WORK. When nothing fits,
// the full name comes back, so NOTHING_AT_ALL is not left cut down to NOTHING.
INSTANTIATE_TEST_SUITE_P(B2Sprite, AnimationNames,
    ::testing::Values(NameCase { "LeftIsTheRightMirrored", "CLEAN_LEFT", "CLEAN_RIGHT", true, true },
        NameCase { "RightIsShownAsItIs", "CLEAN_RIGHT", "CLEAN_RIGHT", false, true },
        NameCase { "MissingSuffixFallsBack", "WORK_FRONT", "WORK", false, true },
        NameCase { "OnePartAtATime", "WORK_FRONT_HEAVY", "WORK", false, true },
        NameCase { "UnknownNameUnchanged", "NOTHING", "NOTHING", false, false },
        NameCase { "UnknownLongNameUnchanged", "NOTHING_AT_ALL", "NOTHING_AT_ALL", false, false }),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

TEST_F(B2SpriteTest, TheRunningAnimationGoesOnUnlessTheLoopsChange)
{
    Qor2::SmartPtr<B2Sprite> sprite = MakeCharacter();
    sprite->Animate("CLEAN_LEFT", -1, false, 10);
    // At 10 frames per second a frame lasts 100 ms. The first update still shows frame 0, so three
    // updates lead to frame 2 and not to 3.
    for (int i = 0; i < 3; ++i)
        sprite->Update(100);
    ASSERT_EQ(sprite->GetCurrentFrame(), 2);

    // The same picture and loops: undisturbed, but the facing follows the name.
    sprite->Animate("CLEAN_RIGHT", -1, false, 10);
    // Both names resolve to the CLEAN_RIGHT picture, so the call counts as the animation already
    // running and the frame is kept; only the flip is taken back.
    EXPECT_EQ(sprite->GetCurrentFrame(), 2);
    EXPECT_EQ(sprite->GetFlipFlags() & Qor2::FLIP_HORIZONTAL, 0u);

    // Going from endless (-1) to 2 loops is a change, so the same picture starts again at frame 0
    // with a fresh loop count.
    sprite->Animate("CLEAN_RIGHT", 2, false, 10);
    EXPECT_EQ(sprite->GetCurrentFrame(), 0);
    EXPECT_EQ(sprite->GetLoopsLeft(), 2);
    EXPECT_EQ(sprite->GetAnimation(), "CLEAN_RIGHT");

    // An empty name does nothing.
    sprite->Animate("", 5);
    EXPECT_EQ(sprite->GetLoopsLeft(), 2);
}

// A row holds the arguments of one Animate call, the default rate set before it, and what must be
// seen. The length of the frame list also sets how many updates the test makes.
struct SteppingCase {
    const char* label;
    int32_t loops;
    // What follows the last loop depends on two flags: this one switches to the default animation,
    // holdLastFrame stays on the last frame, and with neither the same picture goes back to frame
    // 0.
    bool returnToDefault;
    int32_t framesPerSecond;
    bool holdLastFrame;
    int32_t defaultRate;
    // The frame shown after each update of 100 ms.
    std::vector<int32_t> frames;
    const char* finalPicture;
};

class FrameStepping : public B2SpriteTest, public ::testing::WithParamInterface<SteppingCase> { };

TEST_P(FrameStepping, ShowsEachFrameForItsTimeThenEnds)
{
    const SteppingCase& row = GetParam();
    Qor2::SmartPtr<B2Sprite> sprite = MakeCharacter();
    // IDLE is set in every row, also where it must not appear, so a row ending on WALK_RIGHT shows
    // that the default animation was left alone.
    sprite->SetDefaultAnimation("IDLE");
    sprite->SetDefaultFrameRate(row.defaultRate);
    sprite->Animate("WALK_RIGHT", row.loops, row.returnToDefault, row.framesPerSecond, row.holdLastFrame);
    std::vector<int32_t> shown;
    for (size_t i = 0; i < row.frames.size(); ++i) {
        sprite->Update(100);
        shown.push_back(sprite->GetCurrentFrame());
    }
    EXPECT_EQ(shown, row.frames);
    // No loops remain in any row, whichever way the animation ended.
    EXPECT_EQ(sprite->GetLoopsLeft(), 0);
    EXPECT_EQ(sprite->GetImageName(), row.finalPicture);
}

// WALK_RIGHT has four frames. At 10 per second the updates show 0, 1, 2, 3 and the fifth one ends
// the loop; two loops take eight updates and end at the ninth. With 1 ms frames, two loops need 8
// ms, far less than one update of 100 ms.
INSTANTIATE_TEST_SUITE_P(B2Sprite, FrameStepping,
    ::testing::Values(SteppingCase { "ThenTheDefaultAnimation", 1, true, 10, false, 1, { 0, 1, 2, 3, 0, 0 }, "IDLE" },
        SteppingCase { "ThenTheLastFrameHeld", 1, false, 10, true, 1, { 0, 1, 2, 3, 3, 3 }, "WALK_RIGHT" },
        SteppingCase { "ThenTheFirstFrame", 1, false, 10, false, 1, { 0, 1, 2, 3, 0, 0 }, "WALK_RIGHT" },
        SteppingCase {
            "TwoLoopsShowEachFrameTwice", 2, false, 10, false, 1, { 0, 1, 2, 3, 0, 1, 2, 3, 0, 0 }, "WALK_RIGHT" },
        // A rate of 0 takes the default rate of 5 (200 ms frames).
        SteppingCase {
            "RateZeroTakesTheDefault", 1, false, 0, false, 5, { 0, 0, 1, 1, 2, 2, 3, 3, 0, 0 }, "WALK_RIGHT" },
        // 2000 per second makes 1 ms frames: two loops pass in one update.
        SteppingCase { "RateAboveAThousandEnds", 2, false, 2000, false, 1, { 0, 0, 0 }, "WALK_RIGHT" }),
    [](const ::testing::TestParamInfo<SteppingCase>& info) { return std::string(info.param.label); });

TEST_F(B2SpriteTest, FrameRatesBelowOneAndPicturesWithoutFramesStayStepable)
{
    Qor2::SmartPtr<B2Sprite> sprite = MakeCharacter();
    // Rates and frame times have a floor of 1, so 0 and -5 both come back as 1 and a frame keeps a
    // usable length.
    sprite->SetDefaultFrameRate(0);
    EXPECT_EQ(sprite->GetDefaultFrameRate(), 1);
    sprite->SetOverheadFrameTime(-5);
    EXPECT_EQ(sprite->GetOverheadFrameTime(), 1);

    // No picture counts one frame; an endless animation steps without end.
    sprite->Animate("NOTHING", -1, false, 1000);
    // With frames of 1 ms this is a million steps in a single update. The call must still return,
    // with the one frame shown and the endless loop count of -1 not counted down.
    sprite->Update(1000000);
    sprite->Update(1000000);
    EXPECT_EQ(sprite->GetCurrentFrame(), 0);
    EXPECT_EQ(sprite->GetLoopsLeft(), -1);
}

TEST_F(B2SpriteTest, TheAnchorStaysAboveTheBottomWhateverThePicture)
{
    Qor2::SmartPtr<B2Sprite> sprite = MakeCharacter();
    sprite->Animate("IDLE", 0);
    // The distance is measured up from the lower edge of the picture: 2 puts the anchor at the
    // frame height less 2, while x stays in the middle.
    sprite->SetAnchorBotY(2.0f);
    EXPECT_FLOAT_EQ(sprite->GetAnchorX(), kFrameWidth * 0.5f);
    EXPECT_FLOAT_EQ(sprite->GetAnchorY(), kFrameHeight - 2.0f);
    // A negative distance lets go of the bottom edge. The anchor set by hand then survives the
    // change of picture, where a distance still in force would move it down again.
    sprite->SetAnchorBotY(-1.0f);
    sprite->SetAnchorPoint(0.0f, 0.0f);
    sprite->Animate("WORK", 0);
    EXPECT_FLOAT_EQ(sprite->GetAnchorY(), 0.0f);
}

// The names of the parent's children in drawing order.
std::string Order(const Qor2::GameNode& parent)
{
    // The names are joined without a separator, so sprites with one-letter names give a string
    // such as "ASBC", first drawn first.
    std::ostringstream names;
    for (const Qor2::GameNode* child = parent.GetFirstChild(); child; child = child->GetNextSibling())
        names << child->GetName();
    return names.str();
}

struct OrderCase {
    const char* label;
    int32_t parentTag;
    float y;
    const char* order;
};

class DrawingOrder : public B2SpriteTest, public ::testing::WithParamInterface<OrderCase> { };

TEST_P(DrawingOrder, FollowsTheYOnTheWorldLayer)
{
    const OrderCase& row = GetParam();
    Qor2::SmartPtr<Qor2::GameNode> parent(new Qor2::GameNode());
    // The parent's tag tells a sprite which layer it is on, and SetY sorts it among its siblings
    // only under the world tag.
    parent->SetTag(row.parentTag);
    // A at 10, S at 15, B at 20, C at 30.
    B2Sprite* moving = nullptr;
    for (const auto& [name, y] :
        std::vector<std::pair<const char*, float>> { { "A", 10.0f }, { "S", 15.0f }, { "B", 20.0f }, { "C", 30.0f } }) {
        auto* sprite = new B2Sprite();
        sprite->SetName(name);
        // The parent comes before the y, so SetY already finds siblings to sort against. Adding
        // the sprites from the smallest y up makes the starting order the same on both layers.
        Qor2::GameNode::SetParent(sprite, parent.Get());
        sprite->SetY(y);
        if (std::string(name) == "S")
            moving = sprite;
    }
    ASSERT_EQ(Order(*parent), "ASBC");
    moving->SetY(row.y);
    EXPECT_EQ(Order(*parent), row.order);
    EXPECT_FLOAT_EQ(moving->GetY(), row.y);
}

// S starts at 15 between A at 10 and B at 20. At 25 it passes B but not C at 30, giving ABSC; at 5
// it passes A, giving SABC. A sibling with an equal y is not passed from either side, so 20 and 10
// change nothing.
INSTANTIATE_TEST_SUITE_P(B2Sprite, DrawingOrder,
    ::testing::Values(OrderCase { "DownPastOne", GAMELAYER_WORLD, 25.0f, "ABSC" },
        OrderCase { "DownPastAll", GAMELAYER_WORLD, 40.0f, "ABCS" },
        OrderCase { "DownToAnEqualYStops", GAMELAYER_WORLD, 20.0f, "ASBC" },
        OrderCase { "UpPastOne", GAMELAYER_WORLD, 5.0f, "SABC" },
        OrderCase { "UpToAnEqualYStops", GAMELAYER_WORLD, 10.0f, "ASBC" },
        OrderCase { "OtherLayersKeepTheirOrder", GAMELAYER_SCREEN, 40.0f, "ASBC" }),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.label); });

TEST_F(B2SpriteTest, RepositionStandsBeforeTheFirstSiblingLowerOnTheScreen)
{
    Qor2::SmartPtr<Qor2::GameNode> parent(new Qor2::GameNode());
    for (const auto& [name, y] :
        std::vector<std::pair<const char*, float>> { { "A", 10.0f }, { "B", 20.0f }, { "S", 0.0f } }) {
        auto* sprite = new B2Sprite();
        sprite->SetName(name);
        // Here the y is set before there is a parent, so SetY has no siblings to sort against and
        // the placing is left to Reposition.
        sprite->SetY(y);
        Qor2::GameNode::SetParent(sprite, parent.Get());
    }
    auto* placed = static_cast<B2Sprite*>(parent->FindChild("S", false));
    // B at 20 is the first sibling lower than 15, so S goes in front of it. At 25 no sibling is
    // lower and S goes to the end.
    placed->Reposition(3.0f, 15.0f);
    EXPECT_EQ(Order(*parent), "ASB");
    placed->Reposition(3.0f, 25.0f);
    EXPECT_EQ(Order(*parent), "ABS");
    EXPECT_FLOAT_EQ(placed->GetX(), 3.0f);
}

TEST_F(B2SpriteTest, AnOverheadPopsInAboveTheSpriteAndAnEmptyNameRemovesIt)
{
    Level* level = MakeLevel();
    auto* sprite = AddToWorld(*level, 100.0f, 100.0f, "characters");
    sprite->Animate("IDLE", 0);
    sprite->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    sprite->CreateOverhead("OVERHEAD");
    B2Sprite* overhead = sprite->GetOverhead();
    ASSERT_NE(overhead, nullptr);
    EXPECT_EQ(overhead->GetParent(), sprite);
    // The overhead is a child, so its y counts from the sprite's anchor at the bottom: one frame
    // height up, then 8 back down.
    EXPECT_FLOAT_EQ(overhead->GetY(), 8.0f - kFrameHeight);
    EXPECT_FLOAT_EQ(overhead->GetScaleX(), 0.0f);
    // The pop-in starts at scale 0 and needs time to run; 40 frames of 20 ms give it 800 ms to
    // reach full size.
    for (int i = 0; i < 40; ++i)
        Frame(20);
    EXPECT_FLOAT_EQ(overhead->GetScaleX(), 1.0f);

    // The test's own reference keeps the old overhead readable after the sprite has dropped it.
    const Qor2::SmartPtr<B2Sprite> old(overhead);
    sprite->CreateOverhead("");
    EXPECT_EQ(sprite->GetOverhead(), nullptr);
    EXPECT_TRUE(old->IsObsolete());
}

TEST_F(B2SpriteTest, ClearingPopsTheOverheadOutOrRemovesItAtOnceDuringASkip)
{
    Level* level = MakeLevel();
    auto* sprite = AddToWorld(*level, 100.0f, 100.0f, "characters");
    sprite->CreateOverhead("OVERHEAD");
    // The sprite forgets its overhead at once, while the overhead lives on until its pop-out is
    // over. This reference is the test's way to follow it.
    Qor2::SmartPtr<B2Sprite> popping(sprite->GetOverhead());
    sprite->ClearOverhead();
    EXPECT_EQ(sprite->GetOverhead(), nullptr);
    EXPECT_FALSE(popping->IsObsolete());
    for (int i = 0; i < 60 && !popping->IsObsolete(); ++i)
        Frame(20);
    EXPECT_TRUE(popping->IsObsolete());

    sprite->CreateOverhead("OVERHEAD");
    const Qor2::SmartPtr<B2Sprite> skipped(sprite->GetOverhead());
    // During a skip there is no pop-out to wait for: the overhead must be hidden and obsolete as
    // soon as the call returns.
    scene->SetMovieSkipped(true);
    sprite->ClearOverhead();
    EXPECT_TRUE(skipped->IsObsolete());
    EXPECT_FALSE(skipped->IsVisible());
}

TEST_F(B2SpriteTest, AScreenOverheadKeepsItsPlaceOnTheScreenLayerAndGoesWithTheSprite)
{
    Level* level = MakeLevel();
    auto* sprite = AddToWorld(*level, 100.0f, 100.0f, "characters");
    sprite->Animate("IDLE", 0);
    sprite->CreateOverhead("OVERHEAD");
    // The place of an ordinary overhead is the measure: the screen overhead that replaces it has
    // another parent, so its own x and y differ, but it must appear at the same point of the
    // screen.
    const float screenX = sprite->GetOverhead()->GetScreenX();
    const float screenY = sprite->GetOverhead()->GetScreenY();
    sprite->CreateScreenOverhead("OVERHEAD");
    const Qor2::SmartPtr<B2Sprite> overhead(sprite->GetOverhead());
    EXPECT_EQ(overhead->GetParent(), level->GetLayer(GAMELAYER_SCREEN));
    EXPECT_FLOAT_EQ(overhead->GetScreenX(), screenX);
    EXPECT_FLOAT_EQ(overhead->GetScreenY(), screenY);

    // The overhead hangs under the screen layer and not under the sprite, so the tree does not
    // take it along; the sprite has to end it. The bare sprite pointer must not be used after the
    // release.
    sprite->RemoveFromParent();
    sprite->Release();
    EXPECT_TRUE(overhead->IsObsolete());
}

TEST_F(B2SpriteTest, AClickGoesToTheHooksOfItsKindAndAnUnhandledOneCancelsTheEntertainer)
{
    // The script is written before the level is made, so the hook exists when the first click
    // comes. The global "handled" is what the hook returns, which lets the test change the answer
    // between clicks.
    WriteText("scripts/restaurants/restaurant_0.lua",
        "clicks = ''\n"
        "handled = true\n"
        "function onClickObject(what) clicks = clicks .. 'object:' .. what:getType() .. ' ' return handled end\n");
    Level* level = MakeLevel();
    auto* object = AddToWorld<B2Object>(*level, 50.0f, 50.0f, "characters");
    object->SetType("counter");
    // The selection serves as a witness: the sprite's own click handling sets it back to 0, so a 1
    // left standing means that the handling was skipped.
    level->SetEntertainerSelected(1);

    EXPECT_TRUE(object->Click());
    EXPECT_EQ(level->GetEntertainerSelected(), 1) << "a handled click skips the sprite's own";
    lua_State* raw = g_ScriptLuaState;
    EXPECT_EQ(luabind::object_cast<std::string>(luabind::globals(raw)["clicks"]), "object:counter ");

    luabind::globals(raw)["handled"] = false;
    EXPECT_FALSE(object->Click());
    EXPECT_EQ(level->GetEntertainerSelected(), 0);

    // A plain sprite is offered to no hook.
    auto* plain = AddToWorld(*level, 10.0f, 10.0f, "characters");
    luabind::globals(raw)["clicks"] = "";
    level->SetEntertainerSelected(1);
    EXPECT_FALSE(plain->Click());
    EXPECT_EQ(luabind::object_cast<std::string>(luabind::globals(raw)["clicks"]), "");
    EXPECT_EQ(level->GetEntertainerSelected(), 0);

    // The click that makes a waiting entertainer let go is a handled one.
    ASSERT_NE(g_PeopleManager->CreateEntertainer(), nullptr);
    // The same selection and the same sprite as before, but now there is an entertainer to let go,
    // so Click returns true where it returned false.
    level->SetEntertainerSelected(1);
    EXPECT_TRUE(plain->Click());
    EXPECT_EQ(level->GetEntertainerSelected(), 0);
}

TEST_F(B2SpriteTest, AHighlightClickClearsAHintArrowAfterTheClick)
{
    WriteText("scripts/restaurants/restaurant_0.lua", "function onClickObject(what) return true end\n");
    Level* level = MakeLevel();
    auto* table = AddToWorld<B2Object>(*level, 50.0f, 50.0f, "characters");
    table->Animate("IDLE", 0);
    table->CreateHighlight();
    table->CreateOverhead("OVERHEAD");
    // Invoking the highlight runs its click callback without any mouse message. The hook returns
    // true, so the overhead is looked at after handled clicks too.
    table->GetHighlight()->Invoke(nullptr);
    EXPECT_NE(table->GetOverhead(), nullptr) << "only hint arrows go with a click";

    // The tag alone makes the same overhead a hint arrow, and the next click removes it.
    table->GetOverhead()->SetTag(B2Sprite::kHintArrowTag);
    table->GetHighlight()->Invoke(nullptr);
    EXPECT_EQ(table->GetOverhead(), nullptr);
}

TEST_F(B2SpriteTest, TheHighlightFollowsThePictureFrameFlipsAndAnchorAndSelection)
{
    Qor2::SmartPtr<B2Sprite> sprite = MakeCharacter();
    sprite->Animate("CLEAN_LEFT", -1, false, 10);
    sprite->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    sprite->Update(100);
    sprite->Update(100);
    // The highlight is made in the middle of an animation and must take over its state: two
    // updates of 100 ms have brought the sprite to frame 1, mirrored for the left name.
    sprite->CreateHighlight();
    HLObject* highlight = sprite->GetHighlight();
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->GetName(), "HIGHLIGHT");
    EXPECT_EQ(highlight->GetParent(), sprite.Get());
    EXPECT_EQ(highlight->GetCurrentFrame(), 1);
    EXPECT_NE(highlight->GetFlipFlags() & Qor2::FLIP_HORIZONTAL, 0u);
    EXPECT_FLOAT_EQ(highlight->GetAnchorY(), sprite->GetAnchorY());

    sprite->Update(100);
    // A change of picture must reach the highlight as both image and mask, and the flip of
    // CLEAN_LEFT must go, since WORK is not mirrored.
    sprite->Animate("WORK", 0);
    EXPECT_EQ(highlight->GetResourceImage(), Picture("WORK", "characters"));
    EXPECT_EQ(highlight->GetMaskImage(), Picture("WORK", "characters"));
    EXPECT_EQ(highlight->GetFlipFlags() & Qor2::FLIP_HORIZONTAL, 0u);
    sprite->SetSelected(true);
    EXPECT_TRUE(highlight->IsSelected());

    EXPECT_TRUE(sprite->IsClickable());
    // Whether a sprite can be clicked shows in its highlight, which goes inactive along with it.
    sprite->SetClickable(false);
    EXPECT_FALSE(highlight->IsActive());
    EXPECT_FALSE(sprite->IsClickable());

    const Qor2::SmartPtr<HLObject> removed(highlight);
    sprite->RemoveHighlight();
    EXPECT_EQ(sprite->GetHighlight(), nullptr);
    EXPECT_TRUE(removed->IsObsolete());
    EXPECT_EQ(removed->GetFunction(), nullptr) << "a removed highlight calls nobody back";
}

TEST_F(B2SpriteTest, ChainedMovesRunOneAfterAnotherAndTheLastMayRemoveTheSprite)
{
    Level* level = MakeLevel();
    auto* sprite = AddToWorld(*level, 0.0f, 0.0f, "characters");
    // The last move removes the sprite, and this reference lets the test read its position and
    // scale afterwards.
    const Qor2::SmartPtr<B2Sprite> held(sprite);
    // A duration of 0 sets the value at once, without waiting for a frame; ChangeScaleX below does
    // the same.
    sprite->SetLocation(5.0f, 5.0f, 0);
    EXPECT_FLOAT_EQ(sprite->GetX(), 5.0f);
    // The way from x 5 to 105 takes 100 ms, so a frame of 50 ms ends at 55. The second move starts
    // from where this one ends, and its true flag removes the sprite on arrival.
    sprite->AddLocationAnimation(105.0f, 5.0f, 100, false, 0);
    sprite->AddLocationAnimation(105.0f, 55.0f, 100, true, 0);
    Frame(50);
    EXPECT_FLOAT_EQ(sprite->GetX(), 55.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 5.0f) << "the second move waits for the first";
    for (int i = 0; i < 10 && !sprite->IsObsolete(); ++i)
        Frame(50);
    EXPECT_FLOAT_EQ(sprite->GetX(), 105.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 55.0f);
    EXPECT_TRUE(sprite->IsObsolete());

    sprite->ChangeScaleX(2.0f, 0);
    EXPECT_FLOAT_EQ(sprite->GetScaleX(), 2.0f);
}

TEST_F(B2SpriteTest, AScriptedButtonIsMadeHiddenShownClickedHighlightedAndPoppedOut)
{
    WriteText("scripts/restaurants/restaurant_0.lua",
        "clicked = ''\nfunction onClickButton(name) clicked = clicked .. name .. ';' end\n");
    Level* level = MakeLevel();
    auto* sprite = AddToWorld(*level, 200.0f, 100.0f, "characters");
    sprite->ButtonAction("show", "SERVE");
    EXPECT_EQ(level->GetInputNode()->FindChild("BUTTON_SERVE", true), nullptr) << "only \"new\" makes a button";

    // The offset counts from the sprite: 200 + 10 and 100 + 20 put the button at 210, 120. It
    // starts hidden and not clickable, so a script has to bring it out with further actions.
    sprite->ButtonAction("new", "SERVE", 10.0f, 20.0f);
    const Qor2::SmartPtr<Qor2::Button> button(
        dynamic_cast<Qor2::Button*>(level->GetInputNode()->FindChild("BUTTON_SERVE", true)));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetParent(), level->GetInput()) << "under the level's input catcher itself";
    EXPECT_EQ(button->GetResourceImage(), Picture("BUTTON_SERVE", "restaurant_0"));
    EXPECT_FLOAT_EQ(button->GetX(), 210.0f);
    EXPECT_FLOAT_EQ(button->GetY(), 120.0f);
    EXPECT_FALSE(button->IsVisible());
    EXPECT_FALSE(button->IsClickable());

    sprite->ButtonAction("jump", "SERVE");
    sprite->ButtonAction("enable", "SERVE");
    sprite->ButtonAction("popin", "SERVE");
    EXPECT_TRUE(button->IsVisible());
    EXPECT_TRUE(button->IsClickable());
    // Both messages lie on the button's position. The press carries the left button, the release
    // carries 0 because no button is down any more.
    const Qor2::MouseMessageData press(Qor2::MouseMessageData::LeftButton, 210.0f, 120.0f, false);
    const Qor2::MouseMessageData release(0, 210.0f, 120.0f, false);
    button->OnMouseDown(&press);
    // The click is reported on release, and the script gets the name it used itself, SERVE,
    // without the BUTTON_ prefix of the node.
    EXPECT_TRUE(button->OnMouseUp(&release));
    EXPECT_EQ(luabind::object_cast<std::string>(luabind::globals(g_ScriptLuaState)["clicked"]), "SERVE;");

    sprite->ButtonAction("highlight", "SERVE");
    // The overlay removes itself when its blinking is done, so it is held here and waited for, at
    // most 30 frames of 20 ms.
    const Qor2::SmartPtr<Qor2::GameNode> overlay(button->FindChild("HIGHLIGHT", false));
    ASSERT_TRUE(overlay);
    for (int i = 0; i < 30 && !overlay->IsObsolete(); ++i)
        Frame(20);
    EXPECT_TRUE(overlay->IsObsolete()) << "the overlay goes after three blinks";

    sprite->ButtonAction("popout", "SERVE");
    // Popping out shrinks the button to scale 0 and then removes it for good, unlike hiding, so
    // the loop waits for it to become obsolete.
    for (int i = 0; i < 40 && !button->IsObsolete(); ++i)
        Frame(20);
    EXPECT_TRUE(button->IsObsolete());
    EXPECT_FLOAT_EQ(button->GetScaleX(), 0.0f);
}

TEST_F(B2SpriteTest, BlinkingIsDroppedWhileACutSceneIsSkipped)
{
    Qor2::SmartPtr<B2Sprite> sprite = MakeCharacter();
    scene->SetMovieSkipped(true);
    sprite->Blink();
    EXPECT_TRUE(sprite->GetModifiers().empty());
    scene->SetMovieSkipped(false);
    // Out of the skip, one call adds a single modifier, however many blinks it asks for.
    sprite->Blink(0.8f, 0.2f, 2);
    EXPECT_EQ(sprite->GetModifiers().size(), 1u);
}

} // namespace
