#pragma once
#include "engine/core/Factory.h"
#include "engine/graphics/Color.h"
#include "engine/gui/AbstractPainter.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>

namespace Qor2 {

class Graphics;

// The engine's nine-piece painter: four corners and four edges, tiled,
// around a centre that is filled with a colour or tiled with a centre
// picture. It paints into the pixels of a plain texture or through a
// drawing context onto a render target, whichever picture it is given.
// Pieces by index, row by row: 0 top-left, 1 top, 2 top-right, 3 left,
// 4 centre, 5 right, 6 bottom-left, 7 bottom, 8 bottom-right.
class DialogPainter : public AbstractPainter {
public:
    enum : int32_t {
        kTopLeft = 0,
        kTop = 1,
        kTopRight = 2,
        kLeft = 3,
        kCenter = 4,
        kRight = 5,
        kBottomLeft = 6,
        kBottom = 7,
        kBottomRight = 8,
    };

    // The centre area's distances from the picture's sides, given in data
    // in place of the edge pictures' sizes.
    struct Margins {
        int32_t left = 0;
        int32_t right = 0;
        int32_t top = 0;
        int32_t bottom = 0;
    };

    // node may be null.
    explicit DialogPainter(const boost::shared_ptr<PropertyNode>& node);
    ~DialogPainter() override;

    bool Paint(const boost::shared_ptr<Image>& picture) override;
    // Rounds the room between the side pieces up to whole edge tiles; never
    // less than asked.
    float FitWidth(float width) override;
    float FitHeight(float height) override;
    // Paints into a picture whose pixels the caller has locked.
    virtual bool PaintPixels(const boost::shared_ptr<Image>& picture);
    // Paints through a context whose pass is open.
    virtual bool PaintWithGraphics(Graphics& graphics);

    // The painter's own keys, each only when present.
    void ReadProperties(const boost::shared_ptr<PropertyNode>& node);
    static Margins ReadMargins(const PropertyNode& node);

    // Tiles the picture over (x, y, width, height) of the target's pixels,
    // cut at the area's right and bottom; centred tiles share the overhang
    // of whole tiles on both sides. The blocks are composited: colours by
    // the tile's alpha, the target's alpha raised to the tile's.
    static void DrawImageArea(
        const Image& target, int32_t x, int32_t y, int32_t width, int32_t height, bool centered, const Image& tile);
    // The same through a drawing context, cut at all four sides.
    static void DrawGraphicsArea(Graphics& graphics, const boost::shared_ptr<Image>& tile, int32_t x, int32_t y,
        int32_t width, int32_t height, bool centered);
    // Where the first tile of an area starts along one axis: the area's
    // start, or half the overhang of whole tiles before it when centred.
    static int32_t FirstTileOffset(int32_t length, int32_t tileLength, bool centered);

    const Color& GetCenterColor() const { return m_CenterColor; }
    const Color& GetClearColor() const { return m_ClearColor; }
    bool AreCenterImagesCentered() const { return m_CenterImages; }
    const Margins* GetMargins() const { return m_Margins.get(); }

    class _Factory : public SharedFactory {
    public:
        boost::shared_ptr<BaseObject> Create(boost::shared_ptr<PropertyNode> node) override;
    };

protected:
    // One piece placed on the picture: which picture, and where it goes.
    struct Piece {
        int32_t index;
        int32_t x;
        int32_t y;
        int32_t width;
        int32_t height;
    };
    struct Layout {
        int32_t centerX;
        int32_t centerY;
        int32_t centerWidth;
        int32_t centerHeight;
        // Edges (top, bottom, left, right), then corners (0, 2, 6, 8).
        Piece pieces[8];
    };
    // The frame laid out over a picture of width x height.
    Layout MakeLayout(int32_t width, int32_t height);
    int32_t PieceWidth(int32_t index);
    int32_t PieceHeight(int32_t index);

    Color m_CenterColor { 1.0f, 0.0f, 0.0f, 0.0f };
    Color m_ClearColor { 1.0f, 0.0f, 0.0f, 0.0f };
    bool m_CenterImages = false;
    std::unique_ptr<Margins> m_Margins;

private:
    float Fit(float requested, int32_t side, int32_t sideFallback, int32_t tile, int32_t tileFallback);
};

} // namespace Qor2
