/*
 * Checks how an AnimationCurve is built and how it is read. Keys come in through the constructor,
 * addKey or linear, and evaluate then returns a value for a time, which is compared with numbers
 * worked out by hand. The fixture shares one three-key curve among the shape tests and measures
 * its slopes by finite differences. The remaining tests build their own curves for the edge cases:
 * no keys, one key, refused keys and infinite tangents.
 */
#include "engine/core/Curve.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

// A steering-limit style curve: uneven key spacing and non-zero tangents, so both the
// tangent scaling and the segment choice show up in the values.
class CurveShape : public ::testing::Test {
protected:
    // A key lists time, value, incoming tangent and outgoing tangent. The middle key has different
    // tangents, -0.01 in and -0.005 out, so swapping the two sides would show.
    AnimationCurve curve{{0.0f, 1.0f, 0.0f, -0.02f}, {30.0f, 0.5f, -0.01f, -0.005f}, {100.0f, 0.2f, 0.0f, 0.0f}};

    float slopeAt(float t) const {
        const float h = 1e-2f;
        return (curve.evaluate(t + h) - curve.evaluate(t - h)) / (2.0f * h);
    }
    // Uses only points at or after t. A central difference at a key would mix the slopes of two
    // segments.
    float rightSlopeAt(float t) const {
        const float h = 1e-2f;
        return (curve.evaluate(t + h) - curve.evaluate(t)) / h;
    }
    float leftSlopeAt(float t) const {
        const float h = 1e-2f;
        return (curve.evaluate(t) - curve.evaluate(t - h)) / h;
    }
};

}  // namespace

TEST_F(CurveShape, PassesThroughEveryKey) {
    for (const Keyframe& k : curve.keys()) EXPECT_FLOAT_EQ(curve.evaluate(k.time), k.value) << k.time;
}

TEST_F(CurveShape, LeavesAndEntersEachKeyWithItsTangent) {
    // Left key's outTangent on the right side, right key's inTangent on the left side,
    // whatever the segment's length (30 and 70 here).
    EXPECT_NEAR(rightSlopeAt(0.0f), -0.02f, 2e-4f);
    // Tangents are per unit of time, so the curve must multiply them by the segment length.
    // Unscaled, this slope would be -0.01 / 30, about -0.0003, far outside the tolerance.
    EXPECT_NEAR(leftSlopeAt(30.0f), -0.01f, 2e-4f);
    EXPECT_NEAR(rightSlopeAt(30.0f), -0.005f, 2e-4f);
    EXPECT_NEAR(leftSlopeAt(100.0f), 0.0f, 2e-4f);
}

TEST_F(CurveShape, MatchesTheHermiteBasisInsideASegment) {
    // Midpoint of [30, 100]: (p0 + p1) / 2 + (m0 - m1) / 8 with m = tangent * 70.
    const float expected = (0.5f + 0.2f) / 2.0f + (-0.005f * 70.0f - 0.0f * 70.0f) / 8.0f;
    // The expected value is 0.35 - 0.35 / 8 = 0.30625.
    EXPECT_NEAR(curve.evaluate(65.0f), expected, 1e-6f);
}

TEST_F(CurveShape, ClampsToTheEndValuesOutsideTheKeys) {
    EXPECT_FLOAT_EQ(curve.evaluate(-50.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(1000.0f), 0.2f);
    EXPECT_FLOAT_EQ(curve.evaluate(-std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(std::numeric_limits<float>::infinity()), 0.2f);
    // NaN compares false with any key time, so it needs a defined outcome: the first key's value.
    EXPECT_FLOAT_EQ(curve.evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(Curve, EmptyAndSingleKeyCurvesAreConstant) {
    const AnimationCurve empty;
    EXPECT_EQ(empty.evaluate(3.0f), 0.0f);
    EXPECT_EQ(empty.evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    const AnimationCurve one{{5.0f, 7.0f, 3.0f, 3.0f}};
    // The tangents of 3 must not extrapolate; at 10 they would give 7 + 3 * 5 = 22.
    for (float t : {-10.0f, 5.0f, 10.0f}) EXPECT_EQ(one.evaluate(t), 7.0f) << t;
}

TEST(Curve, KeysAreKeptInTimeOrder) {
    AnimationCurve curve{{2.0f, 20.0f}, {0.0f, 0.0f}};
    // addKey returns the index where the key landed: between 0 and 2 that is 1.
    EXPECT_EQ(curve.addKey({1.0f, 10.0f}), 1);
    EXPECT_EQ(curve.addKey({-1.0f, -10.0f}), 0);
    std::vector<float> times;
    for (const Keyframe& k : curve.keys()) times.push_back(k.time);
    EXPECT_EQ(times, (std::vector<float>{-1.0f, 0.0f, 1.0f, 2.0f}));
    EXPECT_FLOAT_EQ(curve.evaluate(1.0f), 10.0f);
}

TEST(Curve, RefusesDuplicateAndNonFiniteTimesWithOneLine) {
    std::vector<std::string> lines;
    const engine::LogCapture capture([&](const std::string& l) { lines.push_back(l); });
    AnimationCurve curve{{1.0f, 1.0f}};
    // A refused key returns -1 and leaves the stored one alone, so the value stays 1, not 5.
    EXPECT_EQ(curve.addKey({1.0f, 5.0f}), -1);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(curve.addKey({std::numeric_limits<float>::quiet_NaN(), 5.0f}), -1);
    EXPECT_EQ(curve.addKey({std::numeric_limits<float>::infinity(), 5.0f}), -1);
    EXPECT_EQ(lines.size(), 3u);
    ASSERT_EQ(curve.keys().size(), 1u);
    EXPECT_EQ(curve.keys()[0].value, 1.0f);
}

TEST(Curve, LinearIsAStraightLine) {
    const AnimationCurve line = AnimationCurve::linear(10.0f, 2.0f, 20.0f, 4.0f);
    struct Case {
        float t, v;
    };
    for (const Case c : {Case{10, 2}, Case{12.5f, 2.5f}, Case{15, 3}, Case{19, 3.8f}, Case{25, 4}, Case{0, 2}})
        EXPECT_NEAR(line.evaluate(c.t), c.v, 1e-5f) << c.t;
}

TEST(Curve, InfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // Feeding infinity into the cubic would give NaN or infinity, so such a segment has to be
    // treated as a step.
    const AnimationCurve step{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, inf, 0.0f}};
    EXPECT_EQ(step.evaluate(0.5f), 1.0f);
    EXPECT_EQ(step.evaluate(0.999f), 1.0f);
    EXPECT_EQ(step.evaluate(1.0f), 5.0f);
}
