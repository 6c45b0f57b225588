// The game's dice: repeatable from a seed, and always inside the asked range.
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace lifelong {
namespace {

// The range is wide so that sequences from different seeds hardly ever agree by chance. The
// generator is moved on by count draws.
std::vector<int> Draws(Random& random, int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(random.Range(0, 1000000));
    return draws;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random a(42);
    Random b(42);
    Random other(43);
    const std::vector<int> first = Draws(a, 50);
    EXPECT_EQ(first, Draws(b, 50));
    EXPECT_NE(first, Draws(other, 50));
    // Generator a has already made 50 draws, so equality below shows that Seed starts the sequence
    // over.
    a.Seed(42);
    EXPECT_EQ(first, Draws(a, 50));
}

TEST(RandomTest, IntRangeStaysInsideAndReachesEveryValue) {
    Random random(7);
    std::set<int> seen;
    // Seven values share 2000 draws, about 285 each, so a value that is never seen points at the
    // range and not at bad luck.
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 7u);
    for (int i = 0; i < 100; ++i) {
        // The width of this range does not fit in an int, so plain signed subtraction would
        // overflow.
        const int wide = random.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(wide, INT32_MAX);
    }
}

TEST(RandomTest, EmptyIntRangeGivesLow) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    // A high below low counts as empty too. The next range holds only 5, because high itself is
    // excluded.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(5, 6), 5);
}

TEST(RandomTest, FloatRangeStaysInside) {
    Random random(3);
    float lowest = 10;
    float highest = -10;
    for (int i = 0; i < 2000; ++i) {
        const float value = random.Range(-1.5f, 2.5f);
        ASSERT_GE(value, -1.5f);
        ASSERT_LT(value, 2.5f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, -1.0f);  // spread over the range, not stuck at one end
    EXPECT_GT(highest, 2.0f);
    EXPECT_EQ(random.Range(1.0f, 1.0f), 1.0f);
}

// A stream's draws follow from the seed and its name alone: draws of other streams, or of the
// source itself, in any number and order, never move them; another seed or name gives others.
TEST(RandomTest, AStreamDrawsTheSameWhateverElseIsDrawn) {
    Random alone(42);
    const std::vector<int> pets = Draws(alone.Stream("Pet:Rex"), 20);

    Random busy(42);
    Draws(busy, 7);
    Draws(busy.Stream("dice"), 13);
    Random& rex = busy.Stream("Pet:Rex");
    std::vector<int> interleaved;
    for (int i = 0; i < 20; ++i) {
        interleaved.push_back(rex.Range(0, 1000000));
        Draws(busy.Stream("Pet:Max"), 3);
    }
    EXPECT_EQ(interleaved, pets);

    Random other(43);
    EXPECT_NE(Draws(other.Stream("Pet:Rex"), 20), pets);
    Random renamed(42);
    EXPECT_NE(Draws(renamed.Stream("Pet:Rey"), 20), pets);
    EXPECT_NE(Draws(renamed, 20), pets);
}

// Seeding again starts every stream again too.
TEST(RandomTest, ASeedStartsTheStreamsAgain) {
    Random random(9);
    const std::vector<int> first = Draws(random.Stream("dice"), 10);
    Draws(random.Stream("dice"), 5);
    random.Seed(9);
    EXPECT_EQ(Draws(random.Stream("dice"), 10), first);
}

}  // namespace
}  // namespace lifelong
