/*
 * Checks the renderer's rules on error texts, texture sizes, image creation, window messages,
 * vertex capacity and render targets, then the locking of textures and batch buffers.
 * RecordingRenderer notes calls such as ResetDevice in its log and projection changes in a second
 * list, and the tests compare both with the calls they expect. MemoryTexture counts device locks
 * and unlocks, so a nested lock can be told from one that reached the device. Each test builds its
 * own objects; the one that replaces the log sink puts the previous one back.
 */
#include "engine/graphics/GameWindow.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/WindowMessages.h"
#include "platform/Log.h"
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/support/HeadlessWindow.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

namespace {

using GraphicsTesting::MemoryTexture;
using GraphicsTesting::RecordingRenderer;

// Code 1 lies between codes that have a text but has none itself, so the lookup must cope with
// gaps as well as with values past either end, such as -1 and 15.
TEST(RendererErrors, TextsByCodeWithUnknownCodesReadingUnknown)
{
    EXPECT_EQ(Qor2::Renderer::GetErrorText(0), "None.");
    EXPECT_EQ(Qor2::Renderer::GetErrorText(3), "No window handle.");
    EXPECT_EQ(Qor2::Renderer::GetErrorText(10), "No adapter supports the minimum required texture size (1024x1024).");
    EXPECT_EQ(Qor2::Renderer::GetErrorText(14), "The DirectX device was NULL.");
    EXPECT_EQ(Qor2::Renderer::GetErrorText(1), "Unknown error.");
    EXPECT_EQ(Qor2::Renderer::GetErrorText(15), "Unknown error.");
    EXPECT_EQ(Qor2::Renderer::GetErrorText(-1), "Unknown error.");
}

// A renderer whose device demands power-of-two or square textures.
class DemandingRenderer : public RecordingRenderer {
public:
    DemandingRenderer(bool powerOfTwo, bool square) { SetTextureCapabilities(powerOfTwo, square); }
};

// Rows fill this by position: device demands, requested size, expected size. Swapping the two
// flags or two of the sizes would still compile, so keep the field order in step with the table.
struct TextureSizeCase {
    bool powerOfTwo;
    bool square;
    int32_t width;
    int32_t height;
    int32_t expectedWidth;
    int32_t expectedHeight;
};

class RendererTextureSize : public ::testing::TestWithParam<TextureSizeCase> { };

TEST_P(RendererTextureSize, FollowsTheDeviceCapabilities)
{
    const TextureSizeCase& c = GetParam();
    DemandingRenderer renderer(c.powerOfTwo, c.square);
    // AdjustTextureSize changes its arguments in place, so it gets copies and the const row stays
    // as the reference.
    int32_t width = c.width;
    int32_t height = c.height;
    renderer.AdjustTextureSize(width, height);
    EXPECT_EQ(width, c.expectedWidth) << "power of two " << c.powerOfTwo << ", square " << c.square;
    EXPECT_EQ(height, c.expectedHeight) << "power of two " << c.powerOfTwo << ", square " << c.square;
}

// With powers of two each side rounds up on its own, so 300x100 becomes 512x128. With square
// textures the shorter side grows to the longer, giving 300x300, and both demands together give
// 512x512. Sides that are already powers of two stay, as 1 and 1024 do, while 513 goes up to 1024.
INSTANTIATE_TEST_SUITE_P(Table, RendererTextureSize,
    ::testing::Values(TextureSizeCase { true, false, 300, 100, 512, 128 },
        TextureSizeCase { false, true, 300, 100, 300, 300 }, TextureSizeCase { true, true, 300, 100, 512, 512 },
        TextureSizeCase { false, false, 300, 100, 300, 100 }, TextureSizeCase { true, false, 1, 1, 1, 1 },
        TextureSizeCase { true, false, 1024, 513, 1024, 1024 }),
    [](const ::testing::TestParamInfo<TextureSizeCase>& info) {
        const TextureSizeCase& c = info.param;
        // The label lists the demands before the requested size: the third row reads "power of two
        // square 300x100", the fourth just "300x100".
        return TestSupport::RowName(info.index,
            std::string(c.powerOfTwo ? "power of two " : "") + (c.square ? "square " : "") + std::to_string(c.width)
                + "x" + std::to_string(c.height));
    });

TEST(RendererImages, TooLargeTextureGivesAnImageWithoutFrames)
{
    const auto renderer = boost::make_shared<RecordingRenderer>();
    // The limit is inclusive and holds for each side: 1024 still fits, while 1025 fails even with
    // a height of 16.
    EXPECT_TRUE(renderer->FitsMaxTextureSize(1024, 1024));
    EXPECT_FALSE(renderer->FitsMaxTextureSize(1025, 16));
    // A refused size still yields an image object, not null, so callers have to look at the frame
    // count to notice the failure.
    const boost::shared_ptr<Qor2::Image> refused = renderer->CreateImage("big", 2000, 16, false);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->GetFrameCount(), 0);
    const boost::shared_ptr<Qor2::Image> made = renderer->CreateRenderImage("label", 64, 32, true, false);
    ASSERT_EQ(made->GetFrameCount(), 1);
    EXPECT_EQ(made->GetWidth(), 64);
    EXPECT_TRUE(Qor2::Image::GetRenderTarget(made->GetData())) << "a render image is its own target";
    EXPECT_FALSE(Qor2::Image::GetRenderTarget(renderer->CreateImage("plain", 8, 8, false)->GetData()));
}

