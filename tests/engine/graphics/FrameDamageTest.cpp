#include "RecordingRenderer.h"

#include "engine/graphics/FrameDamage.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <vector>

namespace {

using Qor2::BatchVertex;
using Qor2::FrameDamage;
using Qor2::VertexBufferSlice;
using Qor2::Platform::Rect;

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 224;
constexpr int32_t kTile = FrameDamage::kTile;

// The renderer's batch buffers: each frame is recorded over the last one,
// at the same addresses (the room is reserved once).
struct Batch {
    Batch()
    {
        slices.reserve(64);
        vertices.reserve(64);
        indices.reserve(64);
    }

    std::vector<VertexBufferSlice> slices;
    std::vector<BatchVertex> vertices;
    std::vector<uint16_t> indices;
};

// A frame as a drawing context records it: sprites as indexed triangle
// lists, each in a slice of its own, after an optional clear.
class Frame {
public:
    void Clear(const Qor2::Color& color)
    {
        VertexBufferSlice slice;
        slice.kind = Qor2::SLICE_CLEAR;
        slice.color = color;
        m_Slices.push_back(slice);
    }

    void Sprite(float left, float top, float right, float bottom,
        const boost::shared_ptr<Qor2::ImageData>& texture = nullptr, uint32_t color = 0xFFFFFFFF)
    {
        VertexBufferSlice slice;
        slice.SetTexture(texture);
        slice.firstVertex = static_cast<int32_t>(m_Vertices.size());
        slice.vertexCount = 4;
        slice.firstIndex = static_cast<int32_t>(m_Indices.size());
        slice.indexCount = 6;
        const uint16_t first = static_cast<uint16_t>(m_Vertices.size());
        m_Vertices.push_back(BatchVertex { left, top, 0, color, 0, 0 });
        m_Vertices.push_back(BatchVertex { right, top, 0, color, 1, 0 });
        m_Vertices.push_back(BatchVertex { right, bottom, 0, color, 1, 1 });
        m_Vertices.push_back(BatchVertex { left, bottom, 0, color, 0, 1 });
        for (uint16_t corner : { 0, 1, 2, 0, 2, 3 })
            m_Indices.push_back(static_cast<uint16_t>(first + corner));
        m_Slices.push_back(slice);
    }

    void PlanInto(FrameDamage& damage, int32_t width = kWidth, int32_t height = kHeight) const
    {
        damage.Plan(
            width, height, m_Slices.data(), static_cast<int32_t>(m_Slices.size()), m_Vertices.data(), m_Indices.data());
    }

    void PlanInto(FrameDamage& damage, Batch& batch) const
    {
        batch.slices.assign(m_Slices.begin(), m_Slices.end());
        batch.vertices.assign(m_Vertices.begin(), m_Vertices.end());
        batch.indices.assign(m_Indices.begin(), m_Indices.end());
        damage.Plan(kWidth, kHeight, batch.slices.data(), static_cast<int32_t>(batch.slices.size()),
            batch.vertices.data(), batch.indices.data());
    }

private:
    std::vector<VertexBufferSlice> m_Slices;
    std::vector<BatchVertex> m_Vertices;
    std::vector<uint16_t> m_Indices;
};

constexpr int32_t kColumns = (kWidth + kTile - 1) / kTile;
constexpr int32_t kRows = (kHeight + kTile - 1) / kTile;

// One flag a tile of the target, row by row.
std::vector<bool> NoTiles()
{
    return std::vector<bool>(static_cast<size_t>(kColumns * kRows), false);
}

std::vector<bool>::reference TileAt(std::vector<bool>& tiles, int32_t x, int32_t y)
{
    return tiles[static_cast<size_t>(y * kColumns + x)];
}

// The tiles the rectangles cover; rectangles must not overlap, or a part
// would be drawn twice.
std::vector<bool> TilesOf(const std::vector<Rect>& rects)
{
    std::vector<bool> tiles = NoTiles();
    for (const Rect& rect : rects) {
        EXPECT_EQ(rect.left % kTile, 0);
        EXPECT_EQ(rect.top % kTile, 0);
        EXPECT_LE(rect.right, kWidth);
        EXPECT_LE(rect.bottom, kHeight);
        for (int32_t y = rect.top / kTile; y * kTile < rect.bottom; ++y) {
            for (int32_t x = rect.left / kTile; x * kTile < rect.right; ++x) {
                EXPECT_FALSE(TileAt(tiles, x, y)) << "tile " << x << ", " << y << " twice";
                TileAt(tiles, x, y) = true;
            }
        }
    }
    return tiles;
}

// The tiles a pixel rectangle (right and bottom excluded) touches.
std::vector<bool> TilesUnder(std::initializer_list<Rect> areas)
{
    std::vector<bool> tiles = NoTiles();
    for (const Rect& area : areas) {
        for (int32_t y = area.top / kTile; y <= (area.bottom - 1) / kTile; ++y)
            for (int32_t x = area.left / kTile; x <= (area.right - 1) / kTile; ++x)
                TileAt(tiles, x, y) = true;
    }
    return tiles;
}

bool IsWhole(const std::vector<Rect>& rects)
{
    return rects.size() == 1 && rects[0].left == 0 && rects[0].top == 0 && rects[0].right == kWidth
        && rects[0].bottom == kHeight;
}

struct Scene {
    boost::shared_ptr<GraphicsTesting::MemoryTexture> background
        = boost::make_shared<GraphicsTesting::MemoryTexture>("background", 320, 224, 512, 256);
    boost::shared_ptr<GraphicsTesting::MemoryTexture> sprite
        = boost::make_shared<GraphicsTesting::MemoryTexture>("sprite", 16, 16, 16, 16);

