/*
 * Turns a frame's slices into the rectangles that need drawing again. Plan hashes the frame by
 * tiles, and CollectRects compares the hashes with the last frame's and joins the tiles that
 * differ. A frame drawn whole is stored unhashed, which saves the work when no later frame is
 * compared with it.
 */
#include "engine/graphics/FrameDamage.h"

#include <algorithm>
#include <utility>

namespace Qor2 {

void FrameDamage::Plan(int32_t width, int32_t height, const VertexBufferSlice* slices, int32_t count,
    const BatchVertex* vertices, const uint16_t* indices)
{
    const bool all = !m_Valid || width != m_Width || height != m_Height;
    m_Width = std::max(width, 0);
    m_Height = std::max(height, 0);
    m_Columns = TileHashes::TilesOver(m_Width);
    m_Rows = TileHashes::TilesOver(m_Height);
    m_Shapes.clear();
    for (int32_t i = 0; i < count; ++i)
        m_Shapes.push_back(ShapeOf(slices[i]));
    if (all) {
        m_Kept.Keep(m_Shapes, vertices, indices);
    } else {
        // The last frame was drawn whole, so its hashes are made now. The size fits, since another
        // one would have set all.
        if (m_LastKept)
            m_Kept.HashInto(m_LastTiles, m_Width, m_Height);
        m_Tiles.Hash(m_Width, m_Height, m_Shapes.data(), static_cast<int32_t>(m_Shapes.size()), vertices, indices);
    }
    CollectRects(all);
    // Only after CollectRects has compared the two may this frame's hashes become the last ones.
    if (!all)
        std::swap(m_Tiles, m_LastTiles);
    m_LastKept = all;
    m_Valid = true;
}

// Runs of changed tiles along each row of tiles; a run with the same columns
// as one ending on the row above makes that one taller.
void FrameDamage::CollectRects(bool all)
{
    m_Rects.clear();
    for (int32_t row = 0; row < m_Rows; ++row) {
        const size_t rowStart = m_Rects.size();
        // With all set the hashes are not read, as m_Tiles was not filled for this frame.
        auto changed = [&](int32_t column) { return all || m_Tiles.At(column, row) != m_LastTiles.At(column, row); };
        const int32_t top = row * kTile;
        const int32_t bottom = std::min(top + kTile, m_Height);
        for (int32_t column = 0; column < m_Columns;) {
            if (!changed(column)) {
                ++column;
                continue;
            }
            int32_t end = column + 1;
            while (end < m_Columns && changed(end))
                ++end;
            const int32_t left = column * kTile;
            const int32_t right = std::min(end * kTile, m_Width);
            const auto rowBegin = m_Rects.begin() + static_cast<std::ptrdiff_t>(rowStart);
            // Only rectangles begun on earlier rows are searched. If columns 2 to 4 change on rows
            // 0 and 1, row 1 lengthens row 0's rectangle and adds none.
            auto above = std::find_if(m_Rects.begin(), rowBegin, [&](const Platform::Rect& rect) {
                return rect.left == left && rect.right == right && rect.bottom == top;
            });
            if (above != rowBegin)
                above->bottom = bottom;
            else
                m_Rects.push_back(Platform::Rect { left, top, right, bottom });
            column = end;
        }
    }
}

} // namespace Qor2
