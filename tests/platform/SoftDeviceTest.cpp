/*
 * Drives the software device through its public calls and checks both the answers and the pixels
 * left behind. The first two tests build a SoftDirect of their own; the others share the fixture's
 * m_Device, m_Vertices and m_Indices and change them by locks, render states, loss and Reset. A
 * typical test creates or locks a resource, writes 32-bit ARGB words into it, unlocks it, draws or
 * copies, and reads pixels back. ASSERT guards steps that later lines depend on, EXPECT checks
 * facts that stand alone. Many refusals are checked only as "not Ok", which leaves the exact error
 * code open.
 */
#include "SoftDeviceFixture.h"

#include <cstdlib>
#include <cstring>
#include <thread>

namespace SoftDeviceTesting {
namespace {

// The second adapter has a display mode but no capabilities. Index 1 must therefore answer the
// mode query and still refuse both the capability query and the creation of a device.
TEST(SoftDirectTest, AdaptersAnswerModesCapabilitiesAndFormats)
{
    SoftAdapter second = MakeAdapter(1920, 1080);
    second.hasCaps = false;
    SoftDirect direct({ MakeAdapter(), second });
    ASSERT_EQ(direct.GetAdapterCount(), 2);
    DisplayMode mode;
    ASSERT_EQ(direct.GetAdapterDisplayMode(1, mode), Result::Ok);
    EXPECT_EQ(mode.width, 1920);
    EXPECT_EQ(BitsPerPixel(mode.format), 32);
    // Modes are counted and numbered per format. With three X8R8G8B8 modes the valid indices are 0
    // to 2, so index 3 below is the first one past the end, just as adapter 2 is with two
    // adapters.
    EXPECT_EQ(direct.GetAdapterModeCount(0, Format::X8R8G8B8), 3);
    EXPECT_EQ(direct.GetAdapterModeCount(0, Format::R5G6B5), 1);
    ASSERT_EQ(direct.EnumAdapterModes(0, Format::X8R8G8B8, 1, mode), Result::Ok);
    EXPECT_EQ(mode.width, 800);
    EXPECT_NE(direct.EnumAdapterModes(0, Format::X8R8G8B8, 3, mode), Result::Ok);
    EXPECT_NE(direct.GetAdapterDisplayMode(2, mode), Result::Ok);

    Capabilities caps;
    ASSERT_EQ(direct.GetDeviceCaps(0, caps), Result::Ok);
    EXPECT_GE(caps.maxTextureWidth, 1024);
    EXPECT_TRUE(caps.miscCaps & MiscCaps::SeparateAlphaBlend);
    EXPECT_NE(direct.GetDeviceCaps(1, caps), Result::Ok);
    PresentParameters parameters;
    std::shared_ptr<SoftDevice> device;
    // A refused creation must also leave the out pointer empty, so that a caller who tests only
    // the pointer gets the same answer.
    EXPECT_NE(direct.CreateDevice(1, 0, CreateFlags::SoftwareVertexProcessing, parameters, device), Result::Ok);
    EXPECT_FALSE(device);

    // The second argument is the display format, the last one the format asked about. R5G6B5 is
    // refused in either place, although adapter 0 lists one mode of that format.
    EXPECT_EQ(
        direct.CheckDeviceFormat(0, Format::X8R8G8B8, Usage::RenderTarget, ResourceType::Texture, Format::A8R8G8B8),
        Result::Ok);
    EXPECT_NE(direct.CheckDeviceFormat(0, Format::X8R8G8B8, 0, ResourceType::Texture, Format::R5G6B5), Result::Ok);
    EXPECT_NE(direct.CheckDeviceFormat(0, Format::R5G6B5, 0, ResourceType::Texture, Format::A8R8G8B8), Result::Ok);
}

TEST(SoftDirectTest, DisplaysComeFromSdlWithFourByteModesAsThirtyTwoBits)
{
    // The dummy driver lets SDL report a display on a machine without a screen. SDL chooses its
    // driver when its video part starts, so this must come before CreateFromDisplays; the final 1
    // replaces a value that is already set.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::unique_ptr<SoftDirect> direct = SoftDirect::CreateFromDisplays();
    ASSERT_TRUE(direct);
    ASSERT_GE(direct->GetAdapterCount(), 1);
    DisplayMode desktop;
    ASSERT_EQ(direct->GetAdapterDisplayMode(0, desktop), Result::Ok);
    EXPECT_GT(desktop.width, 0);
    EXPECT_EQ(BitsPerPixel(desktop.format), 32);
    EXPECT_GE(direct->GetAdapterModeCount(0, desktop.format), 1);
    // A window that belongs to no display gives -1, which cannot be mistaken for adapter 0.
    EXPECT_EQ(direct->GetAdapterOfWindow(12345), -1);

    // The parameters go in with their default size and come back holding the desktop's, so
    // CreateDevice writes to its argument as well as reading it.
    PresentParameters parameters;
    std::shared_ptr<SoftDevice> device;
    ASSERT_EQ(direct->CreateDevice(0, 0, CreateFlags::HardwareVertexProcessing, parameters, device), Result::Ok);
    EXPECT_EQ(parameters.backBufferWidth, desktop.width);
    EXPECT_EQ(parameters.backBufferHeight, desktop.height);
}

// Walks through the loss cycle in order: lost, returned but not reset, reset.
// SimulateDeviceLoss(false) keeps Reset failing until SimulateDeviceReturn is called, while
// DrawingWhileLostLeavesTheTargetAlone passes true and can reset at once.
TEST_F(SoftDeviceFixture, LostDeviceRefusesDefaultPoolLocksUntilReset)
{
    auto managed = MakeTexture(4, 4, [](int, int) { return 0u; });
    m_Device->SimulateDeviceLoss(false);
    EXPECT_EQ(m_Device->TestCooperativeLevel(), Result::DeviceLost);
    // Starts as null so that the check after the refused lock shows that no pointer was handed
    // out.
    void* data = nullptr;
    EXPECT_NE(m_Vertices->Lock(0, 0, data, LockFlags::Discard), Result::Ok);
    EXPECT_EQ(data, nullptr);
    EXPECT_NE(m_Indices->Lock(0, 0, data, LockFlags::Discard), Result::Ok);
    LockedRect locked;
    EXPECT_EQ(managed->LockRect(0, locked, nullptr, 0), Result::Ok) << "managed textures outlive a loss";
    managed->UnlockRect(0);
    EXPECT_EQ(m_Device->Present(), Result::DeviceLost);

    PresentParameters parameters = m_Device->GetPresentParameters();
    EXPECT_EQ(m_Device->Reset(parameters), Result::DeviceLost) << "not resettable yet";
    m_Device->SimulateDeviceReturn();
    EXPECT_EQ(m_Device->TestCooperativeLevel(), Result::DeviceNotReset);
    // The return of the device is not enough: buffers stay locked out until a Reset succeeds.
    EXPECT_NE(m_Vertices->Lock(0, 0, data, LockFlags::Discard), Result::Ok);

    // A size unlike the fixture's shows that Reset builds a new back buffer from the parameters;
    // its width is read back as 32 below.
    parameters.backBufferWidth = 32;
    parameters.backBufferHeight = 16;
    ASSERT_EQ(m_Device->Reset(parameters), Result::Ok);
    EXPECT_EQ(m_Device->TestCooperativeLevel(), Result::Ok);
    ASSERT_EQ(m_Vertices->Lock(0, 0, data, LockFlags::Discard), Result::Ok);
    EXPECT_NE(data, nullptr);
    m_Vertices->Unlock();
    std::shared_ptr<SoftSurface> backBuffer;
    m_Device->GetRenderTarget(0, backBuffer);
    EXPECT_EQ(backBuffer->Width(), 32);
    // Starts at 1, so a query that wrote nothing would fail the check instead of passing it by
    // chance.
    uint32_t blending = 1;
    m_Device->GetRenderState(RenderState::AlphaBlendEnable, blending);
    EXPECT_EQ(blending, 0u) << "Reset returns the states to their defaults";
}

TEST_F(SoftDeviceFixture, DrawingWhileLostLeavesTheTargetAlone)
{
    ClearTarget(Argb(255, 1, 2, 3));
    void* data = nullptr;
    // The vertices must go in before the loss, since this lock is refused on a lost device.
    ASSERT_EQ(m_Vertices->Lock(0, 0, data, LockFlags::Discard), Result::Ok);
    Vertex quad[3] = { { 0, 0, 0, 0xFFFFFFFF, 0, 0 }, { 40, 0, 0, 0xFFFFFFFF, 0, 0 }, { 0, 40, 0, 0xFFFFFFFF, 0, 0 } };
    std::memcpy(data, quad, sizeof quad);
    m_Vertices->Unlock();
    m_Device->SimulateDeviceLoss(true);
    // A draw on a lost device still reports Ok, so drawing code need not handle the loss; Present
    // and TestCooperativeLevel are the calls that report it.
    EXPECT_EQ(m_Device->DrawPrimitive(PrimitiveType::TriangleList, 0, 1), Result::Ok);
    PresentParameters parameters = m_Device->GetPresentParameters();
    ASSERT_EQ(m_Device->Reset(parameters), Result::Ok);
    EXPECT_EQ(Pixel(1, 1), 0xFF000000u) << "the new back buffer starts black";
}

// One lock at a time is allowed on a level or buffer, and neither ReadOnly nor NoOverwrite lifts
// that rule. An unlock without a lock is refused too.
TEST_F(SoftDeviceFixture, LocksAreExclusiveAndGiveThePitch)
{
    std::shared_ptr<SoftTexture> texture;
    ASSERT_EQ(m_Device->CreateTexture(10, 6, 1, 0, Format::A8R8G8B8, Pool::Managed, texture), Result::Ok);
    LockedRect whole, again;
    ASSERT_EQ(texture->LockRect(0, whole, nullptr, 0), Result::Ok);
    // The pitch is in bytes: 10 pixels of 4 bytes each.
    EXPECT_EQ(whole.pitch, 40);
    EXPECT_NE(texture->LockRect(0, again, nullptr, LockFlags::ReadOnly), Result::Ok);
    EXPECT_EQ(texture->UnlockRect(0), Result::Ok);
    EXPECT_NE(texture->UnlockRect(0), Result::Ok);
    Rect part { 2, 3, 5, 6 };
    ASSERT_EQ(texture->LockRect(0, again, &part, 0), Result::Ok);
    // A partial lock points at the rectangle's first pixel: 3 rows of 40 bytes plus 2 pixels of 4
    // bytes is 128. The comparison uses the pointer of the earlier lock, so the level's memory
    // must stay in place between locks.
    EXPECT_EQ(static_cast<unsigned char*>(again.bits) - static_cast<unsigned char*>(whole.bits), 3 * 40 + 2 * 4);
    texture->UnlockRect(0);
    // Only the right edge is at fault: 11 is past the width of 10.
    Rect outside { 8, 0, 11, 1 };
    EXPECT_NE(texture->LockRect(0, again, &outside, 0), Result::Ok);

    void* data = nullptr;
    ASSERT_EQ(m_Indices->Lock(0, 0, data, LockFlags::Discard), Result::Ok);
    EXPECT_NE(m_Indices->Lock(0, 0, data, LockFlags::NoOverwrite), Result::Ok);
    EXPECT_EQ(m_Indices->Unlock(), Result::Ok);
    EXPECT_NE(m_Vertices->Lock(0, m_Vertices->LengthBytes() + 4, data, 0), Result::Ok);
}

// Asking for 0 levels gives the full chain down to 1 by 1. From 1024 by 256 that is 11 levels, as
// 1024 is halved ten times; the height reaches 1 at level 8 and stays there.
TEST_F(SoftDeviceFixture, TexturesGetTheLevelsAskedFor)
{
    std::shared_ptr<SoftTexture> texture;
    ASSERT_EQ(m_Device->CreateTexture(1024, 256, 0, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default, texture),
        Result::Ok);
    EXPECT_EQ(texture->GetLevelCount(), 11);
    SurfaceDescription description;
    ASSERT_EQ(texture->GetLevelDescription(10, description), Result::Ok);
    EXPECT_EQ(description.width, 1);
    EXPECT_EQ(description.height, 1);
    // Three refusals, each for one reason: a render target outside the default pool, a 16-bit
    // format, and a width of 8192.
    EXPECT_NE(
        m_Device->CreateTexture(8, 8, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Managed, texture), Result::Ok);
    EXPECT_NE(m_Device->CreateTexture(8, 8, 1, 0, Format::R5G6B5, Pool::Managed, texture), Result::Ok);
    EXPECT_NE(m_Device->CreateTexture(8192, 8, 1, 0, Format::A8R8G8B8, Pool::Managed, texture), Result::Ok);
}

// A new texture is black and transparent on every level, also where its
// memory held another texture's pixels a moment before.
TEST_F(SoftDeviceFixture, NewTexturesAreBlackAndTransparent)
{
    for (int round = 0; round < 2; ++round) {
        // Declared inside the loop so that the test lets go of the first texture before the second
        // round asks for one of the same size, which makes it likely that the memory is used
        // again.
        std::shared_ptr<SoftTexture> texture;
        ASSERT_EQ(m_Device->CreateTexture(64, 32, 0, 0, Format::A8R8G8B8, Pool::Managed, texture), Result::Ok);
        for (int level = 0; level < texture->GetLevelCount(); ++level) {
            LockedRect locked;
            ASSERT_EQ(texture->LockRect(level, locked, nullptr, 0), Result::Ok);
            SurfaceDescription description;
            texture->GetLevelDescription(level, description);
            for (int y = 0; y < description.height; ++y) {
                // Rows are stepped in bytes by the pitch, as it need not be the width times four
                // on every level.
                auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(locked.bits) + y * locked.pitch);
                for (int x = 0; x < description.width; ++x) {
                    ASSERT_EQ(row[x], 0u) << "round " << round << ", level " << level << " at " << x << "," << y;
                    // Leaves white behind for the second round, where an uncleared pixel would
                    // then show.
                    row[x] = 0xFFFFFFFFu;
                }
            }
            texture->UnlockRect(level);
        }
    }
}

// The render image round trip: pixels made in system memory go up to the
// target texture, a pass draws into it and the picture comes back down.
TEST_F(SoftDeviceFixture, SurfacesMoveBetweenSystemMemoryAndTheDevice)
{
    std::shared_ptr<SoftTexture> target;
    ASSERT_EQ(
        m_Device->CreateTexture(8, 8, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default, target), Result::Ok);
    std::shared_ptr<SoftSurface> targetSurface, copy;
    target->GetSurfaceLevel(0, targetSurface);
    ASSERT_EQ(m_Device->CreateOffscreenPlainSurface(8, 8, Format::A8R8G8B8, Pool::SystemMemory, copy), Result::Ok);
    LockedRect locked;
    ASSERT_EQ(copy->LockRect(locked, nullptr, 0), Result::Ok);
    // Red holds the pixel's index, so a value read back tells where it came from. The flat index
    // relies on a pitch of exactly 8 pixels.
    for (int i = 0; i < 64; ++i)
        static_cast<uint32_t*>(locked.bits)[i] = Argb(255, uint32_t(i), 0, 0);
    copy->UnlockRect();
    ASSERT_EQ(m_Device->UpdateSurface(*copy, nullptr, *targetSurface, nullptr), Result::Ok);

    ASSERT_EQ(m_Device->SetRenderTarget(0, targetSurface), Result::Ok);
    // The projection has to follow the size of the new target, or the quad's coordinates would no
    // longer be its pixels.
    UseProjection(8, 8);
    m_Device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
    DrawQuad(0, 0, 2, 2, Argb(255, 0, 255, 0));
    ASSERT_EQ(m_Device->GetRenderTargetData(*targetSurface, *copy), Result::Ok);
    ASSERT_EQ(copy->LockRect(locked, nullptr, LockFlags::ReadOnly), Result::Ok);
    const uint32_t* pixels = static_cast<const uint32_t*>(locked.bits);
    EXPECT_EQ(pixels[0], Argb(255, 0, 255, 0));
    // Index 9 is column 1 of row 1, the last pixel inside the 2 by 2 quad. Index 10 is its right
    // neighbour and must still hold the uploaded value.
    EXPECT_EQ(pixels[9], Argb(255, 0, 255, 0));
    EXPECT_EQ(pixels[10], Argb(255, 10, 0, 0));
    EXPECT_EQ(pixels[63], Argb(255, 63, 0, 0));
    copy->UnlockRect();

    std::shared_ptr<SoftSurface> small, opaque;
    m_Device->CreateOffscreenPlainSurface(4, 4, Format::A8R8G8B8, Pool::SystemMemory, small);
    m_Device->CreateOffscreenPlainSurface(8, 8, Format::X8R8G8B8, Pool::SystemMemory, opaque);
    // Reading back needs a surface of the same size and the same format; each of these two breaks
    // one condition.
    EXPECT_NE(m_Device->GetRenderTargetData(*targetSurface, *small), Result::Ok);
    EXPECT_NE(m_Device->GetRenderTargetData(*targetSurface, *opaque), Result::Ok);
    EXPECT_NE(m_Device->UpdateSurface(*targetSurface, nullptr, *copy, nullptr), Result::Ok) << "wrong direction";
    // A 4 by 4 source placed at 6,6 would reach to 10, past the target's 8.
    Point beyond { 6, 6 };
    EXPECT_NE(m_Device->UpdateSurface(*small, nullptr, *targetSurface, &beyond), Result::Ok);
    m_Device->SimulateDeviceLoss(true);
    EXPECT_EQ(m_Device->GetRenderTargetData(*targetSurface, *copy), Result::DeviceLost);
}

TEST_F(SoftDeviceFixture, UpdateTextureCopiesEveryCommonLevel)
{
    std::shared_ptr<SoftTexture> staging, target;
    ASSERT_EQ(m_Device->CreateTexture(4, 4, 0, 0, Format::A8R8G8B8, Pool::SystemMemory, staging), Result::Ok);
    ASSERT_EQ(
        m_Device->CreateTexture(4, 4, 0, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default, target), Result::Ok);
    for (int level = 0; level < staging->GetLevelCount(); ++level) {
        LockedRect locked;
        ASSERT_EQ(staging->LockRect(level, locked, nullptr, 0), Result::Ok);
        // Marks the first pixel of each level with its own value, 0x11111111, 0x22222222 and
        // 0x33333333 for the sizes 4, 2 and 1, so a level copied to the wrong place is noticed.
        static_cast<uint32_t*>(locked.bits)[0] = 0x11111111u * uint32_t(level + 1);
        staging->UnlockRect(level);
    }
    staging->AddDirtyRect(nullptr);
    ASSERT_EQ(m_Device->UpdateTexture(*staging, *target), Result::Ok);
    for (int level = 0; level < target->GetLevelCount(); ++level) {
        std::shared_ptr<SoftSurface> surface;
        target->GetSurfaceLevel(level, surface);
        EXPECT_EQ(surface->Pixels()[0], 0x11111111u * uint32_t(level + 1)) << "level " << level;
    }
}

TEST_F(SoftDeviceFixture, IndexedDrawsRefuseIndicesOutsideTheirRange)
{
    m_Device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
    std::vector<Vertex> vertices
        = { { 0, 0, 0, 0xFFFFFFFF, 0, 0 }, { 9, 0, 0, 0xFFFFFFFF, 0, 0 }, { 0, 9, 0, 0xFFFFFFFF, 0, 0 } };
    void* data = nullptr;
    m_Vertices->Lock(0, 0, data, LockFlags::Discard);
    std::memcpy(data, vertices.data(), sizeof(Vertex) * 3);
    m_Vertices->Unlock();
    // The draw below promises three vertices from 0 on, so index 7 breaks the promise even if the
    // buffer holds such a vertex.
    uint16_t indices[3] = { 0, 1, 7 };
    m_Indices->Lock(0, 0, data, LockFlags::Discard);
    std::memcpy(data, indices, sizeof indices);
    m_Indices->Unlock();
    EXPECT_EQ(m_Device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 3, 0, 1), Result::InvalidCall);
    // A triangle needs three indices and only two are left from this start.
    EXPECT_EQ(m_Device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 3, m_Indices->IndexCount() - 2, 1),
        Result::InvalidCall);
    EXPECT_EQ(m_Device->DrawPrimitive(PrimitiveType::TriangleList, 4096, 1), Result::InvalidCall)
        << "past the end of the vertex buffer";
    EXPECT_EQ(Pixel(1, 1), 0xFF000000u);
}

