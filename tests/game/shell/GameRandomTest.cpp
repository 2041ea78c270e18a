/*
 * Checks how the GameRandom helpers answer for empty spans, for ordinary spans and with no
 * generator at all. The fixture seeds the shared generator before a test and drops g_Random
 * afterwards, so draws start from a known point; the last test runs outside the fixture with
 * g_Random empty.
 */
#include "game/shell/GameRandom.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GameRandomTest : public testing::Test {
protected:
    void SetUp() override { Qor2::SetRandomSeed(1234, 5); }
    void TearDown() override { g_Random.reset(); }
};

TEST_F(GameRandomTest, EmptySpansAnswerTheLowEndWithoutDrawing)
{
    // Seeded like the fixture's generator but advanced separately: had a call below drawn a
    // number, the final comparison would set a later draw against this one's first.
    Qor2::Rand reference(1234, 5);
    EXPECT_EQ(7, GameRandom::Range(7, 7));
    EXPECT_EQ(7, GameRandom::Range(7, 3));
    EXPECT_EQ(0, GameRandom::Below(0));
    EXPECT_EQ(0, GameRandom::Below(-4));
    EXPECT_EQ(-1, GameRandom::Pick(0));
    EXPECT_EQ(2.5f, GameRandom::RangeF(2.5f, 2.5f));
    // Nothing above drew, so the next draw is the generator's first.
    EXPECT_EQ(reference.RandomInt(0, 10), GameRandom::Range(0, 10));
}

TEST_F(GameRandomTest, DrawsStayInsideTheirSpans)
{
    for (int i = 0; i < 1000; ++i) {
        // The upper end is exclusive, so -3 to 3 are the allowed results.
        const int value = GameRandom::Range(-3, 4);
        EXPECT_GE(value, -3);
        EXPECT_LT(value, 4);
        const float unit = GameRandom::Unit();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LT(unit, 1.0f);
        EXPECT_EQ(0, GameRandom::Pick(1));
    }
}

TEST_F(GameRandomTest, AFixedSeedRepeatsItsSequence)
{
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(GameRandom::Range(0, 100));
    Qor2::SetRandomSeed(1234, 5);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(first[i], GameRandom::Range(0, 100)) << "draw " << i;
}

TEST(GameRandomWithoutGenerator, AnswersTheLowEnd)
{
    g_Random.reset();
    EXPECT_EQ(5, GameRandom::Range(5, 50));
    EXPECT_EQ(-1, GameRandom::Pick(0));
    EXPECT_EQ(0, GameRandom::Pick(3));
    EXPECT_EQ(0.0f, GameRandom::Unit());
}

} // namespace
