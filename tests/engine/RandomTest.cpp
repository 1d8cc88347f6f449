/*
 * Checks the seeded random generator in two ways. Reproducibility is tested by comparing equal
 * seeds, reseeding and pinning exact draws, so the order of calls in those tests is part of the
 * expected result. Ranges and distributions are tested by drawing many values from a fixed seed,
 * which makes the statistical limits repeatable from run to run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

using engine::Random;

TEST(Random, SameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t va = a.nextU64();
        EXPECT_EQ(va, b.nextU64());
        // c is drawn on every pass to stay in step with a. A single differing draw in the 1000 is
        // enough.
        differs |= va != c.nextU64();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, ReseedingRestartsTheSequence) {
    Random r(7);
    const float first = r.value();
    const int second = r.range(0, 1000);
    // An extra draw of another kind, so that reseeding has to reset the state and not just step
    // back.
    r.range(-5.0f, 5.0f);
    r.seed(7);
    EXPECT_EQ(r.value(), first);
    EXPECT_EQ(r.range(0, 1000), second);
}

// Pinned draws: the same on every compiler, standard library and CPU. If these change, saved
// replays and seeded tests elsewhere change with them.
TEST(Random, DrawsArePinnedAcrossPlatforms) {
    Random r(0);
    // xoshiro256** seeded by splitmix64 from 0.
    const std::array<std::uint64_t, 3> raw = {r.nextU64(), r.nextU64(), r.nextU64()};
    EXPECT_EQ(raw, (std::array<std::uint64_t, 3>{0x99EC5F36CB75F2B4ull, 0xBF6E1F784956452Aull, 0x1A5F849D4933E6E0ull}));

    Random s(12345);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(s.range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{74, 13, 96, 4, 55, 1, 15, 29}));
    // Continues the stream after the eight ints, so a draw added or removed above changes this
    // value and the next.
    EXPECT_EQ(s.value(), 0.385965735f);
    EXPECT_EQ(s.range(-2.0f, 3.0f), 2.55306554f);
}

TEST(Random, IntRangeExcludesTheTop) {
    Random r(1);
    struct Case {
        int a, b;
    };
    for (const Case c : {Case{0, 2}, Case{-3, 4}, Case{10, 11}, Case{0, 8}}) {
        // One slot per possible value, indexed by v - a. For {-3, 4} there are 7 slots, with -3 in
        // slot 0 and 3 in slot 6.
        std::vector<int> seen(static_cast<std::size_t>(c.b - c.a), 0);
        for (int i = 0; i < 20000; ++i) {
            const int v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            ++seen[static_cast<std::size_t>(v - c.a)];
        }
        for (int count : seen) EXPECT_GT(count, 0) << "[" << c.a << "," << c.b << ")";
    }
}

TEST(Random, IntRangeIsEvenlySpread) {
    Random r(99);
    std::array<int, 6> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(r.range(0, 6))];
    for (int n : counts) EXPECT_NEAR(n, draws / 6, 400);  // ~4.4 standard deviations
}

TEST(Random, IntRangeHandlesEmptyAndExtremeRanges) {
    Random r(5);
    EXPECT_EQ(r.range(3, 3), 3);
    // An empty or reversed int range yields its first argument.
    EXPECT_EQ(r.range(3, -10), 3);
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    bool negative = false, positive = false;
    // The width of this range is 4294967295, which does not fit an int. Seeing both signs shows
    // that it did not collapse through overflow.
    for (int i = 0; i < 200; ++i) {
        const int v = r.range(lo, hi);
        ASSERT_LT(v, hi);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random r(3);
    struct Case {
        float a, b;
    };
    // The cases include reversed bounds, a span whose width overflows float, and 1e7 to 1e7 + 1,
    // where neighbouring floats are 1 apart and only the two ends exist. Unlike the int range, the
    // top may be returned.
    for (const Case c :
         {Case{0.0f, 1.0f}, Case{0.1f, 0.7f}, Case{-1e-3f, 1e-3f}, Case{5.0f, -5.0f}, Case{1e7f, 1e7f + 1.0f},
          Case{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}}) {
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        float minSeen = hi, maxSeen = lo;
        for (int i = 0; i < 20000; ++i) {
            const float v = r.range(c.a, c.b);
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
            minSeen = std::min(minSeen, v);
            maxSeen = std::max(maxSeen, v);
        }
        // Spread over the whole range, not bunched at one end.
        EXPECT_LE(minSeen, lo + (hi - lo) * 0.01f);
        EXPECT_GE(maxSeen, hi - (hi - lo) * 0.01f);
    }
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(Random, ValueIsInTheClosedUnitInterval) {
    Random r(11);
    double sum = 0.0;
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of 100000 uniform draws has a standard deviation of about 0.0009, so 0.005 leaves
    // ample room.
    EXPECT_NEAR(sum / draws, 0.5, 0.005);
}

TEST(Random, InsideUnitSphereFillsTheBall) {
    Random r(8);
    int inInnerHalf = 0;
    const int draws = 20000;
    glm::vec3 mean(0.0f);
    for (int i = 0; i < draws; ++i) {
        const glm::vec3 p = r.insideUnitSphere();
        const float len = glm::length(p);
        // The small margin allows for rounding in the length.
        ASSERT_LE(len, 1.0f + 1e-6f);
        inInnerHalf += len <= 0.5f;
        mean += p / static_cast<float>(draws);
    }
    // Uniform in volume: an eighth of the points lie within radius 0.5.
    EXPECT_NEAR(static_cast<double>(inInnerHalf) / draws, 0.125, 0.01);
    // Directions must cancel out, which catches points that favour one side while their radii look
    // right.
    EXPECT_NEAR(glm::length(mean), 0.0f, 0.02f);
}