TEST_F(SoftDeviceFixture, CullingFollowsTheWinding)
{
    m_Device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
    std::vector<Vertex> clockwise
        = { { 0, 0, 0, 0xFFFFFFFF, 0, 0 }, { 9, 0, 0, 0xFFFFFFFF, 0, 0 }, { 0, 9, 0, 0xFFFFFFFF, 0, 0 } };
    // CullMode names the winding that is thrown away. The culled draw comes first, because the
    // white left by the other one would hide its result.
    m_Device->SetRenderState(RenderState::CullMode, CullMode::Clockwise);
    Draw(PrimitiveType::TriangleList, clockwise);
    EXPECT_EQ(Pixel(1, 1), 0xFF000000u);
    m_Device->SetRenderState(RenderState::CullMode, CullMode::CounterClockwise);
    Draw(PrimitiveType::TriangleList, clockwise);
    EXPECT_EQ(Pixel(1, 1), 0xFFFFFFFFu);
}

TEST_F(SoftDeviceFixture, ColorFillAndClearStayInsideTheirRectangles)
{
    std::shared_ptr<SoftSurface> backBuffer;
    m_Device->GetRenderTarget(0, backBuffer);
    // Rectangles leave out their right and bottom edges: this one fills columns 0 to 4, and the
    // one from 20 to 22 fills columns 20 and 21.
    Rect bar { 0, 0, 5, kHeight };
    ClearTarget(Argb(255, 200, 200, 200));
    ASSERT_EQ(m_Device->ColorFill(*backBuffer, &bar, 0xFF000000), Result::Ok);
    Rect middle { 20, 20, 22, 21 };
    ASSERT_EQ(m_Device->Clear(1, &middle, ClearFlags::Target, Argb(255, 0, 0, 255), 1.0f, 0), Result::Ok);
    EXPECT_EQ(Pixel(4, 47), 0xFF000000u);
    EXPECT_EQ(Pixel(5, 47), Argb(255, 200, 200, 200));
    EXPECT_EQ(Pixel(21, 20), Argb(255, 0, 0, 255));
    EXPECT_EQ(Pixel(22, 20), Argb(255, 200, 200, 200));
    std::shared_ptr<SoftSurface> memory;
    m_Device->CreateOffscreenPlainSurface(4, 4, Format::A8R8G8B8, Pool::SystemMemory, memory);
    EXPECT_NE(m_Device->ColorFill(*memory, nullptr, 0), Result::Ok);
}

