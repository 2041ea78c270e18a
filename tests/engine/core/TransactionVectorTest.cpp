/*
 * Checks a list that can be changed while it is being walked. Add and Remove take effect at once
 * outside ForEach; inside it they are recorded and replayed in order when the outermost walk ends.
 * Items are compared by value, so adding an equal item or removing an absent one changes nothing.
 */
#include "engine/core/TransactionVector.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <vector>

using Qor2::TransactionVector;

TEST(TransactionVector, AddSkipsEqualItemsAndRemoveErasesFirst)
{
    TransactionVector<int> list;
    list.Add(1);
    list.Add(2);
    list.Add(1);
    EXPECT_EQ(list.Size(), 2);
    list.Remove(1);
    list.Remove(42);
    ASSERT_EQ(list.Size(), 1);
    EXPECT_EQ(list.Items()[0], 2);
}

TEST(TransactionVector, ChangesDuringAWalkWaitUntilItEnds)
{
    TransactionVector<int> list;
    list.Add(1);
    list.Add(2);
    std::vector<int> visited;
    list.ForEach([&](int item) {
        visited.push_back(item);
        list.Add(item + 10);
        list.Remove(1);
        EXPECT_EQ(list.Size(), 2); // nothing changes mid-walk
    });
    EXPECT_EQ(visited, (std::vector<int> { 1, 2 }));
    // Applied in recorded order: add 11, remove 1, add 12, remove 1 (gone).
    std::vector<int> after(list.Items().begin(), list.Items().end());
    EXPECT_EQ(after, (std::vector<int> { 2, 11, 12 }));
}

// The end of the inner walk must leave the recorded add alone, since applying it there would
// change the list under the outer walk.
TEST(TransactionVector, NestedWalksApplyOnlyAtTheOutermostEnd)
{
    TransactionVector<int> list;
    list.Add(1);
    list.ForEach([&](int) {
        list.ForEach([&](int) { list.Add(2); });
        EXPECT_EQ(list.Size(), 1);
    });
    EXPECT_EQ(list.Size(), 2);
}

TEST(TransactionVector, ExpiredWeakPointersAreEqualToEachOther)
{
    TransactionVector<boost::weak_ptr<int>> list;
    auto alive = boost::make_shared<int>(1);
    {
        auto first = boost::make_shared<int>(2);
        list.Add(first);
        list.Add(alive);
    }
    list.Add(alive); // same object: not added twice
    EXPECT_EQ(list.Size(), 2);
    // An empty weak pointer counts as expired, so it matches the entry whose object died with the
    // block above, while the live entry stays.
    list.Remove(boost::weak_ptr<int>()); // removes the expired entry
    ASSERT_EQ(list.Size(), 1);
    EXPECT_EQ(list.Items()[0].lock(), alive);
}
