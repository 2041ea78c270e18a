// Actor sprites: queued commands run one frame each, in order, and never
// after their sprite is gone.
#include "tests/game/world/SpriteKitTestSupport.h"

#include "game/world/ActorSprite.h"
#include "game/world/B2TaskManager.h"
#include "game/world/LoopingSounds.h"

namespace {

using SpriteKitTesting::SpriteKitFixture;

class ActorSpriteTest : public SpriteKitFixture {
protected:
    void SetUp() override
    {
        SpriteKitFixture::SetUp();
        level = MakeLevel();
        actor = AddToWorld<ActorSprite>(*level, 50.0f, 50.0f, "characters");
    }

    void TearDown() override
    {
        LoopingSounds::StopAll();
        SpriteKitFixture::TearDown();
    }

    // The first frame (counted from 1) after which the test holds; 0 when it
    // never did within the limit.
    template <class Test> int FirstFrameWhere(Test test, int limit, int32_t ms = 100)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame(ms);
            if (test())
                return frame;
        }
        return 0;
    }

    Level* level = nullptr;
    ActorSprite* actor = nullptr;
};

TEST_F(ActorSpriteTest, HideWaitShowRunsOnTheFramesOfItsSteps)
{
    actor->QSetVisible(false);
    actor->QWait(500);
    actor->QSetVisible(true);
    EXPECT_TRUE(actor->IsVisible()) << "nothing acts at once";
    std::vector<bool> visible;
    for (int frame = 0; frame < 8; ++frame) {
        Frame(100);
        visible.push_back(actor->IsVisible());
    }
    // Hidden as the first step starts; the wait starts at the next frame and
    // ends five frames of 100 ms later, and the sprite shows in that frame.
    EXPECT_EQ(visible, (std::vector<bool> { false, false, false, false, false, false, true, true }));
}

TEST_F(ActorSpriteTest, ASoundAfterAnAnimationWaitsForItsEndOnlyWithQAnimateWait)
{
    const auto soundPlays = [] { return LoopingSounds::GetUsers("SOUND_LOOP") == 1; };
    actor->QAnimate("WALK_RIGHT", 1, 10);
    actor->QPlaySound("SOUND_LOOP", true);
    EXPECT_EQ(FirstFrameWhere([&] { return actor->GetLoopsLeft() == 1; }, 1), 1);
    EXPECT_EQ(FirstFrameWhere(soundPlays, 10), 1) << "one frame after the animation started";
    EXPECT_EQ(actor->GetLoopsLeft(), 1) << "the animation plays on";
    actor->StopSound("SOUND_LOOP");

    auto* waiting = AddToWorld<ActorSprite>(*level, 80.0f, 50.0f, "characters");
    waiting->QAnimateWait("WALK_RIGHT", 1, 10);
    waiting->QPlaySound("SOUND_LOOP", "sound", true);
    // Started in the first frame; 4 frames of 100 ms, each counted before it
    // shows, so the animation ends in the sixth, and the sound starts then.
    EXPECT_EQ(FirstFrameWhere(soundPlays, 20), 6);
    EXPECT_EQ(waiting->GetLoopsLeft(), 0);
}

TEST_F(ActorSpriteTest, ASpriteDestroyedWithPendingCommandsRunsNoneOfThem)
{
    actor->QPlaySound("SOUND_LOOP", true);
    actor->QCreateOverhead("OVERHEAD");
    actor->QSetVisible(false);
    ASSERT_EQ(g_TaskManager->GetPendingTasks().size(), 3u);
    actor->RemoveFromParent();
    actor->Release();
    actor = nullptr;
    EXPECT_TRUE(g_TaskManager->GetPendingTasks().empty());
    for (int frame = 0; frame < 5; ++frame)
        Frame(100);
    EXPECT_EQ(LoopingSounds::GetUsers("SOUND_LOOP"), -1);
}

TEST_F(ActorSpriteTest, EachCommandCallsItsOperationWhenReached)
{
    actor->QCreateOverhead("OVERHEAD");
    actor->QSetBalloonX(7.0f);
    actor->QSetBalloonY(-3.0f);
    actor->QCreateHighlight();
    actor->QSetClickable(false);
    actor->QSetCurrentFrame(2);
    actor->QBlink(2);
    actor->QRemoveOverhead();
    for (int frame = 0; frame < 9; ++frame)
        Frame(16);
    EXPECT_EQ(actor->GetOverhead(), nullptr);
    EXPECT_FLOAT_EQ(actor->GetBalloonX(), 7.0f);
    EXPECT_FLOAT_EQ(actor->GetBalloonY(), -3.0f);
    ASSERT_NE(actor->GetHighlight(), nullptr);
    EXPECT_FALSE(actor->IsClickable());
    EXPECT_EQ(actor->GetCurrentFrame(), 2);
    EXPECT_TRUE(g_TaskManager->GetPendingTasks().empty());
}

} // namespace
