#include "game/world/GridPathSearch.h"

#include <algorithm>
#include <cstddef>

GridPathSearch::GridPathSearch()
{
    m_State.fill(kWall);
    for (int32_t index = 0; index < kGridCellCount; ++index)
        m_State[Padded(index)] = kUnreached;
    m_Frontier.resize(kGridCellCount + 1);
    m_Next.resize(kGridCellCount + 1);
}

void GridPathSearch::SetClosed(int32_t index, bool closed)
{
    const int32_t padded = Padded(index);
    m_State[padded] = closed ? kWall : kUnreached;
    for (int32_t& end : m_OpenedEnds) {
        if (end == padded)
            end = -1;
    }
}

int32_t GridPathSearch::GetDistance(int32_t index) const
{
    const int32_t padded = Padded(index);
    return IsReached(padded) ? (m_State[padded] & ((1 << kGenerationShift) - 1)) >> 2 : kUnreachedDistance;
}

int32_t GridPathSearch::GetParent(int32_t index) const
{
    const int32_t padded = Padded(index);
    return IsReached(padded) ? Unpadded(padded - kPaddedStep[static_cast<size_t>(m_State[padded] & 3)]) : -1;
}

void GridPathSearch::ResetCell(int32_t index)
{
    const int32_t padded = Padded(index);
    if (m_State[padded] != kWall)
        m_State[padded] = kUnreached;
}

void GridPathSearch::ResetAll()
{
    NextGeneration();
}

void GridPathSearch::NextGeneration()
{
    for (int32_t& end : m_OpenedEnds) {
        if (end >= 0)
            m_State[static_cast<size_t>(end)] = kWall;
        end = -1;
    }
    if (--m_Generation < 0) {
        for (int32_t& word : m_State) {
            if (word != kWall)
                word = kUnreached;
        }
        m_Generation = kFirstGeneration;
        m_QueuedFor.fill(0);
        m_Wave = 0;
    }
}

void GridPathSearch::OpenEnd(size_t slot, int32_t padded)
{
    if (m_State[padded] == kWall)
        m_OpenedEnds[slot] = padded;
}

inline int32_t* GridPathSearch::Offer(int32_t neighbour, int32_t word, int32_t* next, int32_t& lowest)
{
    // A word with direction 3 is the highest of its cost: it is below the
    // neighbour's word exactly when the cost is lower.
    if ((word | 3) < m_State[neighbour]) {
        m_State[neighbour] = word;
        // A cell already queued for this wave keeps its first place: there
        // it is relaxed with the word it has by then, and a second relaxing
        // would offer nothing lower. The entry is written either way and
        // kept only for a new cell, which spares a branch no guess can
        // follow.
        *next = neighbour;
        next += m_QueuedFor[neighbour] != m_Wave;
        m_QueuedFor[neighbour] = m_Wave;
        lowest = std::min(lowest, word);
    }
    return next;
}

// A cell never improves the one it was entered from, which costs less than
// it already: each cell looks at its other three neighbours only. One copy
// per entering direction makes each step's cost a constant, and gives each
// test its own branch history (a step straight on improves far more often
// than a turn).
template <int32_t EnteredBy>
int32_t* GridPathSearch::RelaxOnward(int32_t cell, int32_t word, int32_t* next, int32_t& lowest)
{
    // The word with its direction taken off: the generation and the cost.
    const int32_t base = word - EnteredBy;
    const auto step = [&](int32_t direction) {
        if (direction != (EnteredBy + 2) % 4) {
            const int32_t offered = base + ((direction == EnteredBy ? 1 : 2) << 2) + direction;
            next = Offer(cell + kPaddedStep[static_cast<size_t>(direction)], offered, next, lowest);
        }
    };
    step(kUp);
    step(kRight);
    step(kDown);
    step(kLeft);
    return next;
}

int32_t* GridPathSearch::Relax(int32_t cell, int32_t word, int32_t* next, int32_t& lowest)
{
    // Relaxed cells are reached, so their word is not negative.
    switch (word & 3) {
    case kUp:
        return RelaxOnward<kUp>(cell, word, next, lowest);
    case kRight:
        return RelaxOnward<kRight>(cell, word, next, lowest);
    case kDown:
        return RelaxOnward<kDown>(cell, word, next, lowest);
    default:
        return RelaxOnward<kLeft>(cell, word, next, lowest);
    }
}

// The search starts a cache line of its own, so its loops sit on the same
// places of the lines in every build, whatever code the linker puts before
// it: the branch guesses and the fetching of this loop moved its time by
// several percent between builds of the same source.
__attribute__((aligned(64))) bool GridPathSearch::Run(int32_t from, int32_t to)
{
    const int32_t start = Padded(from);
    const int32_t target = Padded(to);
    NextGeneration();
    // A closed target can be reached, only never walked through; a closed
    // start is left.
    OpenEnd(0, target);
    m_State[target] = kUnreached;
    OpenEnd(1, start);
    m_State[start] = Pack(0, kDown);
    // The start looks all four ways: the cell above it, which it counts as
    // entered from, is not reached.
    int32_t lowest = kUnreached;
    NextWave();
    int32_t* end = m_Frontier.data();
    end = Offer(start - kStride, Pack(2, kUp), end, lowest);
    end = Offer(start + 1, Pack(2, kRight), end, lowest);
    end = Offer(start + kStride, Pack(1, kDown), end, lowest);
    end = Offer(start - 1, Pack(2, kLeft), end, lowest);
    size_t count = static_cast<size_t>(end - m_Frontier.data());
    // The search ends early without changing any route. Let l be the lowest
    // cost in a wave: the wave's cells offer their neighbours l + 1 or
    // more, so every cell of the next wave costs l + 1 or more, and so on.
    // Only a strictly lower cost replaces a cell's. The route is the target
    // (cost t) and the cells its parents lead through, each cheaper than the
    // one after it: once l reaches t - 1, no later wave can change any of
    // them, and the waves stop there. l grows by one a wave at least, and
    // faster where furniture makes walkers turn. Both words are of this
    // search's generation (an unreached target's is higher still), so their
    // costs compare as the words do.
    while (count > 0 && (lowest >> 2) < (m_State[target] >> 2) - 1) {
        NextWave();
        int32_t* next = m_Next.data();
        // Every improvement lowers lowest, whether it queues its cell or
        // not, so it ends as the next wave's lowest cost.
        lowest = kUnreached;
        // Each cell's word is read one entry ahead, before the cell before
        // it is relaxed: after a mispredicted test there, the processor
        // starts again past that read, so the choice of the next cell's copy
        // need not wait for two reads in a row (the entry, then its word).
        // The early read is the word the cell has at its turn, so no route
        // changes: the cells of a wave are all of one colour of the
        // chessboard (the first wave's are the start's neighbours, each later
        // wave's are neighbours of the wave before), and relaxing a cell
        // changes only its neighbours, of the other colour, never a cell of
        // its own wave. The place past the last entry holds a wall of the
        // border, which is read and never relaxed.
        m_Frontier[count] = 0;
        const int32_t* entry = m_Frontier.data();
        const int32_t* const waveEnd = entry + count;
        int32_t coming = *entry;
        int32_t comingWord = m_State[coming];
        for (; entry != waveEnd; ++entry) {
            const int32_t cell = coming;
            const int32_t word = comingWord;
            coming = entry[1];
            comingWord = m_State[coming];
            next = Relax(cell, word, next, lowest);
        }
        count = static_cast<size_t>(next - m_Next.data());
        m_Frontier.swap(m_Next);
    }
    return IsReached(target);
}