    // A background, a sprite at the given place and a second sprite that
    // overlaps a third, in the given order.
    Frame Make(float spriteX, bool swapped = false, uint32_t tint = 0xFFFFFFFF) const
    {
        Frame frame;
        frame.Clear(Qor2::Color(1, 0, 0, 0));
        frame.Sprite(-0.5f, -0.5f, kWidth - 0.5f, kHeight - 0.5f, background);
        frame.Sprite(spriteX, 40.0f, spriteX + 16.0f, 56.0f, sprite, tint);
        if (swapped) {
            frame.Sprite(205.5f, 150.5f, 230.5f, 175.5f, nullptr, 0xFF00FF00);
            frame.Sprite(200.5f, 140.5f, 220.5f, 160.5f, sprite);
        } else {
            frame.Sprite(200.5f, 140.5f, 220.5f, 160.5f, sprite);
            frame.Sprite(205.5f, 150.5f, 230.5f, 175.5f, nullptr, 0xFF00FF00);
        }
        return frame;
    }
};

TEST(FrameDamageTest, FirstFrameSameFrameAndForgetting)
{
    Scene scene;
    FrameDamage damage;
    scene.Make(70.5f).PlanInto(damage);
    EXPECT_TRUE(IsWhole(damage.GetRects())) << "a first frame draws everything";
    scene.Make(70.5f).PlanInto(damage);
    EXPECT_TRUE(damage.GetRects().empty()) << "the same frame again draws nothing";
    damage.Forget();
    scene.Make(70.5f).PlanInto(damage);
    EXPECT_TRUE(IsWhole(damage.GetRects()));
    scene.Make(90.5f).PlanInto(damage, kWidth, kHeight - 8);
    ASSERT_EQ(damage.GetRects().size(), 1u) << "another size draws everything";
    EXPECT_EQ(damage.GetRects()[0].bottom, kHeight - 8);
    scene.Make(90.5f).PlanInto(damage, kWidth, kHeight - 8);
    EXPECT_TRUE(damage.GetRects().empty()) << "the same frame at the new size draws nothing";
    scene.Make(90.5f).PlanInto(damage);
    EXPECT_TRUE(IsWhole(damage.GetRects())) << "back to the first size draws everything";
}

// Each change, against the frame before it, and the pixels it must redraw.
TEST(FrameDamageTest, ChangesRedrawTheTilesUnderWhatChanged)
{
    Scene scene;
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        Frame after;
        std::vector<bool> expected;
    };
    const Frame before = scene.Make(70.5f);
    const std::vector<bool> everything = TilesUnder({ { 0, 0, kWidth, kHeight } });
    // Only where both cover the target does their order show.
    const std::vector<bool> overlap = TilesUnder({ { 204, 149, 223, 163 } });
    std::vector<Case> cases {
        { "moved sprite", {}, scene.Make(90.5f), TilesUnder({ { 69, 39, 88, 58 }, { 89, 39, 108, 58 } }) },
        { "tinted sprite", {}, scene.Make(70.5f, false, 0xFF808080), TilesUnder({ { 69, 39, 88, 58 } }) },
        { "overlapping sprites in the other order", {}, scene.Make(70.5f, true), overlap },
        { "sprite picture written", [](Scene& s) { ASSERT_TRUE(s.sprite->Lock(false) && s.sprite->Unlock()); },
            scene.Make(70.5f), TilesUnder({ { 69, 39, 88, 58 }, { 199, 139, 222, 162 } }) },
        { "sprite picture read only", [](Scene& s) { ASSERT_TRUE(s.sprite->Lock(true) && s.sprite->Unlock()); },
            scene.Make(70.5f), TilesUnder({}) },
        { "background picture written", [](Scene& s) { s.background->CountChange(); }, scene.Make(70.5f), everything },
    };
    Frame cleared;
    cleared.Clear(Qor2::Color(1, 0, 0, 1));
    // The frame before was compared with its own last frame, or drawn whole
    // as the last of a run of whole frames (its tiles are hashed only now,
    // after the batch holds the frame after, and a picture written since
    // must still show).
    const Frame earlier = scene.Make(150.5f, true, 0xFF404040);
    for (bool beforeWhole : { false, true }) {
        for (Case& c : cases) {
            FrameDamage damage;
            Batch batch;
            earlier.PlanInto(damage, batch);
            if (beforeWhole)
                damage.Forget();
            before.PlanInto(damage, batch);
            if (c.change)
                c.change(scene);
            c.after.PlanInto(damage, batch);
            EXPECT_EQ(TilesOf(damage.GetRects()), c.expected)
                << c.name << (beforeWhole ? ", after whole frames" : ", after a compared frame");
        }
    }
    FrameDamage damage;
    before.PlanInto(damage);
    cleared.PlanInto(damage);
    EXPECT_TRUE(IsWhole(damage.GetRects())) << "another clear colour";
}

// Changed tiles come out as few rectangles: runs along a row, joined with
// the same run on the rows above.
TEST(FrameDamageTest, NeighbouringTilesJoinIntoRectangles)
{
    FrameDamage damage;
    Frame before;
    before.Sprite(0, 0, 1, 1);
    before.PlanInto(damage);
    Frame after;
    after.Sprite(0, 0, 1, 1);
    after.Sprite(40.5f, 40.5f, 120.5f, 100.5f, nullptr, 0xFF0000FF);
    after.PlanInto(damage);
    ASSERT_EQ(damage.GetRects().size(), 1u);
    const Rect& rect = damage.GetRects()[0];
    EXPECT_EQ(rect.left, 32);
    EXPECT_EQ(rect.top, 32);
    EXPECT_EQ(rect.right, 128);
    EXPECT_EQ(rect.bottom, 128);
}

} // namespace