TEST_F(SoftDeviceFixture, PresentWithoutAWindowKeepsTheFrame)
{
    ClearTarget(Argb(255, 7, 8, 9));
    // The stored frame is empty until the first Present and then holds one word for each pixel of
    // the target.
    EXPECT_TRUE(m_Device->GetPresentedFrame().empty());
    ASSERT_EQ(m_Device->Present(), Result::Ok);
    ASSERT_EQ(m_Device->GetPresentedFrame().size(), size_t(kWidth * kHeight));
    EXPECT_EQ(m_Device->GetPresentedFrame()[100], Argb(255, 7, 8, 9));
}

TEST_F(SoftDeviceFixture, CursorTakesItsPictureAndHotSpot)
{
    std::shared_ptr<SoftTexture> texture
        = MakeTexture(4, 4, [](int x, int y) { return Argb(255, uint32_t(x), uint32_t(y), 0); });
    std::shared_ptr<SoftSurface> picture;
    texture->GetSurfaceLevel(0, picture);
    ASSERT_EQ(m_Device->SetCursorProperties(1, 2, *picture), Result::Ok);
    EXPECT_EQ(m_Device->GetCursorHotSpot().y, 2);
    // Pixel 6 of a picture 4 wide is column 2 of row 1, hence red 2 and green 1.
    EXPECT_EQ(m_Device->GetCursorPixels()[6], Argb(255, 2, 1, 0));
    // ShowCursor returns the state before the call, so the first showing answers false.
    EXPECT_FALSE(m_Device->ShowCursor(true));
    EXPECT_TRUE(m_Device->IsCursorShown());
    // The hot spot must lie inside the picture, whose columns end at 3.
    EXPECT_NE(m_Device->SetCursorProperties(4, 0, *picture), Result::Ok);
}

