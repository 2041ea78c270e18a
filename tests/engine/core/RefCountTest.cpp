/*
 * Checks that a reference-counted object lives exactly as long as its smart pointers. Counted
 * raises a counter owned by the test when built and lowers it when destroyed, so the tests can see
 * a deletion without touching the dead object.
 */
#include "engine/core/RefCount.h"

#include <gtest/gtest.h>

#include <utility>

using Qor2::iRefCountImpl;
using Qor2::SmartPtr;

namespace {

class Counted : public iRefCountImpl<Counted> {
public:
    explicit Counted(int& alive)
        : m_Alive(alive)
    {
        ++m_Alive;
    }
    ~Counted() override { --m_Alive; }

private:
    int& m_Alive;
};

} // namespace

TEST(RefCount, LastReleaseDeletes)
{
    int alive = 0;
    Counted* object = new Counted(alive);
    EXPECT_EQ(object->GetRefCount(), 0) << "a new object has no holder yet";
    {
        SmartPtr<Counted> first(object);
        SmartPtr<Counted> second = first;
        EXPECT_EQ(object->GetRefCount(), 2);
        SmartPtr<Counted> moved(std::move(second));
        // A move hands over the reference, so the count stays at 2 and the source ends up empty.
        EXPECT_EQ(object->GetRefCount(), 2);
        EXPECT_FALSE(second);
    }
    EXPECT_EQ(alive, 0);
}

TEST(RefCount, AssignmentTakesTheNewReferenceFirst)
{
    int alive = 0;
    SmartPtr<Counted> holder(new Counted(alive));
    holder = holder.Get(); // would delete the object if the old reference went first
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(holder->GetRefCount(), 1);

    holder = new Counted(alive);
    EXPECT_EQ(alive, 1) << "the first object went with its last reference";
    holder = nullptr;
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(holder.Get(), nullptr);
}