TEST(RendererMessages, WindowChangesResetTheDeviceMinimisingOnlyInFullScreen)
{
    const auto window = boost::make_shared<TestSupport::HeadlessWindow>();
    const auto renderer = boost::make_shared<RecordingRenderer>(nullptr, window);
    // Clears the log before each message, so the returned list holds just what that one message
    // caused.
    const auto send = [&](int32_t id) {
        renderer->log.clear();
        renderer->OnMessage(Qor2::Message(id));
        return renderer->log;
    };
    const std::vector<std::string> reset { "ResetDevice" };
    EXPECT_EQ(send(Qor2::MSG_FULLSCREEN_CHANGED), reset);
    EXPECT_EQ(send(Qor2::MSG_RESTORED), reset);
    EXPECT_TRUE(send(Qor2::MSG_MINIMIZED_CHANGED).empty()) << "windowed";
    // The same message that did nothing a line earlier now resets the device; the full-screen
    // state is the sole difference.
    window->SetFullscreen(true);
    EXPECT_EQ(send(Qor2::MSG_MINIMIZED_CHANGED), reset);
    EXPECT_EQ(send(Qor2::MSG_CURSOR_CHANGED), std::vector<std::string> { "ApplyCustomCursor" });
    EXPECT_TRUE(send(Qor2::MSG_ACTIVE_CHANGED).empty());
}

// Sixteen-bit indices can tell 65536 vertices apart, so a request for 70000 is cut to the maximum
// and logged. A request for 2, too few for a triangle, leaves the capacity at that maximum, while
// 1000 is taken as given.
TEST(RendererVertexCapacity, StaysWithinWhatSixteenBitIndicesReach)
{
    std::string log;
    // The sink writes to a local string by reference, so the previous sink must be back before
    // this test returns. The checks in between are EXPECTs, which carry on after a failure and so
    // still reach the restoring call.
    const Qor2::Platform::LogSink previous
        = Qor2::Platform::SetLogSink([&log](const std::string& text) { log += text; });
    RecordingRenderer renderer;
    renderer.SetVertexCapacity(70000);
    EXPECT_EQ(renderer.GetVertexCapacity(), Qor2::Renderer::kMaxVertexCapacity);
    EXPECT_NE(log.find("70000 vertices"), std::string::npos) << log;
    renderer.SetVertexCapacity(2);
    EXPECT_EQ(renderer.GetVertexCapacity(), Qor2::Renderer::kMaxVertexCapacity);
    renderer.SetVertexCapacity(1000);
    EXPECT_EQ(renderer.GetVertexCapacity(), 1000);
    Qor2::Platform::SetLogSink(previous);
}

