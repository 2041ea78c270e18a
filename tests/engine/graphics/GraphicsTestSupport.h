#pragma once
#include "engine/graphics/GraphicsSettings.h"
#include "engine/graphics/ImageFrame.h"
#include "tests/engine/graphics/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace GraphicsTesting {

// A drawable as a sprite would be: a drawing state that knows its position.
class Drawable : public Qor2::GraphicsSettings {
public:
    Drawable(const boost::shared_ptr<Qor2::ImageFrame>& frame, float x, float y)
        : m_X(x)
        , m_Y(y)
    {
        SetImageAndSize(frame);
    }

    float GetOwnerX() const override { return m_X; }
    float GetOwnerY() const override { return m_Y; }

private:
    float m_X;
    float m_Y;
};

// The back buffer of a recording renderer, its drawing context, and a
// 10 x 20 texture.
class GraphicsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderer = boost::make_shared<RecordingRenderer>();
        backBuffer = renderer->MakeBackBuffer(800, 600);
        graphics = renderer->GetDefaultGraphics();
        texture = boost::make_shared<MemoryTexture>("picture", 10, 20, 10, 20);
        frame = boost::make_shared<Qor2::ImageFrame>(texture);
        renderer->log.clear();
    }

    // The renderer and its default drawing context hold each other until
    // Release, as at the application's shutdown.
    void TearDown() override { renderer->Release(); }

    void Draw(const Qor2::GraphicsSettings& drawable)
    {
        graphics->CopySettings(drawable);
        graphics->Draw();
    }

    static void ExpectVertex(const Qor2::BatchVertex& vertex, float x, float y, float u, float v)
    {
        EXPECT_NEAR(vertex.x, x, 1e-3f);
        EXPECT_NEAR(vertex.y, y, 1e-3f);
        EXPECT_NEAR(vertex.u, u, 1e-3f);
        EXPECT_NEAR(vertex.v, v, 1e-3f);
    }

    boost::shared_ptr<RecordingRenderer> renderer;
    boost::shared_ptr<RecordingTarget> backBuffer;
    boost::shared_ptr<Qor2::Graphics> graphics;
    boost::shared_ptr<MemoryTexture> texture;
    boost::shared_ptr<Qor2::ImageFrame> frame;
};

} // namespace GraphicsTesting
