/*
 * Checks when the image manager gives up the device copies of render textures. The task manager's
 * stamped frame time is the clock: making or drawing a texture notes that time as its last use,
 * and Update releases what has been idle for more than 500 ms. The fixture joins task manager,
 * image manager and recording renderer, and FrameAt moves the clock and runs one update. Other
 * tests cover the texture counts, a manager without a clock, registration from a second thread and
 * the manager an application makes from its manifest.
 */
#include "engine/core/TaskManager.h"
#include "engine/graphics/ImageManager.h"
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/graphics/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using GraphicsTesting::MemoryTexture;
using GraphicsTesting::RecordingRenderer;

// Counts how often its device copy is released.
class CountingTexture : public MemoryTexture {
public:
    explicit CountingTexture(const boost::shared_ptr<Qor2::ImageManager>& manager)
        : MemoryTexture("counting", 8, 8, 8, 8, manager)
    {
    }
    // The base call must stay: it does the actual release, and the count is only added in front of
    // it.
    void ReleaseDeviceTexture() override
    {
        ++releases;
        MemoryTexture::ReleaseDeviceTexture();
    }
    int releases = 0;
};

class ImageManagerFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        tasks = boost::make_shared<Qor2::TaskManager>();
        manager = boost::make_shared<Qor2::ImageManager>(tasks);
        renderer = boost::make_shared<RecordingRenderer>(manager);
    }

    // The frame clock stands at `now` and the manager runs its frame work.
    void FrameAt(int64_t now)
    {
        // The clock is stamped first because Update judges idle time by it. The 16 stays the same
        // however far the clock jumps, so it plays no part in the 500 ms limit.
        tasks->StampFrameTime(now);
        manager->Update(16);
    }

    boost::shared_ptr<Qor2::TaskManager> tasks;
    boost::shared_ptr<Qor2::ImageManager> manager;
    boost::shared_ptr<RecordingRenderer> renderer;
};

TEST_F(ImageManagerFrames, IdleRenderTextureIsReleasedAfter500MsAndNotBefore)
{
    tasks->StampFrameTime(1000);
    const boost::shared_ptr<Qor2::ImageData> label = renderer->CreateRenderImageData("label", 16, 16, true, false);
    EXPECT_EQ(label->GetLastUse(), 1000) << "stamped when made";
    // 1500 - 1000 is exactly 500 ms, which is still allowed; one more millisecond makes 501 and
    // the texture goes.
    FrameAt(1500);
    EXPECT_FALSE(label->IsLost());
    FrameAt(1501);
    EXPECT_TRUE(label->IsLost());
}

TEST_F(ImageManagerFrames, DrawingTheTextureKeepsItAlive)
{
    tasks->StampFrameTime(1000);
    const boost::shared_ptr<Qor2::ImageData> label = renderer->CreateRenderImageData("label", 16, 16, true, false);
    // The loop spans four times the limit, so the SetTexture call in each step is what keeps the
    // texture. The last draw is at 3000, which moves the limit to 3500.
    for (int64_t now = 1100; now <= 3000; now += 100) {
        tasks->StampFrameTime(now);
        renderer->SetTexture(label);
        manager->Update(100);
        ASSERT_FALSE(label->IsLost()) << "drawn at " << now;
    }
    FrameAt(3500);
    EXPECT_FALSE(label->IsLost());
    FrameAt(3501);
    EXPECT_TRUE(label->IsLost());
}

TEST_F(ImageManagerFrames, PlainAndLostTexturesAreLeftAlone)
{
    tasks->StampFrameTime(0);
    const boost::shared_ptr<Qor2::ImageData> plain = renderer->CreateImageData("plain", 16, 16, false);
    const auto render = boost::make_shared<CountingTexture>(manager);
    // This texture does not come from the renderer, so the test registers it by hand.
    manager->AddRenderTexture(render);
    EXPECT_EQ(manager->GetTextureCount(), 1);
    EXPECT_EQ(manager->GetRenderTextureCount(), 1);
    // At 1000 the texture has been idle for 1000 ms and is released; at 2000 it is already lost,
    // so the count stays at 1.
    FrameAt(1000);
    FrameAt(2000);
    EXPECT_FALSE(plain->IsLost());
    EXPECT_EQ(render->releases, 1) << "a lost texture is not released again";
}

