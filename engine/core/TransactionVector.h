#pragma once
#include "engine/core/QorVector.h"

#include <boost/weak_ptr.hpp>

#include <functional>
#include <utility>

namespace Qor2 {

// Equality of list entries; weak pointers are equal when they point to the
// same object now, and two expired entries are equal to each other.
template <typename T> struct TransactionEqual {
    bool operator()(const T& a, const T& b) const { return a == b; }
};

template <typename T> struct TransactionEqual<boost::weak_ptr<T>> {
    bool operator()(const boost::weak_ptr<T>& a, const boost::weak_ptr<T>& b) const { return a.lock() == b.lock(); }
};

// A list that may be changed while it is walked: adds and removes made during
// a walk are recorded and applied, in order, when the outermost walk ends, so
// a walk visits exactly the items present when it started.
template <typename T, typename Equal = TransactionEqual<T>> class TransactionVector {
public:
    enum eAction { ACTION_ADD = 1, ACTION_REMOVE = 2 };

    // Appends the item unless an equal one is already present.
    void Add(const T& item)
    {
        if (m_Depth > 0)
            m_Pending.PushBack(std::make_pair(ACTION_ADD, item));
        else
            ApplyAdd(item);
    }

    // Erases the first equal item, if any.
    void Remove(const T& item)
    {
        if (m_Depth > 0)
            m_Pending.PushBack(std::make_pair(ACTION_REMOVE, item));
        else
            ApplyRemove(item);
    }

    // Calls visit for each item present when the walk starts.
    template <typename Visitor> void ForEach(Visitor&& visit)
    {
        WalkGuard guard(*this);
        const int32_t count = m_Items.Size();
        for (int32_t i = 0; i < count; ++i)
            visit(m_Items[i]);
    }

    // Holds the list still across several walks (the message bus keeps its
    // lists fixed for a whole delivery); every BeginWalk needs its EndWalk.
    void BeginWalk() { ++m_Depth; }
    void EndWalk()
    {
        if (--m_Depth == 0)
            ApplyPending();
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    int32_t Size() const { return m_Items.Size(); }
    bool IsWalking() const { return m_Depth > 0; }
    const QorVector<T>& Items() const { return m_Items; }

    // Drops every item; during a walk the items are removed when it ends.
    void Clear()
    {
        if (m_Depth > 0) {
            for (const T& item : m_Items)
                m_Pending.PushBack(std::make_pair(ACTION_REMOVE, item));
        } else {
            m_Items.Clear();
        }
    }

private:
    class WalkGuard {
    public:
        explicit WalkGuard(TransactionVector& owner)
            : m_Owner(owner)
        {
            ++m_Owner.m_Depth;
        }
        ~WalkGuard()
        {
            if (--m_Owner.m_Depth == 0)
                m_Owner.ApplyPending();
        }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        TransactionVector& m_Owner;
    };

    int32_t IndexOf(const T& item) const
    {
        Equal equal;
        for (int32_t i = 0; i < m_Items.Size(); ++i)
            if (equal(m_Items[i], item))
                return i;
        return -1;
    }

    void ApplyAdd(const T& item)
    {
        if (IndexOf(item) < 0)
            m_Items.PushBack(item);
    }

    void ApplyRemove(const T& item)
    {
        const int32_t index = IndexOf(item);
        if (index >= 0)
            m_Items.EraseAt(index);
    }

    void ApplyPending()
    {
        QorVector<std::pair<eAction, T>> pending;
        pending.Swap(m_Pending);
        for (const auto& change : pending) {
            if (change.first == ACTION_ADD)
                ApplyAdd(change.second);
            else
                ApplyRemove(change.second);
        }
    }

    QorVector<T> m_Items;
    QorVector<std::pair<eAction, T>> m_Pending;
    int32_t m_Depth = 0;
};

} // namespace Qor2
