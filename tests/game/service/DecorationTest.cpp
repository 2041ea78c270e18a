// Decorations' pictures and animations, the hidden objects and the piano.
#include "tests/game/world/ObjectTestSupport.h"

#include "engine/scene/ModifierFrame.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/service/Decoration.h"
#include "game/service/Friend.h"
#include "game/service/Piano.h"
#include "game/shell/ModifierSwing.h"
#include "game/world/HLObject.h"

namespace {

using namespace ObjectTesting;

// The in-memory counterpart of an XML element named by the type, with the id "b2object" and an
// image. It lets a test construct an object directly, without a preset file.
boost::shared_ptr<Qor2::PropertyNode> ObjectNode(const std::string& type, const std::string& image)
{
    auto node = boost::make_shared<Qor2::PropertyNode>("b2object", type);
    node->AddValue(new Qor2::PropertyValue("image", image, true));
    return node;
}

// The frame time of the decoration's endless frame animation; 0 for none.
int32_t AnimationFrameTime(const B2Object& object)
{
    // The first frame animation found decides. One that does not loop endlessly gives -1, a value
    // that no case expects, so it fails the comparison instead of passing as a still picture.
    for (const auto& modifier : object.GetModifiers()) {
        if (const auto* frames = dynamic_cast<const Qor2::ModifierFrame*>(modifier.Get()))
            return frames->GetLoops() == -1 ? frames->GetFrameTime() : -1;
    }
    return 0;
}

// One row of the table below: what is bought and which constants exist before the decoration is
// made, then the picture and frame time it must end up with.
struct PictureCase {
    const char* name;
    const char* image;
    int upgrade; // the upgrade listing it, bought; -1 for none
    // Names of the constants to define; one that is left out stays undefined, which is how the
    // cases without a time are made.
    std::vector<const char*> timeConstants;
    const char* shown;
    int32_t frameTime;
};

class DecorationPictureTest : public ObjectFixture, public ::testing::WithParamInterface<PictureCase> { };

TEST_P(DecorationPictureTest, ShowsTheUpgradedPictureOnlyWhereItExistsAndAnimatesByTheShownName)
{
    const PictureCase& c = GetParam();
    // The purchase and the constants come before the constructor, because the picture and
    // animation are checked right after it with no frame run in between.
    if (c.upgrade >= 0)
        Buy(c.upgrade, true);
    // The two values differ so that the frame time tells which constant was used: 30 for the
    // upgraded picture's own, 50 for any other.
    for (const char* constant : c.timeConstants)
        SetConstant(constant, "Integer", std::string(constant) == "ANIM_UPGRADE_TIME" ? "30" : "50");
    Qor2::SmartPtr<Decoration> decoration(new Decoration(ObjectNode("Decoration", c.image)));
    EXPECT_EQ(decoration->GetImageName(), c.shown);
    EXPECT_EQ(AnimationFrameTime(*decoration), c.frameTime);
}

// PLAIN stays still even with PLAIN_TIME defined, so a time alone does not animate a picture. With
// upgrade 1 bought, ANIM turns into ANIM_UPGRADE and takes 30 from ANIM_UPGRADE_TIME; when only
// ANIM_TIME exists it gets 0, not 50. The case names become test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, DecorationPictureTest,
    ::testing::Values(PictureCase { "PlainStill", "PLAIN", -1, { "PLAIN_TIME" }, "PLAIN", 0 },
        // Bought, but the section has no upgraded picture.
        PictureCase { "UpgradeWithoutItsPicture", "PLAIN", 3, {}, "PLAIN", 0 },
        PictureCase { "AnimatedByItsTime", "ANIM", -1, { "ANIM_TIME" }, "ANIM", 50 },
        PictureCase { "AnimatedWithoutTimeStandsStill", "ANIM", -1, {}, "ANIM", 0 },
        PictureCase { "UpgradedTakesItsOwnTime", "ANIM", 1, { "ANIM_TIME", "ANIM_UPGRADE_TIME" }, "ANIM_UPGRADE", 30 },
        PictureCase { "UpgradedIgnoresThePlainTime", "ANIM", 1, { "ANIM_TIME" }, "ANIM_UPGRADE", 0 },
        PictureCase { "UnderWaterModeIsNeverUpgraded", "UNDER_WATER_MODE", 2, {}, "UNDER_WATER_MODE", 0 }),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

class FriendTest : public ObjectFixture {
protected:
    // The found flags and their count live with the player's trophy manager, not in the Friend, so
    // they outlast any single object.
    BrunchleyTrophyManager& Trophies() { return *GetCurrentPlayer()->GetTrophyManager(); }
};

TEST_F(FriendTest, AFoundHiddenObjectIsInvisibleFromTheStart)
{
    // Marks object 0, the star, as found before the Friend is constructed; the constructor then
    // hides it and makes no highlight.
    Trophies().CheckFoundObjects(0);
    Qor2::SmartPtr<Friend> star(new Friend(ObjectNode("Friend", "DECO_LK_STAR")));
    EXPECT_EQ(star->GetFriendIndex(), 0);
    EXPECT_FALSE(star->IsVisible());
    EXPECT_EQ(star->GetHighlight(), nullptr);
}

TEST_F(FriendTest, AClickFindsItHidesItAndQueuesItsDialogOnce)
{
    // Not found yet, so this star is visible and has a highlight, the opposite of the test above.
    Qor2::SmartPtr<Friend> star(new Friend(ObjectNode("Friend", "DECO_LK_STAR")));
    ASSERT_TRUE(star->IsVisible());
    ASSERT_NE(star->GetHighlight(), nullptr);
    EXPECT_EQ(star->GetHighlight()->GetAlphaHitmaskThreshold(), -1);

    EXPECT_TRUE(star->OnClick());
    EXPECT_TRUE(Trophies().IsFriendFound(0));
    EXPECT_EQ(Trophies().GetNumFriendsFound(), 1);
    EXPECT_FALSE(star->IsVisible());
    EXPECT_FALSE(star->GetHighlight()->IsHighlighted());
    EXPECT_EQ(scene->GetQueuedDialog(), "DIALOG_STAR");

    // The scene opened the dialog; a second click finds the flag set.
    scene->SetQueuedDialog("");
    // Calling OnClick directly reaches the star although it is hidden by now. The emptied dialog
    // name would show a second queueing, and the count must stay at 1.
    star->OnClick();
    EXPECT_EQ(scene->GetQueuedDialog(), "");
    EXPECT_EQ(Trophies().GetNumFriendsFound(), 1);
}

TEST_F(FriendTest, APictureThatIsNoneOfTheTenMakesAPlainDecoration)
{
    // An unknown picture gives the index -1. The click must then leave everything alone: no
    // hiding, no dialog and no count.
    Qor2::SmartPtr<Friend> other(new Friend(ObjectNode("Friend", "DECO_LK_NONE")));
    EXPECT_EQ(other->GetFriendIndex(), -1);
    EXPECT_TRUE(other->IsVisible());
    EXPECT_EQ(other->GetHighlight(), nullptr);
    other->OnClick();
    EXPECT_TRUE(other->IsVisible());
    EXPECT_EQ(scene->GetQueuedDialog(), "");
    EXPECT_EQ(Trophies().GetNumFriendsFound(), 0);
    // Index 9 is the last of the ten. An index past the end, such as 12, falls back to the key of
    // the first, the star.
    EXPECT_STREQ(Friend::GetDialogKey(9), "DIALOG_EGG");
    EXPECT_STREQ(Friend::GetDialogKey(12), "DIALOG_STAR");
}

using PianoTest = ObjectFixture;

TEST_F(PianoTest, ABoughtPianoGetsItsPlayerWithASwingingHeadANotBoughtOneNone)
{
    // The preset uses the picture PLAIN, which upgrade 3 lists, so buying that upgrade is what
    // makes this piano a bought one.
    WritePreset("piano.xml", "Piano", "image=\"PLAIN\">");
    B2Object* plain = Create(Element("piano.xml"));
    ASSERT_NE(plain, nullptr) << "an upgrade's piano stands unbought";
    EXPECT_EQ(plain->GetFirstChild(), nullptr);

    // The player is added while the piano is created, so the purchase has to come before the
    // second Create; the first piano would not gain one.
    NewDay();
    Buy(3, true);
    B2Object* bought = Create(Element("piano.xml"));
    ASSERT_NE(bought, nullptr);
    auto* body = dynamic_cast<Qor2::Sprite*>(bought->GetFirstChild());
    ASSERT_NE(body, nullptr);
    // Siblings are drawn in order, later ones on top, so the head has to come second and last.
    auto* head = dynamic_cast<Qor2::Sprite*>(body->GetNextSibling());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetNextSibling(), nullptr) << "the head is drawn over the body";
    // The head stands 14 further along x and 8 further along y than the body. Whole numbers this
    // small are exact in a float, so a plain comparison is enough.
    EXPECT_EQ(body->GetX(), -10.0f);
    EXPECT_EQ(body->GetY(), -157.0f);
    EXPECT_EQ(head->GetX(), 4.0f);
    EXPECT_EQ(head->GetY(), -149.0f);
    EXPECT_EQ(head->GetAnchor().kind, Qor2::ANCHOR_BOTTOM);
    // Fatal, because front() on an empty list below would be undefined.
    ASSERT_EQ(head->GetModifiers().size(), 1u);
    EXPECT_NE(dynamic_cast<ModifierSwing*>(head->GetModifiers().front().Get()), nullptr);
    EXPECT_TRUE(body->GetModifiers().empty());
}

} // namespace