TEST_F(ImageManagerFrames, TimesBeyondThirtyTwoBitsStillCompare)
{
    // Past 2^31 ms (24.8 days) a 32-bit difference would wrap.
    const int64_t start = (int64_t { 1 } << 31) - 1000;
    // The start is 2147482648. Adding 1100 gives 2147483748, 100 past 2^31, so the second frame
    // compares times on both sides of that border.
    tasks->StampFrameTime(start);
    const boost::shared_ptr<Qor2::ImageData> label = renderer->CreateRenderImageData("label", 16, 16, true, false);
    FrameAt(start + 500);
    EXPECT_FALSE(label->IsLost());
    FrameAt(start + 1100);
    EXPECT_TRUE(label->IsLost());
}

TEST_F(ImageManagerFrames, DestroyedTexturesLeaveTheListsAndReleaseAllReachesTheRest)
{
    boost::shared_ptr<Qor2::ImageData> gone = renderer->CreateRenderImageData("gone", 16, 16, true, false);
    const boost::shared_ptr<Qor2::ImageData> kept = renderer->CreateRenderImageData("kept", 16, 16, true, false);
    const boost::shared_ptr<Qor2::ImageData> plain = renderer->CreateImageData("plain", 16, 16, false);
    EXPECT_EQ(manager->GetRenderTextureCount(), 2);
    // Dropping the test's pointer is enough to lower the count, so neither the manager nor the
    // renderer keeps a texture alive.
    gone.reset();
    EXPECT_EQ(manager->GetRenderTextureCount(), 1);
    // No time has passed here: ReleaseAll ignores idle time, but it still spares plain textures.
    manager->ReleaseAll();
    EXPECT_TRUE(kept->IsLost());
    EXPECT_FALSE(plain->IsLost());
}

TEST(ImageManager, WithoutTaskManagerThereIsNoClockAndNoRelease)
{
    const auto manager = boost::make_shared<Qor2::ImageManager>(boost::weak_ptr<Qor2::TaskManager>());
    const auto texture = boost::make_shared<CountingTexture>(manager);
    manager->AddRenderTexture(texture);
    EXPECT_EQ(manager->GetFrameTime(), 0);
    manager->Update(16);
    EXPECT_EQ(texture->releases, 0);
}

TEST(ImageManager, TexturesRegisteredFromAnotherThreadWhileFramesRun)
{
    const auto tasks = boost::make_shared<Qor2::TaskManager>();
    const auto manager = boost::make_shared<Qor2::ImageManager>(tasks);
    std::vector<boost::shared_ptr<Qor2::ImageData>> made;
    std::thread loader([&] {
        for (int i = 0; i < 500; ++i) {
            const auto texture = boost::make_shared<MemoryTexture>("loaded", 4, 4, 4, 4, manager);
            manager->AddRenderTexture(texture);
            // Half of the 500 textures are kept; the others die at the end of their pass, possibly
            // while Update runs on the main thread.
            if (i % 2 == 0)
                made.push_back(texture);
        }
    });
    for (int64_t frame = 0; frame < 200; ++frame) {
        tasks->StampFrameTime(frame * 16);
        manager->Update(16);
    }
    // The count is steady only after the loader has ended. It follows living textures, so it is
    // 250 however the threads interleaved.
    loader.join();
    EXPECT_EQ(manager->GetRenderTextureCount(), 250);
}

using ApplicationTesting::ManifestFixture;

TEST_F(ManifestFixture, ImageManagerCommandMakesTheLastTaskOverTheTaskManager)
{
    WriteManifest(R"(<Command name="imagemanager"/><Command name="taskmanager"/>)");
    Qor2::Application application(kManifestPath);
    application.CreateObjectFactory();
    ASSERT_TRUE(application.ExecuteCommands());
    const boost::shared_ptr<Qor2::ImageManager> manager = application.GetImageManager();
    ASSERT_TRUE(manager);
    application.StartTasks();
    EXPECT_TRUE(application.GetTaskManager()->HasTask(manager));
    // A manager without a task manager reads 0, so 4242 can arrive only through the link.
    application.GetTaskManager()->StampFrameTime(4242);
    EXPECT_EQ(manager->GetFrameTime(), 4242) << "named before the task manager, it still reads its clock";
}

} // namespace
