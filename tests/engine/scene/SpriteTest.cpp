/*
 * Pins down how a sprite takes its state from property keys, Lua tables, setters and the object
 * factory. A table of key cases runs through one parameterised test, which prepares a sprite,
 * applies the keys and checks the result. Separate tests cover geometry that depends on several
 * settings at once: anchor, pivot, frame offset, rotation and parent. The fixtures compare live
 * node and modifier counts before and after each of these separate tests, so an object left behind
 * fails the test that made it.
 */
#include "tests/engine/scene/SpriteTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/LuaRef.h"
#include "engine/core/LuaState.h"
#include "engine/core/ObjectFactory.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cmath>
#include <functional>

namespace {

using Qor2::SmartPtr;
using Qor2::Sprite;
using SceneTesting::MakeDefinition;
using SceneTesting::MakeFramesImage;
using Keys = std::vector<std::pair<std::string, std::string>>;

// Nodes and modifiers made by a test are all gone at its end.
class SpriteFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Locals of the test body, including its SmartPtrs, are destroyed before TearDown runs, so
        // a sprite still counted here is held by something else.
        EXPECT_EQ(Qor2::GameNode::GetLiveCount(), m_NodesBefore) << "nodes leaked";
        EXPECT_EQ(Qor2::Modifier::GetLiveCount(), m_ModifiersBefore) << "modifiers leaked";
    }

    // GoogleTest builds a new fixture object for each test, so these initialisers take the
    // baseline just before that test, ahead of SetUp. Objects left by an earlier test are not
    // blamed on this one.
    int32_t m_NodesBefore = Qor2::GameNode::GetLiveCount();
    int32_t m_ModifiersBefore = Qor2::Modifier::GetLiveCount();
};

// One row of the key table. The name becomes part of the test's name, so it must be unique and
// hold only characters GoogleTest accepts there, such as letters and digits.
struct KeyCase {
    const char* name;
    // Set up on the sprite before the keys are applied.
    std::function<void(Sprite&)> before;
    // A vector of pairs rather than a map, so the definition receives the keys in the order
    // written in the row.
    Keys keys;
    std::function<void(Sprite&)> check;
};

// Stands in for rows that need no preparation. The test calls the function unconditionally, and an
// empty std::function would throw.
void Nothing(Sprite&)
{
}

// Derives straight from TestWithParam and not from SpriteFixture, so the table rows run without
// the live count checks.
class SpriteKeys : public ::testing::TestWithParam<KeyCase> { };

TEST_P(SpriteKeys, ApplyPropertiesReadsTheKey)
{
    const KeyCase& c = GetParam();
    // The rows rely on this 40 x 20 size: a centred point has x = 20, and the bottom right corner
    // is (40, 20). Changing it means changing their expected numbers.
    SmartPtr<Sprite> sprite = new Sprite(0.0f, 0.0f, 40.0f, 20.0f);
    c.before(*sprite);
    sprite->ApplyProperties(MakeDefinition("Sprite", c.keys));
    c.check(*sprite);
}

