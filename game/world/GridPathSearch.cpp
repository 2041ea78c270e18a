#include "game/world/GridPathSearch.h"

#include <algorithm>
#include <utility>

namespace {

// The steps in the order a cell looks at its neighbours, in padded indices
// and in grid indices.
constexpr int32_t kPaddedStride = kGridColumns + 2;
constexpr std::array<int32_t, 4> kPaddedStep { -kPaddedStride, 1, kPaddedStride, -1 };
constexpr std::array<int32_t, 4> kGridStep { -kGridColumns, 1, kGridColumns, -1 };

} // namespace

GridPathSearch::GridPathSearch()
{
    m_Closed.fill(kOutside);
    for (int32_t index = 0; index < kGridCellCount; ++index)
        m_Closed[Padded(index)] = kOpen;
    ResetAll();
    m_Frontier.reserve(kGridCellCount);
    m_Next.reserve(kGridCellCount);
}

void GridPathSearch::SetClosed(int32_t index, bool closed)
{
    m_Closed[Padded(index)] = closed ? kClosedCell : kOpen;
}

int32_t GridPathSearch::GetParent(int32_t index) const
{
    const uint8_t enteredBy = m_EnteredBy[Padded(index)];
    return enteredBy == kNone ? -1 : index - kGridStep[enteredBy];
}

void GridPathSearch::ResetCell(int32_t index)
{
    m_Distance[Padded(index)] = kUnreachedDistance;
    m_EnteredBy[Padded(index)] = kNone;
}

void GridPathSearch::ResetAll()
{
    m_Distance.fill(kUnreachedDistance);
    m_EnteredBy.fill(kNone);
}

bool GridPathSearch::Run(int32_t from, int32_t to)
{
    ResetAll();
    const int32_t start = Padded(from);
    const int32_t target = Padded(to);
    // A closed target can be reached, only never walked through.
    const uint8_t targetClosed = std::exchange(m_Closed[target], kOpen);
    m_Distance[start] = 0;
    m_EnteredBy[start] = kDown;
    m_Frontier.clear();
    Relax(start, m_Frontier);
    while (!m_Frontier.empty()) {
        m_Next.clear();
        // Relax reads m_Frontier's entries by value; the list itself is not
        // touched until the wave is done.
        for (const int32_t cell : m_Frontier)
            Relax(cell, m_Next);
        m_Frontier.swap(m_Next);
    }
    m_Closed[target] = targetClosed;
    return m_EnteredBy[target] != kNone;
}

void GridPathSearch::Relax(int32_t cell, std::vector<int32_t>& next)
{
    const int32_t distance = m_Distance[cell];
    const uint8_t enteredBy = m_EnteredBy[cell];
    for (uint8_t direction = kUp; direction <= kLeft; ++direction) {
        const int32_t neighbour = cell + kPaddedStep[direction];
        if (m_Closed[neighbour] != kOpen)
            continue;
        const int32_t cost = distance + (direction == enteredBy ? 1 : 2);
        if (cost < m_Distance[neighbour]) {
            m_Distance[neighbour] = cost;
            m_EnteredBy[neighbour] = direction;
            next.push_back(neighbour);
        }
    }
}
