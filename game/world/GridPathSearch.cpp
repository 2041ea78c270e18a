#include "game/world/GridPathSearch.h"

#include <cstddef>

namespace {

// The steps in the order a cell looks at its neighbours, in grid indices.
constexpr std::array<int32_t, 4> kGridStep { -kGridColumns, 1, kGridColumns, -1 };

} // namespace

GridPathSearch::GridPathSearch()
{
    m_StartState.fill(kWall);
    for (int32_t index = 0; index < kGridCellCount; ++index)
        m_StartState[Padded(index)] = kUnreached;
    ResetAll();
    m_Frontier.resize(kGridCellCount);
    m_Next.resize(kGridCellCount);
}

void GridPathSearch::SetClosed(int32_t index, bool closed)
{
    m_StartState[Padded(index)] = closed ? kWall : kUnreached;
}

int32_t GridPathSearch::GetDistance(int32_t index) const
{
    const int32_t padded = Padded(index);
    return IsReached(padded) ? m_State[padded] >> 2 : kUnreachedDistance;
}

int32_t GridPathSearch::GetParent(int32_t index) const
{
    const int32_t padded = Padded(index);
    return IsReached(padded) ? index - kGridStep[static_cast<size_t>(m_State[padded] & 3)] : -1;
}

void GridPathSearch::ResetCell(int32_t index)
{
    m_State[Padded(index)] = kUnreached;
}

void GridPathSearch::ResetAll()
{
    m_State.fill(kUnreached);
}

bool GridPathSearch::Run(int32_t from, int32_t to)
{
    const int32_t start = Padded(from);
    const int32_t target = Padded(to);
    m_State = m_StartState;
    // A closed target can be reached, only never walked through.
    m_State[target] = kUnreached;
    m_State[start] = Pack(0, kDown);
    int32_t* end = Relax(start, m_Frontier.data());
    size_t count = static_cast<size_t>(end - m_Frontier.data());
    // The search ends early without changing any route. Every cell of wave
    // n (n steps from the start) costs n or more, so relaxing it offers its
    // neighbours n + 1 or more, and only a strictly lower cost replaces a
    // cell's. The route is the target (cost t) and the cells its parents
    // lead through, each cheaper than the one after it: once the wave
    // number reaches t - 1, no later wave can change any of them, and the
    // waves stop there.
    for (int32_t wave = 1; count > 0 && wave < (m_State[target] >> 2) - 1; ++wave) {
        // Each cell of a wave adds at most four entries to the next.
        if (m_Next.size() < 4 * count)
            m_Next.resize(4 * count);
        int32_t* next = m_Next.data();
        const int32_t* const waveEnd = m_Frontier.data() + count;
        for (const int32_t* cell = m_Frontier.data(); cell != waveEnd; ++cell)
            next = Relax(*cell, next);
        count = static_cast<size_t>(next - m_Next.data());
        m_Frontier.swap(m_Next);
    }
    return IsReached(target);
}

int32_t* GridPathSearch::Relax(int32_t cell, int32_t* next)
{
    const int32_t state = m_State[cell];
    // Relaxed cells are reached, so their word is not negative.
    const int32_t cost = state >> 2;
    const int32_t enteredBy = state & 3;
    // A cost written with direction 3 is the highest word of that cost:
    // it is below the neighbour's word exactly when the cost is lower.
    const auto step = [&](int32_t direction, int32_t neighbour) {
        const int32_t stepCost = cost + (direction == enteredBy ? 1 : 2);
        if (Pack(stepCost, 3) < m_State[neighbour]) {
            m_State[neighbour] = Pack(stepCost, direction);
            *next++ = neighbour;
        }
    };
    step(kUp, cell - kStride);
    step(kRight, cell + 1);
    step(kDown, cell + kStride);
    step(kLeft, cell - 1);
    return next;
}