// Values are strings, as a data file gives them, so each row also covers the conversion: "0x10"
// becomes frame 16, which exists because that row's picture has 20 frames.
const KeyCase kKeyCases[] = {
    { "SizeWithoutImage", Nothing, { { "width", "100" }, { "height", "50" } },
        [](Sprite& s) {
            EXPECT_FLOAT_EQ(s.GetWidth(), 100.0f);
            EXPECT_FLOAT_EQ(s.GetHeight(), 50.0f);
        } },
    { "HexColourKeepsAlpha", [](Sprite& s) { s.SetAlpha(0.5f); }, { { "color", "#FF8000" } },
        [](Sprite& s) {
            EXPECT_FLOAT_EQ(s.GetColor().red, 1.0f);
            // Hex 80 is 128, hence 128/255. The colour text has no alpha digits, so the 0.5 set
            // beforehand must survive.
            EXPECT_FLOAT_EQ(s.GetColor().green, 128.0f / 255.0f);
            EXPECT_FLOAT_EQ(s.GetColor().blue, 0.0f);
            EXPECT_FLOAT_EQ(s.GetAlpha(), 0.5f);
        } },
    { "ScaleBeatsScaleX", Nothing, { { "scale", "2" }, { "scalex", "3" } },
        [](Sprite& s) {
            // With both keys present the common scale decides both axes, and the 3 for x is not
            // applied on top.
            EXPECT_FLOAT_EQ(s.GetScaleX(), 2.0f);
            EXPECT_FLOAT_EQ(s.GetScaleY(), 2.0f);
        } },
    { "ScaleXAloneLeavesY", Nothing, { { "scalex", "3" } },
        [](Sprite& s) {
            EXPECT_FLOAT_EQ(s.GetScaleX(), 3.0f);
            EXPECT_FLOAT_EQ(s.GetScaleY(), 1.0f);
        } },
    { "FlipBoth", Nothing, { { "flip", "both" } },
        [](Sprite& s) { EXPECT_EQ(s.GetFlipFlags(), uint32_t(Qor2::FLIP_HORIZONTAL | Qor2::FLIP_VERTICAL)); } },
    { "FlipVertical", Nothing, { { "flip", "vertical" } },
        [](Sprite& s) { EXPECT_EQ(s.GetFlipFlags(), uint32_t(Qor2::FLIP_VERTICAL)); } },
    { "FlipNoneNeverClears", [](Sprite& s) { s.SetFlipHorizontal(true); }, { { "flip", "none" } },
        [](Sprite& s) { EXPECT_EQ(s.GetFlipFlags(), uint32_t(Qor2::FLIP_HORIZONTAL)); } },
    { "BlendModeByName", Nothing, { { "blendmode", "additive" } },
        [](Sprite& s) { EXPECT_EQ(s.GetBlendMode(), Qor2::BLEND_MODE_ADDITIVE); } },
    { "EmptyBlendModeIsSix", Nothing, { { "blendmode", "" } },
        [](Sprite& s) { EXPECT_EQ(s.GetBlendMode(), Qor2::BLEND_MODE_6); } },
    { "UnknownBlendModeKeepsTheMode", [](Sprite& s) { s.SetBlendMode(Qor2::BLEND_MODE_COPY); },
        { { "blendmode", "screen" } }, [](Sprite& s) { EXPECT_EQ(s.GetBlendMode(), Qor2::BLEND_MODE_COPY); } },
    { "AnchorXAloneIsCustom", Nothing, { { "anchorpointx", "10" } },
        [](Sprite& s) {
            // A single coordinate is enough to turn the anchor into a custom one; the coordinate
            // not given stays at 0.
            EXPECT_EQ(s.GetAnchor().kind, Qor2::ANCHOR_CUSTOM);
            EXPECT_FLOAT_EQ(s.GetAnchorX(), 10.0f);
            EXPECT_FLOAT_EQ(s.GetAnchorY(), 0.0f);
        } },
    { "AnchorNameIsMeasuredOnTheShape", Nothing, { { "anchorpoint", "bottomright" }, { "anchorpointx", "3" } },
        [](Sprite& s) {
            // The name wins over the explicit x of 3: the anchor is measured at the corner of the
            // 40 x 20 shape.
            EXPECT_EQ(s.GetAnchor().kind, Qor2::ANCHOR_BOTTOMRIGHT);
            EXPECT_FLOAT_EQ(s.GetAnchorX(), 40.0f);
            EXPECT_FLOAT_EQ(s.GetAnchorY(), 20.0f);
            EXPECT_FLOAT_EQ(s.GetPivot().offset.x, 40.0f) << "the linked pivot follows";
        } },
    { "UnknownAnchorNameKeepsTheKind", [](Sprite& s) { s.SetAnchorPointType(Qor2::ANCHOR_CENTER); },
        { { "anchorpoint", "middle" } },
        [](Sprite& s) {
            // A name that is not recognised must not reset the anchor set beforehand, so x is
            // still half of 40.
            EXPECT_EQ(s.GetAnchor().kind, Qor2::ANCHOR_CENTER);
            EXPECT_FLOAT_EQ(s.GetAnchorX(), 20.0f);
        } },
    { "PivotUnlinks", Nothing, { { "pivotpoint", "center" } },
        [](Sprite& s) {
            // Naming a pivot breaks its link to the anchor. The pivot goes to x = 20 while the
            // anchor stays at 0, unlike the anchor row above, where the pivot moved along.
            EXPECT_FALSE(s.IsPivotLinkedToAnchor());
            EXPECT_FLOAT_EQ(s.GetPivot().offset.x, 20.0f);
            EXPECT_FLOAT_EQ(s.GetAnchorX(), 0.0f);
        } },
    { "RenderFlags", Nothing, { { "roundpos", "true" }, { "usealphachannel", "false" } },
        [](Sprite& s) {
            EXPECT_TRUE(s.GetRenderFlags() & Qor2::RENDER_FLAG_ROUND_POSITION);
            EXPECT_FALSE(s.GetRenderFlags() & Qor2::RENDER_FLAG_USE_ALPHA_CHANNEL);
        } },
    { "AnglesInRadians", Nothing, { { "rotation", "1.5" }, { "skewx", "0.25" }, { "skewy", "-0.5" } },
        [](Sprite& s) {
            EXPECT_FLOAT_EQ(s.GetRotation(), 1.5f);
            EXPECT_FLOAT_EQ(s.GetSkewX(), 0.25f);
            EXPECT_FLOAT_EQ(s.GetSkewY(), -0.5f);
        } },
    { "CurrentFrameInHex", [](Sprite& s) { s.SetResourceImage(MakeFramesImage(20, 8, 8)); },
        { { "currentframe", "0x10" } }, [](Sprite& s) { EXPECT_EQ(s.GetCurrentFrame(), 16); } },
    { "FrameTime80StartsAnEndlessForwardLoop", Nothing, { { "frametime", "80" } },
        [](Sprite& s) {
            const Qor2::ModifierFrame* frames = s.FindFrameModifier();
            // A failed ASSERT returns from this lambda only, which is enough to keep the lines
            // below from using a null pointer.
            ASSERT_NE(frames, nullptr);
            EXPECT_EQ(frames->GetFrameTime(), 80);
            EXPECT_LE(frames->GetLoops(), 0) << "endless";
            EXPECT_EQ(frames->GetDirection(), Qor2::FRAME_FORWARD);
            EXPECT_EQ(frames->GetClient(), &s);
        } },
    { "FrameTimeChangesTheRunningAnimation",
        [](Sprite& s) { s.AddModifier(new Qor2::ModifierFrame(50, 2, Qor2::FRAME_FORWARD, false), true); },
        { { "frametime", "30" }, { "framedirection", "backward" } },
        [](Sprite& s) {
            // Still one modifier: the keys alter the animation already running instead of adding a
            // second beside it.
            ASSERT_EQ(s.GetModifiers().size(), 1u);
            EXPECT_EQ(s.FindFrameModifier()->GetFrameTime(), 30);
            EXPECT_EQ(s.FindFrameModifier()->GetDirection(), Qor2::FRAME_BACKWARD);
        } },
    { "FrameTime0CancelsTheAnimation",
        [](Sprite& s) { s.AddModifier(new Qor2::ModifierFrame(50, 0, Qor2::FRAME_FORWARD, false), true); },
        { { "frametime", "0" } },
        [](Sprite& s) {
            // Cancelling only marks the modifier. It stays findable until the next tick removes
            // it, so code that looks up the frame modifier in between must expect a cancelled one.
            ASSERT_NE(s.FindFrameModifier(), nullptr);
            EXPECT_TRUE(s.FindFrameModifier()->IsCancelled());
            s.Tick(16);
            EXPECT_TRUE(s.GetModifiers().empty()) << "the node's list drops it in the next tick";
        } },
    { "Command", Nothing, { { "command", "open" } }, [](Sprite& s) { EXPECT_EQ(s.GetCommand(), "open"); } },
};

