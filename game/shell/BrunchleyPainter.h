#pragma once
#include "engine/gui/DialogPainter.h"

// The frame of the game's dialogs: nine pieces around a centre picture whose
// middle fills the inner rectangle and reaches under the edge pieces by the
// side offsets ("sides_offset_x", "sides_offset_y"). A dialog keeps exactly
// the size it asks for. Paints only into plain textures.
class BrunchleyPainter : public Qor2::DialogPainter {
public:
    explicit BrunchleyPainter(const boost::shared_ptr<Qor2::PropertyNode>& node);

    float FitWidth(float width) override { return width; }
    float FitHeight(float height) override { return height; }
    bool PaintPixels(const boost::shared_ptr<Qor2::Image>& picture) override;
    // Game dialogs paint in memory; a render target gets no frame.
    bool PaintWithGraphics(Qor2::Graphics&) override { return true; }

    int32_t GetSidesOffsetX() const { return m_SidesOffsetX; }
    int32_t GetSidesOffsetY() const { return m_SidesOffsetY; }

    class _Factory : public Qor2::SharedFactory {
    public:
        boost::shared_ptr<Qor2::BaseObject> Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    int32_t m_SidesOffsetX = 0;
    int32_t m_SidesOffsetY = 0;
};
