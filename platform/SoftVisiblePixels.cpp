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
    // summed up: no branch depends on the keys. The running sums stay in
    // locals, since a sum read back from the slot before would wait for
    // that slot's store at every column.
    int* lowestBelow = m_LowestBelow.data();
    int* highestBelow = m_HighestBelow.data();
    std::fill(lowestBelow, lowestBelow + size, 0);
    std::fill(highestBelow, highestBelow + size, 0);
    const int columnBeforeFirst = firstColumn - 1;
    for (int i = 0; i < count; ++i) {
        ++lowestBelow[lowest[i] - columnBeforeFirst];
        ++highestBelow[highest[i] - columnBeforeFirst];
    }
    int lowestSum = 0;
    int highestSum = 0;
    for (size_t k = 0; k < size; ++k) {
        lowestSum += lowestBelow[k];
        highestSum += highestBelow[k];
        lowestBelow[k] = lowestSum;
        highestBelow[k] = highestSum;
    }
}

} // namespace Qor2::Platform::Raster