INSTANTIATE_TEST_SUITE_P(Table, SpriteKeys, ::testing::ValuesIn(kKeyCases),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// With a centred anchor at (100, 100) the 40 x 20 picture starts at (80, 90). Relocating to the
// top left moves the node to that point, so the edges stay where they were.
TEST_F(SpriteFixture, RelocatingTheAnchorKeepsThePictureInPlace)
{
    SmartPtr<Sprite> sprite = new Sprite(100.0f, 100.0f, 40.0f, 20.0f);
    sprite->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    EXPECT_FLOAT_EQ(sprite->GetLeft(), 80.0f);
    sprite->RelocateAnchorPointType(Qor2::ANCHOR_TOPLEFT);
    EXPECT_FLOAT_EQ(sprite->GetX(), 80.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 90.0f);
    EXPECT_FLOAT_EQ(sprite->GetLeft(), 80.0f);
    EXPECT_FLOAT_EQ(sprite->GetTop(), 90.0f);
}

// Rotation and scale work about the pivot, so changing the pivot alone would shift the picture.
// The position has to change to compensate, and the bounds are compared with a tolerance because
// float rounding enters the calculation.
TEST_F(SpriteFixture, RelocatingThePivotKeepsATurnedPictureInPlace)
{
    SmartPtr<Sprite> sprite = new Sprite(50.0f, 30.0f, 40.0f, 20.0f);
    sprite->SetRotation(0.7f);
    sprite->SetScale(1.5f);
    const Qor2::RectF before = sprite->GetBoundingRect();
    sprite->RelocatePivotPointType(Qor2::ANCHOR_BOTTOMRIGHT);
    EXPECT_FLOAT_EQ(sprite->GetPivot().offset.x, 40.0f);
    EXPECT_NE(sprite->GetX(), 50.0f) << "the node moved to make up for the new pivot";
    const Qor2::RectF after = sprite->GetBoundingRect();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_NEAR(after.width, before.width, 1e-3f);
    EXPECT_NEAR(after.height, before.height, 1e-3f);
}

TEST_F(SpriteFixture, AFrameOutsideThePictureShowsNothingAndLeavesNoShape)
{
    SmartPtr<Sprite> sprite = new Sprite(0.0f, 0.0f, MakeFramesImage(2, 16, 12));
    EXPECT_FLOAT_EQ(sprite->GetWidth(), 16.0f);
    // Two frames have the indices 0 and 1, so 3 is out of range. The index is stored all the same,
    // but image, shape and width go, and a valid index brings them back.
    sprite->SetCurrentFrame(3);
    EXPECT_EQ(sprite->GetImage(), nullptr);
    EXPECT_EQ(sprite->GetShape(), nullptr);
    EXPECT_FLOAT_EQ(sprite->GetWidth(), 0.0f);
    EXPECT_EQ(sprite->GetCurrentFrame(), 3) << "the index is kept";
    sprite->SetCurrentFrame(1);
    EXPECT_EQ(sprite->GetImage(), sprite->GetResourceImage()->GetFrame(1));
    EXPECT_FLOAT_EQ(sprite->GetHeight(), 12.0f);
}

TEST_F(SpriteFixture, TheFrameOffsetCentresAnchorsOnTheFullSize)
{
    // A trimmed 10 x 6 frame drawn at (3, 2) comes from a 16 x 10 picture.
    SmartPtr<Sprite> sprite = new Sprite(0.0f, 0.0f, MakeFramesImage(1, 10, 6, Qor2::Point_t<float>(3.0f, 2.0f)));
    sprite->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    sprite->UpdateSizeFromImage();
    EXPECT_FLOAT_EQ(sprite->GetWidth(), 10.0f);
    // The offset counts on both sides: 10 + 2 * 3 = 16 and 6 + 2 * 2 = 10. The centre is therefore
    // (8, 5), not the (5, 3) of the trimmed frame.
    EXPECT_FLOAT_EQ(sprite->GetAnchorX(), 8.0f);
    EXPECT_FLOAT_EQ(sprite->GetAnchorY(), 5.0f);
}

TEST_F(SpriteFixture, LastFrameWithoutPictureIsFrameZero)
{
    SmartPtr<Sprite> sprite = new Sprite(0.0f, 0.0f, 10.0f, 10.0f);
    sprite->SetCurrentFrame(2);
    // Called for its effect, not its result: it moves the sprite to the last frame. Without a
    // picture the frame count is 1, so index 2 falls back to 0.
    sprite->GetLastFrame();
    EXPECT_EQ(sprite->GetCurrentFrame(), 0);
    EXPECT_EQ(sprite->GetFrameCount(), 1);
}

TEST_F(SpriteFixture, NearlyNoSizeRemovesTheShape)
{
    SmartPtr<Sprite> sprite = new Sprite(5.0f, 5.0f, 10.0f, 10.0f);
    EXPECT_TRUE(sprite->IsInside(6.0f, 6.0f));
    // The sprite covers x from 5 to 15, so 16 lies just outside.
    EXPECT_FALSE(sprite->IsInside(16.0f, 6.0f));
    // A tiny width counts as no size, so the shape is dropped rather than kept with 0.0005. Hit
    // tests then fail everywhere, and the bounds are the shared empty rectangle.
    sprite->SetSize(0.0005f, 0.0f);
    EXPECT_EQ(sprite->GetShape(), nullptr);
    EXPECT_FLOAT_EQ(sprite->GetWidth(), 0.0f);
    EXPECT_FALSE(sprite->IsInside(6.0f, 6.0f));
    EXPECT_FLOAT_EQ(sprite->GetBoundingRect().x, Qor2::g_EmptyBounds.x);
}

TEST_F(SpriteFixture, HitTestsFollowParentAnchorAndRotation)
{
    SmartPtr<Sprite> parent = new Sprite(100.0f, 50.0f, 1.0f, 1.0f);
    // A plain pointer will do, as the parent keeps the child once it is added; it may be used only
    // while the parent lives.
    Sprite* child = new Sprite(20.0f, 0.0f, 40.0f, 10.0f);
    parent->AddChild(child);
    child->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    child->SetRotation(1.5707964f);
    // Turned upright about its centre at (120, 50) on the screen.
    EXPECT_TRUE(child->IsInside(120.0f, 35.0f));
    // Upright, the child covers x 115 to 125 and y 30 to 70. This point would be a hit without the
    // rotation, just as (120, 35) would be a miss.
    EXPECT_FALSE(child->IsInside(135.0f, 50.0f));
    const Qor2::Point_t<float> local = child->ScreenToLocal(120.0f, 50.0f);
    // Local coordinates start at the shape's top left corner and not at the anchor, so the centre
    // of the 40 x 10 shape is (20, 5).
    EXPECT_NEAR(local.x, 20.0f, 1e-4f);
    EXPECT_NEAR(local.y, 5.0f, 1e-4f);
    const Qor2::Point_t<float> back = child->LocalToScreen(20.0f, 5.0f);
    EXPECT_NEAR(back.x, 120.0f, 1e-4f);
    EXPECT_NEAR(back.y, 50.0f, 1e-4f);
}

// Setting a text on the copy writes into the text object both sprites hold, so the source changes
// too. Setting an empty text only lets go of the copy's own reference, and the source keeps its
// text.
TEST_F(SpriteFixture, CopiesShareTheToolTipText)
{
    SmartPtr<Sprite> source = new Sprite(0.0f, 0.0f, 10.0f, 10.0f);
    source->SetToolTip("Hot coffee");
    SmartPtr<Sprite> copy = new Sprite(*source);
    copy->SetToolTip("Cold coffee");
    EXPECT_EQ(source->GetToolTip()->GetString(), "Cold coffee");
    copy->SetToolTip("");
    EXPECT_EQ(copy->GetToolTip(), nullptr);
    ASSERT_NE(source->GetToolTip(), nullptr);
    EXPECT_EQ(source->GetToolTip()->GetString(), "Cold coffee");
}

TEST_F(SpriteFixture, DebugTextEndsWithThePosition)
{
    SmartPtr<Sprite> sprite = new Sprite(1.5f, 2.0f, 10.0f, 10.0f);
    const std::string text = sprite->ToStringList();
    // The expected ending has 11 characters, counting the trailing space; coordinates are printed
    // with one decimal.
    EXPECT_EQ(text.substr(text.size() - 11), "(1.5, 2.0) ");
}

// A table a script hands over, in a state of its own.
Qor2::LuaRef ScriptTable(const boost::shared_ptr<Qor2::LuaState>& state, const std::string& table)
{
    const std::string chunk = "return " + table;
    EXPECT_EQ(luaL_dostring(state->Raw(), chunk.c_str()), LUA_OK);
    // The chunk returns the table, which leaves it on top of the stack, and index -1 refers to
    // that entry.
    return Qor2::LuaRef(state, -1);
}

TEST_F(SpriteFixture, AScriptTableGivesPlacementAndLook)
{
    const auto state = boost::make_shared<Qor2::LuaState>();
    // Script keys may be written anchorPoint or anchorpoint; this table uses the first form and
    // the one below the second.
    SmartPtr<Sprite> sprite = new Sprite(ScriptTable(state,
        R"({ name = "cup", x = 12, alpha = 0.25, anchorPoint = "bottom", blendMode = "copy",
             pivotpoint = { x = 3 }, image = "CUP" })"));
    EXPECT_EQ(sprite->GetName(), "cup");
    EXPECT_FLOAT_EQ(sprite->GetX(), 12.0f);
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.25f);
    EXPECT_EQ(sprite->GetAnchor().kind, Qor2::ANCHOR_BOTTOM);
    EXPECT_EQ(sprite->GetBlendMode(), Qor2::BLEND_MODE_COPY);
    EXPECT_EQ(sprite->GetPivot().kind, Qor2::ANCHOR_CUSTOM);
    EXPECT_FLOAT_EQ(sprite->GetPivot().offset.x, 3.0f);
    EXPECT_FLOAT_EQ(sprite->GetPivot().offset.y, 0.0f) << "y stays the current pivot's";
    EXPECT_EQ(sprite->GetResourceImage(), nullptr) << "an image without a section is no image";

    SmartPtr<Sprite> odd = new Sprite(ScriptTable(state, R"({ anchorpoint = "middle", blendmode = "screen" })"));
    // This differs from ApplyProperties, where an unknown anchor name keeps the previous kind.
    // Code that reads the kind must therefore cope with -1.
    EXPECT_EQ(odd->GetAnchor().kind, -1) << "an unknown anchor name is kept as no kind";
    EXPECT_EQ(odd->GetBlendMode(), Qor2::BLEND_MODE_BLEND) << "an unknown blend name keeps the mode";
}