TEST(RendererTargets, DefaultTargetResetsTheProjectionOthersTakeTheirSize)
{
    const auto renderer = boost::make_shared<RecordingRenderer>();
    const auto back = renderer->MakeBackBuffer(800, 600);
    ASSERT_TRUE(renderer->GetDefaultGraphics());
    EXPECT_EQ(renderer->GetDefaultGraphics()->GetTarget(), back);
    const auto label = boost::make_shared<GraphicsTesting::RecordingTarget>(*renderer, "label", 64, 32);
    renderer->SetRenderTarget(label);
    renderer->SetRenderTarget(back);
    // Making the back buffer added no projection entry; the two entries come from the two
    // SetRenderTarget calls, in their order.
    EXPECT_EQ(renderer->projections, (std::vector<std::string> { "64x32", "default" }));
    // The default graphics object goes away together with the default target, so it can be null
    // between targets.
    renderer->SetDefaultRenderTarget(nullptr);
    EXPECT_FALSE(renderer->GetDefaultGraphics());
    renderer->Release();
    EXPECT_FALSE(renderer->GetVertexBuffer());
    EXPECT_FALSE(renderer->GetCurrentRenderTarget());
}

TEST(Lockable, ReadOnlyLockRefusesANestedWritableOne)
{
    MemoryTexture texture("t", 4, 4, 4, 4);
    ASSERT_TRUE(texture.Lock(true));
    // The refused lock must not count: two locks succeed in this block, and two unlocks have to
    // bring the texture back to unlocked.
    EXPECT_FALSE(texture.Lock(false));
    EXPECT_TRUE(texture.Lock(true));
    EXPECT_TRUE(texture.Unlock());
    EXPECT_TRUE(texture.Unlock());
    EXPECT_FALSE(texture.IsLocked());

    ASSERT_TRUE(texture.Lock(false));
    EXPECT_TRUE(texture.Lock(true)) << "a read-only lock nests in a writable one";
    EXPECT_EQ(texture.GetLockCount(), 2);
    texture.Unlock();
    texture.Unlock();
    // Four locks succeeded in this test, but just the outermost of each nested pair reached the
    // device, hence two device locks and two unlocks.
    EXPECT_EQ(texture.deviceLocks, 2);
    EXPECT_EQ(texture.deviceUnlocks, 2);
    EXPECT_TRUE(texture.Unlock()) << "unlocking an unlocked texture does nothing";
    EXPECT_EQ(texture.deviceUnlocks, 2);
}

TEST(Lockable, FailedDeviceLockLeavesTheTextureUnlocked)
{
    MemoryTexture texture("t", 4, 4, 4, 4);
    texture.failLocks = true;
    EXPECT_FALSE(texture.Lock(false));
    EXPECT_FALSE(texture.IsLocked());
    // The data pointer has to stay null after a failure, so no caller can write through memory
    // that was not locked.
    EXPECT_EQ(texture.GetData(), nullptr);
}

// The flag of these buffers means discard, unlike the read-only flag of a texture's Lock.
// Discarding sets the fill back to 0, while a lock with false keeps the 40 vertices and 60 indices
// so that more can follow them.
TEST(BatchBuffers, DiscardingLockStartsANewBatchKeepingLockAppends)
{
    Qor2::MemoryVertexBuffer vertices(100);
    Qor2::MemoryIndexBuffer indices(100);
    ASSERT_TRUE(vertices.Lock(true));
    ASSERT_TRUE(indices.Lock(true));
    vertices.SetFill(40);
    indices.SetFill(60);
    EXPECT_FALSE(indices.Lock(false)) << "index buffers lock once";
    EXPECT_TRUE(vertices.Unlock());
    EXPECT_TRUE(indices.Unlock());
    // A second unlock reports failure here, whereas an unlocked texture answers true.
    EXPECT_FALSE(indices.Unlock());
    EXPECT_EQ(indices.GetData(), nullptr);

    ASSERT_TRUE(vertices.Lock(false));
    ASSERT_TRUE(indices.Lock(false));
    EXPECT_EQ(vertices.GetFill(), 40);
    EXPECT_EQ(indices.GetFill(), 60);
    vertices.Unlock();
    indices.Unlock();
    ASSERT_TRUE(vertices.Lock(true));
    ASSERT_TRUE(indices.Lock(true));
    EXPECT_EQ(vertices.GetFill(), 0);
    EXPECT_EQ(indices.GetFill(), 0);
    // The size follows the capacity, not the fill, which is 0 by now: 100 vertices of 24 bytes
    // each.
    EXPECT_EQ(vertices.GetSizeInBytes(), 2400);
}

} // namespace
