/*
 * Checks how the vector grows, copies and erases, mostly with element types that reveal a wrong
 * copy. Strings break if they are moved as raw bytes, and the use count of a shared_ptr shows how
 * many live copies of an element exist.
 */
#include "engine/core/QorVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Qor2::QorVector;

TEST(QorVector, CapacityStartsAtSixteenAndDoubles)
{
    struct Case {
        int pushes;
        int capacity;
    };
    // The capacity changes only when a push finds the block full: push 17 takes 16 to 32, push 33
    // takes 32 to 64, push 65 takes 64 to 128.
    for (const Case& c : { Case { 1, 16 }, Case { 16, 16 }, Case { 17, 32 }, Case { 33, 64 }, Case { 65, 128 } }) {
        QorVector<int> vector;
        for (int i = 0; i < c.pushes; ++i)
            vector.PushBack(i);
        EXPECT_EQ(vector.Capacity(), c.capacity) << c.pushes << " push-backs";
        EXPECT_EQ(vector.Size(), c.pushes);
    }
    EXPECT_EQ(QorVector<int>::NextCapacity(0, 1), 16);
    // Doubles from the current 16 until 100 elements fit: 32, 64, 128.
    EXPECT_EQ(QorVector<int>::NextCapacity(16, 100), 128);
}

// Short strings keep their characters inside the string object itself, so a
// byte copy on growth would leave them pointing into the freed block.
TEST(QorVector, ShortStringsSurviveGrowth)
{
    QorVector<std::string> vector;
    for (int i = 0; i < 100; ++i)
        vector.PushBack("s" + std::to_string(i));
    ASSERT_EQ(vector.Size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(vector[i], "s" + std::to_string(i));
}

TEST(QorVector, PushBackOfOwnElementDuringGrowth)
{
    QorVector<std::string> vector;
    // Sixteen elements fill the first block exactly, so the next push-back has to grow.
    for (int i = 0; i < 16; ++i)
        vector.PushBack("element " + std::to_string(i));
    vector.PushBack(vector[3]); // grows while the argument lives in the old block
    EXPECT_EQ(vector.Back(), "element 3");
}

TEST(QorVector, CopyTakesExactlyTheSourceSize)
{
    QorVector<std::shared_ptr<int>> source;
    for (int i = 0; i < 20; ++i)
        source.PushBack(std::make_shared<int>(i));
    QorVector<std::shared_ptr<int>> copy(source);
    EXPECT_EQ(copy.Size(), 20);
    EXPECT_EQ(copy.Capacity(), 20);
    // One owner in each vector. A bytewise copy would leave the count at 1.
    EXPECT_EQ(source[5].use_count(), 2);
    EXPECT_EQ(*copy[19], 19);

    QorVector<std::shared_ptr<int>> empty;
    QorVector<std::shared_ptr<int>> emptyCopy(empty);
    EXPECT_EQ(emptyCopy.Capacity(), 0);
}

TEST(QorVector, EraseKeepsOrderAndDestroysElement)
{
    auto tracked = std::make_shared<int>(7);
    QorVector<std::shared_ptr<int>> vector;
    vector.PushBack(std::make_shared<int>(1));
    vector.PushBack(tracked);
    vector.PushBack(std::make_shared<int>(3));
    vector.EraseAt(1);
    ASSERT_EQ(vector.Size(), 2);
    EXPECT_EQ(*vector[0], 1);
    EXPECT_EQ(*vector[1], 3);
    // Only the test's own pointer is left, so the erased slot really gave up its reference.
    EXPECT_EQ(tracked.use_count(), 1);
}
