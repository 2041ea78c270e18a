#pragma once
#include "platform/SoftSurface.h"

#include <algorithm>
#include <vector>

// Which pixels of a rectangle's row can show anything, given the texel
// columns of that row's texture rows that are not wholly transparent.
namespace Qor2::Platform::Raster {

// Each pixel of a rectangle's rows takes the texel columns lowest[i] to
// highest[i], the same for every row, and both run one way along the row, as
// clamped taps of a rectangle do. Laid out once for the rectangle, it gives
// each row its visible pixels with two lookups.
class VisiblePixels {
public:
    // The taps must hold count > 0 pixels reaching columns firstColumn to
    // lastColumn; they are not kept.
    void LayOut(const int* lowest, const int* highest, int count, int firstColumn, int lastColumn);
    // The pixels [from, to) whose taps reach the visible texels. Taps
    // running one way make the pixels whose taps lie below a column the
    // first ones of the row (forwards) or the last ones (backwards).
    void Narrow(SoftSurface::RowExtent visible, int& from, int& to) const
    {
        if (m_Forwards) {
            from = m_HighestBelow[At(visible.first)];
            to = std::max(from, m_LowestBelow[At(visible.end)]);
        } else {
            from = m_Count - m_LowestBelow[At(visible.end)];
            to = std::max(from, m_Count - m_HighestBelow[At(visible.first)]);
        }
    }

private:
    // Columns outside the taps' reach act as the nearest edge of it.
    size_t At(int column) const { return static_cast<size_t>(std::clamp(column - m_Base, 0, m_Columns)); }

    // Indexed by a column from m_Base to m_Base + m_Columns: how many
    // pixels' lowest and highest taps lie before the column.
    std::vector<int> m_LowestBelow;
    std::vector<int> m_HighestBelow;
    int m_Base = 0;
    int m_Columns = 0;
    int m_Count = 0;
    bool m_Forwards = true;
};

} // namespace Qor2::Platform::Raster