class SpriteFromData : public SpriteFixture {
protected:
    void SetUp() override
    {
        // The global application has to exist before its factory is created, and the test body
        // reaches the factory through it. The live counts were already taken when the fixture was
        // constructed.
        g_Application = boost::make_shared<Qor2::Application>("properties/application.xml");
        g_Application->CreateObjectFactory();
    }

    void TearDown() override
    {
        // The application goes first, so that nothing it still holds is counted as a leak by the
        // base class check.
        g_Application.reset();
        SpriteFixture::TearDown();
    }
};

TEST_F(SpriteFromData, TheFactoryBuildsSpritesWithTheirFrameAnimations)
{
    auto definition = MakeDefinition("Sprite", { { "name", "clock" }, { "x", "10" }, { "width", "30" } });
    const auto modifiers = definition->AddVector("modifiers");
    modifiers->Add(MakeDefinition("ModifierFrame", { { "frametime", "50" }, { "loopcount", "2" } }));
    // The factory picks the class from the definition's type name. The cast gives null for any
    // other node type, and the ASSERT below stops the test before that null is used.
    SmartPtr<Sprite> sprite = dynamic_cast<Sprite*>(g_Application->GetObjectFactory()->Create(definition));
    ASSERT_NE(sprite.Get(), nullptr);
    EXPECT_EQ(sprite->GetName(), "clock");
    EXPECT_FLOAT_EQ(sprite->GetX(), 10.0f);
    EXPECT_FLOAT_EQ(sprite->GetWidth(), 30.0f);
    ASSERT_NE(sprite->FindFrameModifier(), nullptr);
    EXPECT_EQ(sprite->FindFrameModifier()->GetFrameTime(), 50);
    // The nested definition sets its own loop count of 2, whereas a frametime key on the sprite
    // itself starts an endless loop.
    EXPECT_EQ(sprite->FindFrameModifier()->GetLoops(), 2);
}

} // namespace