// A resource loader fills textures on its own thread while the frame goes on.
TEST_F(SoftDeviceFixture, TexturesAreMadeAndFilledOnAnotherThread)
{
    // Sized before the thread starts, so no element moves later. The loader alone writes the slots
    // and the main thread reads them only after the join, which is why they need no lock.
    std::vector<std::shared_ptr<SoftTexture>> made(40);
    std::thread loader([&] {
        for (size_t i = 0; i < made.size(); ++i) {
            std::shared_ptr<SoftTexture> texture;
            // A failure just leaves its slot empty; the main thread reports it after the join.
            if (m_Device->CreateTexture(32, 32, 1, 0, Format::A8R8G8B8, Pool::Managed, texture) != Result::Ok)
                continue;
            LockedRect locked;
            if (texture->LockRect(0, locked, nullptr, 0) != Result::Ok)
                continue;
            std::fill_n(static_cast<uint32_t*>(locked.bits), 32 * 32, Argb(255, uint32_t(i), 0, 0));
            texture->UnlockRect(0);
            made[i] = texture;
        }
    });
    for (int frame = 0; frame < 40; ++frame) {
        ClearTarget(0xFF000000);
        DrawQuad(0, 0, 40, 40, Argb(128, 255, 255, 255));
        m_Device->Present();
    }
    loader.join();
    for (size_t i = 0; i < made.size(); ++i) {
        ASSERT_TRUE(made[i]) << "texture " << i;
        // Red holds the texture's number, so the drawn pixel shows whether each texture kept its
        // own contents while frames were being drawn.
        m_Device->SetTexture(0, made[i]);
        UseStageSetup(1);
        DrawQuad(0, 0, 4, 4, 0xFFFFFFFF);
        EXPECT_EQ(Pixel(2, 2), Argb(255, uint32_t(i), 0, 0));
    }
}

} // namespace
} // namespace SoftDeviceTesting
