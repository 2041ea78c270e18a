#include "platform/SoftVisiblePixels.h"

#include <algorithm>

namespace Qor2::Platform::Raster {

void VisiblePixels::LayOut(const int* lowest, const int* highest, int count, int firstColumn, int lastColumn)
{
    m_Base = firstColumn;
    m_Columns = lastColumn - firstColumn + 1;
    m_Count = count;
    m_Forwards = lowest[0] <= lowest[count - 1];
    const size_t size = static_cast<size_t>(m_Columns) + 1;
    if (m_LowestBelow.size() < size) {
        m_LowestBelow.resize(size);
        m_HighestBelow.resize(size);
    }
    // Each key is counted in the slot after its column, then the counts are
    // summed up: no branch depends on the keys.
    int* lowestBelow = m_LowestBelow.data();
    int* highestBelow = m_HighestBelow.data();
    std::fill(lowestBelow, lowestBelow + size, 0);
    std::fill(highestBelow, highestBelow + size, 0);
    for (int i = 0; i < count; ++i) {
        ++lowestBelow[lowest[i] - m_Base + 1];
        ++highestBelow[highest[i] - m_Base + 1];
    }
    for (int k = 1; k <= m_Columns; ++k) {
        lowestBelow[k] += lowestBelow[k - 1];
        highestBelow[k] += highestBelow[k - 1];
    }
}

} // namespace Qor2::Platform::Raster
