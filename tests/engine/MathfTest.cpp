/*
 * Checks the math helpers against hand-worked values: rounding, scalar interpolation and
 * saturation, angle wrapping, and quaternion rotations. Tables of inputs and expected outputs
 * drive many of the tests, and two helpers compare vectors and rotations within a tolerance. The
 * rotation tests build on one another: the axis directions are fixed first, then the order in
 * which roll, pitch and yaw combine, and the later round trips and look rotations use fromEuler as
 * their reference. Edge inputs such as NaN, infinity, empty ranges and zero quaternions have
 * defined results here, so changing one of those results is a change of contract.
 */
#include "engine/core/Mathf.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace m = engine::mathf;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Two rotations are the same when they move every basis vector to the same place.
void expectSameRotation(const glm::quat& expected, const glm::quat& actual, float tol = 1e-4f) {
    // Comparing what the rotations do, not their four components, lets q and -q count as equal,
    // since both turn every vector the same way.
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)}) {
        const glm::vec3 e = expected * axis;
        const glm::vec3 a = actual * axis;
        EXPECT_NEAR(glm::length(e - a), 0.0f, tol) << "axis (" << axis.x << "," << axis.y << "," << axis.z << ")";
    }
}

// The tolerance is absolute and applies to each component on its own. A NaN component fails,
// because no comparison with NaN holds.
void expectNearVec(const glm::vec3& expected, const glm::vec3& actual, float tol = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

}  // namespace

TEST(MathfRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float in;
        int out;
    };
    // 2.4999998f and 2.5000002f are the floats next to 2.5, so only an exact half may use the even
    // rule. 8388607.5 lies just below 2^23, where floats are 0.5 apart: its neighbours are 8388607
    // and 8388608, and the even one wins. 8388606.5 goes down to 8388606 for the same reason.
    const Case cases[] = {{2.5f, 2},
                          {3.5f, 4},
                          {-2.5f, -2},
                          {-3.5f, -4},
                          {0.5f, 0},
                          {1.5f, 2},
                          {-0.5f, 0},
                          {2.4999998f, 2},
                          {2.5000002f, 3},
                          {-1.2f, -1},
                          {0.0f, 0},
                          {16777216.0f, 16777216},
                          {8388607.5f, 8388608},
                          {8388606.5f, 8388606}};
    for (const Case& c : cases) {
        EXPECT_EQ(m::roundToInt(c.in), c.out) << c.in;
        // Negative zero equals positive zero here, so for -0.5 the float version may return
        // either.
        EXPECT_EQ(m::round(c.in), static_cast<float>(c.out)) << c.in;
    }
}

TEST(MathfRounding, BadInputIsSafe) {
    // Converting a NaN or an out-of-range float to int is undefined in C++, so roundToInt has to
    // settle these before any cast. NaN gives 0 and the rest stop at the nearer int limit; 3e9 is
    // above 2147483647 and so gives the maximum.
    EXPECT_EQ(m::roundToInt(kNaN), 0);
    EXPECT_EQ(m::roundToInt(kInf), std::numeric_limits<int>::max());
    EXPECT_EQ(m::roundToInt(-kInf), std::numeric_limits<int>::min());
    EXPECT_EQ(m::roundToInt(3e9f), std::numeric_limits<int>::max());
    // The float version has no int range to respect, so NaN and infinity pass through unchanged.
    EXPECT_TRUE(std::isnan(m::round(kNaN)));
    EXPECT_EQ(m::round(-kInf), -kInf);
}

TEST(MathfScalar, LerpClampsItsFractionButUnclampedDoesNot) {
    // 10 + (20 - 10) * 0.25 = 12.5. Fractions below 0 or above 1 return the matching end point.
    EXPECT_FLOAT_EQ(m::lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(m::lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(m::lerp(10.0f, 20.0f, 2.0f), 20.0f);
    // The fraction is clamped, not the result, so a descending range works too: 1.5 becomes 1 and
    // gives the end value 10.
    EXPECT_FLOAT_EQ(m::lerp(20.0f, 10.0f, 1.5f), 10.0f);
    // Without the clamp the line simply continues: 10 + 10 * 2 = 30, and 10 + 10 * -0.5 = 5.
    EXPECT_FLOAT_EQ(m::lerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(m::lerpUnclamped(10.0f, 20.0f, -0.5f), 5.0f);

    // The vector overload clamps its fraction in the same way, so 7 lands on b and -7 on a.
    const glm::vec3 a(0, 0, 0), b(2, 4, -6);
    expectNearVec({1, 2, -3}, m::lerp(a, b, 0.5f));
    expectNearVec(b, m::lerp(a, b, 7.0f));
    expectNearVec(a, m::lerp(a, b, -7.0f));
}

TEST(MathfScalar, InverseLerpIsClampedAndSafeOnAnEmptyRange) {
    EXPECT_FLOAT_EQ(m::inverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // A descending range works because both differences change sign: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(m::inverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    EXPECT_FLOAT_EQ(m::inverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(m::inverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
    // With equal ends the division would be 0 / 0, which is NaN; the contract is 0 instead.
    EXPECT_FLOAT_EQ(m::inverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(MathfScalar, Clamp) {
    EXPECT_FLOAT_EQ(m::clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(m::clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(m::clamp(1.0f, 0.0f, 3.0f), 1.0f);
    // The int arguments go through the same name as the floats and must come back as exact ints.
    EXPECT_EQ(m::clamp(7, 1, 3), 3);
    EXPECT_EQ(m::clamp(-7, 1, 3), 1);
    EXPECT_FLOAT_EQ(m::clamp01(1.0001f), 1.0f);
    EXPECT_FLOAT_EQ(m::clamp01(-0.0001f), 0.0f);
}

TEST(MathfScalar, AddSaturatedStopsAtIntsLimitsInsteadOfWrapping) {
    // Signed overflow is undefined in C++, so an overshoot can't be detected by looking at a
    // wrapped sum afterwards. The last row shows that extreme operands alone don't saturate:
    // bottom + top is exactly -1.
    constexpr int top = std::numeric_limits<int>::max();
    constexpr int bottom = std::numeric_limits<int>::min();
    struct Case {
        int a, b, sum;
    } cases[] = {
        {5000, 7750, 12750},        // an ordinary win adds up exactly
        {-40, 15, -25},             // so do negative amounts
        {top - 7750, 7750, top},    // landing on the top exactly
        {top - 7749, 7750, top},    // one past it
        {top - 100, 7500, top},     // a win near the top
        {top, top, top},            // the largest overshoot
        {top, 1, top},              // already full
        {top, -1, top - 1},         // spending from a full balance
        {bottom + 5, -10, bottom},  // the bottom
        {bottom, bottom, bottom},
        {bottom, top, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(m::addSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(MathfScalar, MoveTowardsStopsAtTheTarget) {
    struct Case {
        float current, target, maxDelta, out;
    };
    // maxDelta is the size of the step and the direction comes from the target, so 0 towards -1 by
    // 0.25 gives -0.25. A step longer than the gap, such as 30 over a distance of 10, stops at the
    // target.
    const Case cases[] = {{0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, -1, 0.25f, -0.25f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(m::moveTowards(c.current, c.target, c.maxDelta), c.out) << c.current << "->" << c.target;
}

TEST(MathfAngles, DeltaAngleIsTheShortestTurnInHalfOpenRange) {
    struct Case {
        float a, b, out;
    };
    // Results lie above -180 and up to 180 inclusive, so a half turn reads as +180 whichever way
    // it is asked: 0 to -180 and 180 to 0 both give 180. Whole turns drop out: 0 to 270 is 270 -
    // 360 = -90, and 720 to 30 is 30.
    const Case cases[] = {{0, 90, 90},    {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {180, 0, 180},
                          {0, -180, 180}, {720, 30, 30}, {-45, 45, 90}, {0, 0, 0},      {0, 540, 180}};
    for (const Case& c : cases) EXPECT_NEAR(m::deltaAngle(c.a, c.b), c.out, 1e-4f) << c.a << "->" << c.b;
}

TEST(MathfAngles, LerpAngleWrapsTheShortWayAndClamps) {
    // The result is the start plus a share of the shortest turn and isn't wrapped afterwards. From
    // 350 to 10 the turn is +20, so halfway is 360, not 0; from 10 to 350 it is -20, so halfway is
    // 0.
    EXPECT_NEAR(m::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(m::lerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(m::lerpAngle(0.0f, 90.0f, 2.0f), 90.0f, 1e-4f);
    EXPECT_NEAR(m::lerpAngle(0.0f, 90.0f, -1.0f), 0.0f, 1e-4f);
}

TEST(MathfScalar, RepeatWrapsIntoTheLength) {
    struct Case {
        float t, length, out;
    };
    // The result lies in [0, length) even for negative input: -10 gives 350, where fmod would
    // leave -10. The length itself wraps to 0, and a zero length gives 0 rather than a NaN.
    const Case cases[] = {{370, 360, 10},  {-10, 360, 350},    {360, 360, 0},
                          {2.5f, 1, 0.5f}, {-0.25f, 1, 0.75f}, {5, 0, 0}};
    for (const Case& c : cases) EXPECT_NEAR(m::repeat(c.t, c.length), c.out, 1e-4f) << c.t << " % " << c.length;
}

TEST(MathfScalar, SignTreatsZeroAsPositive) {
    EXPECT_EQ(m::sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive too. There is no dead zone:
    // even -1e-30 is negative.
    EXPECT_EQ(m::sign(-0.0f), 1.0f);
    EXPECT_EQ(m::sign(3.0f), 1.0f);
    EXPECT_EQ(m::sign(-1e-30f), -1.0f);
}

TEST(MathfScalar, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(m::approximately(0.1f + 0.2f, 0.3f));
    // At a million, a gap of 0.5 is a relative difference of 5e-7 and passes, while 4 is 4e-6 and
    // fails. Next to zero a purely relative tolerance would shrink to almost nothing, so a small
    // absolute floor has to let 1e-7 through and still refuse 1e-4.
    EXPECT_TRUE(m::approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(m::approximately(1e6f, 1e6f + 4.0f));
    EXPECT_FALSE(m::approximately(1.0f, 1.001f));
    EXPECT_TRUE(m::approximately(0.0f, 1e-7f));
    EXPECT_FALSE(m::approximately(0.0f, 1e-4f));
}

// 9 + 16 + 144 = 169, whose root is 13.
TEST(MathfVector, Magnitude) { EXPECT_FLOAT_EQ(m::magnitude({3, 4, 12}), 13.0f); }

// The axis conventions every component relies on.
TEST(MathfRotation, PositiveAnglesTurnTheWayTheGameExpects) {
    // Yaw +90: forward turns to the right.
    expectNearVec({1, 0, 0}, m::forward(m::fromEuler({0, 90, 0})));
    // The same holds for glm's own angleAxis about +y, which fromEuler is built on.
    expectNearVec({1, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1));
    // Pitch +90: forward tips down.
    expectNearVec({0, -1, 0}, m::forward(m::fromEuler({90, 0, 0})));
    // Roll +90: the top goes to the left.
    expectNearVec({-1, 0, 0}, m::up(m::fromEuler({0, 0, 90})));
    // Identity axes.
    expectNearVec({0, 0, 1}, m::forward(glm::quat(1, 0, 0, 0)));
    // The glm::quat constructor takes w first here, so (1, 0, 0, 0) is the identity.
    expectNearVec({1, 0, 0}, m::right(glm::quat(1, 0, 0, 0)));
    expectNearVec({0, 1, 0}, m::up(glm::quat(1, 0, 0, 0)));
}

TEST(MathfRotation, EulerAppliesRollThenPitchThenYaw) {
    // (30, 45, 0): pitch forward 30 degrees down, then yaw the result 45 degrees right.
    const glm::vec3 pitched = m::forward(m::fromEuler({30, 0, 0}));
    // Turning the pitched vector by a separate yaw must match the combined angles, which holds
    // only if pitch is applied before yaw.
    const glm::vec3 expected = m::fromEuler({0, 45, 0}) * pitched;
    expectNearVec(expected, m::forward(m::fromEuler({30, 45, 0})));
    // Pitching 30 degrees leaves forward at (0, -0.5, 0.866). The 45 degree yaw then splits the
    // level part evenly, 0.866 * 0.707 = 0.612 each for x and z, and leaves y alone.
    const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2.0f, s45 = std::sqrt(0.5f);
    expectNearVec({c30 * s45, -s30, c30 * s45}, m::forward(m::fromEuler({30, 45, 0})));

    // With all three: q = qy * qx * qz.
    const glm::vec3 e(20, 50, 70);
    // A quaternion product acts from right to left on a vector, so the z turn comes first and the
    // y turn last.
    const glm::quat manual = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0)) *
                             glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
    expectSameRotation(manual, m::fromEuler(e), 1e-6f);
    // Roll is applied first, in the object's own frame: rolling then yawing keeps the right
    // axis level, so its y stays zero.
    EXPECT_NEAR(m::right(m::fromEuler({0, 60, 0})).y, 0.0f, 1e-6f);
    // A roll of 30 lifts the right axis to y = sin 30 = 0.5, and the yaw about y can't change that
    // height.
    EXPECT_GT(std::fabs(m::right(m::fromEuler({0, 60, 30})).y), 0.4f);
}

TEST(MathfRotation, EulerRoundTripsThroughAQuaternion) {
    // Each pitch here is less than 90 degrees from level, counting 270 to 360 as negative. In that
    // range the three angles are unique, so they can be compared one by one; past it only the
    // rotation can be.
    const glm::vec3 cases[] = {{0, 0, 0},  {30, 45, 0}, {10, 200, 300}, {0, 359.5f, 0},
                               {45, 0, 0}, {315, 0, 0}, {80, 10, 20},   {280, 170, 350},
                               {1, 2, 3},  {0, 0, 180}, {89, 45, 45},   {271, 300, 15}};
    for (const glm::vec3& e : cases) {
        const glm::vec3 back = m::toEuler(m::fromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            // Going through deltaAngle makes the comparison circular: 359.99 read back for 0 is
            // 0.01 degrees off, not 359.99.
            EXPECT_NEAR(std::fabs(m::deltaAngle(back[i], e[i])), 0.0f, 0.02f)
                << "component " << i << " of (" << e.x << "," << e.y << "," << e.z << ") read " << back[i];
        }
    }
}

TEST(MathfRotation, EulerReadsBackEquivalentAnglesPastTheVertical) {
    // Pitch beyond 90 is read back as the same orientation in the [-90, 90] pitch branch.
    const glm::vec3 cases[] = {{120, 0, 0}, {200, 30, 40}, {-30, -45, -60}, {135, 270, 90}};
    // (120, 0, 0) is the same orientation as (60, 180, 180), so the angles may differ from the
    // input and only the rotations are compared.
    for (const glm::vec3& e : cases) {
        const glm::quat q = m::fromEuler(e);
        const glm::vec3 back = m::toEuler(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        expectSameRotation(q, m::fromEuler(back));
    }
    // These negative angles keep their pitch within 90 degrees, so they come back as themselves
    // plus 360: -30 reads 330.
    const glm::vec3 neg = m::toEuler(m::fromEuler({-30, -45, -60}));
    expectNearVec({330, 315, 300}, neg, 0.01f);
}

TEST(MathfRotation, EulerSurvivesStraightUpAndStraightDown) {
    // At a pitch of 90 or 270 the yaw and roll axes line up, so many yaw and roll pairs describe
    // one rotation. The near misses matter as well: 0.01 degrees is about 1.7e-4 radians, so
    // treating 89.99 as exactly 90 would break the 1e-5 tolerance below.
    const glm::vec3 cases[] = {{90, 0, 0},    {270, 0, 0},    {90, 30, 0},      {270, 30, 0},      {90, 30, 60},
                               {270, 30, 60}, {90, 200, 350}, {89.99f, 10, 80}, {270.01f, 10, 80}, {90.001f, 123, 45}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = m::fromEuler(e);
        const glm::vec3 back = m::toEuler(q);
        for (int i = 0; i < 3; ++i) {
            // Rounding can push the sine of the pitch slightly past 1, where asin returns NaN.
            EXPECT_FALSE(std::isnan(back[i]));
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        expectSameRotation(q, m::fromEuler(back), 1e-5f);
    }
    // With no roll the angles come back as given; roll folds into yaw (y - z up, y + z down).
    expectNearVec({90, 30, 0}, m::toEuler(m::fromEuler({90, 30, 0})), 0.01f);
    expectNearVec({270, 30, 0}, m::toEuler(m::fromEuler({270, 30, 0})), 0.01f);
    // Looking down, yaw becomes 30 - 60 = -30, read as 330; at 270 it becomes 30 + 60 = 90. Roll
    // reads 0 in both.
    expectNearVec({90, 330, 0}, m::toEuler(m::fromEuler({90, 30, 60})), 0.01f);
    expectNearVec({270, 90, 0}, m::toEuler(m::fromEuler({270, 30, 60})), 0.01f);
}

TEST(MathfRotation, EulerRoundTripsJustOffTheVertical) {
    // Pitches a hair away from +-90 with any yaw and roll: the roll must not be lost.
    engine::Random rng(2024);
    for (int i = 0; i < 2000; ++i) {
        const float vertical = rng.range(0, 2) == 0 ? 90.0f : 270.0f;
        const glm::vec3 e(vertical + rng.range(-0.2f, 0.2f), rng.range(0.0f, 360.0f), rng.range(0.0f, 360.0f));
        const glm::quat q = m::fromEuler(e);
        expectSameRotation(q, m::fromEuler(m::toEuler(q)), 1e-5f);
        // EXPECT failures don't end a test, so the loop stops itself at the first bad sample and
        // reports the angles that caused it.
        if (HasFailure()) {
            ADD_FAILURE() << "at (" << e.x << "," << e.y << "," << e.z << ")";
            return;
        }
    }
}

TEST(MathfRotation, ToEulerAcceptsUnnormalisedAndRejectsDegenerateQuaternions) {
    const glm::quat q = m::fromEuler({10, 20, 30});
    // Scaling a quaternion doesn't change the rotation it stands for, so toEuler has to divide the
    // length out. A zero or NaN quaternion has no usable length and reads as no rotation.
    expectNearVec({10, 20, 30}, m::toEuler(q * 3.0f), 0.01f);
    expectNearVec({0, 0, 0}, m::toEuler(glm::quat(0, 0, 0, 0)));
    expectNearVec({0, 0, 0}, m::toEuler(glm::quat(kNaN, 0, 0, 0)));
}

TEST(MathfRotation, SlerpTakesTheShortArcAndClamps) {
    // Yaws 10 and 350 are 20 degrees apart through 0, so the midpoint is 0; the long way round
    // would give 180.
    const glm::quat a = m::fromEuler({0, 10, 0});
    const glm::quat b = m::fromEuler({0, 350, 0});
    EXPECT_NEAR(m::toEuler(m::slerp(a, b, 0.5f)).y, 0.0f, 0.01f);
    expectSameRotation(b, m::slerp(a, b, 3.0f));
    expectSameRotation(a, m::slerp(a, b, -3.0f));
    // The negated quaternion is the same rotation; the blend must not take the long way round.
    expectSameRotation(m::fromEuler({0, 30, 0}), m::slerp(m::fromEuler({0, 0, 0}), -m::fromEuler({0, 60, 0}), 0.5f));
}

TEST(MathfRotation, LookRotationFacesForwardWithUpTowardsTheHint) {
    // The lengths vary because the direction needn't be normalised. None of these is vertical, so
    // the default hint always settles the roll.
    const glm::vec3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}, {0.2f, -5, 0.1f}};
    for (const glm::vec3& d : dirs) {
        const glm::quat q = m::lookRotation(d);
        expectNearVec(glm::normalize(d), m::forward(q));
        EXPECT_NEAR(m::right(q).y, 0.0f, 1e-5f);  // level right axis
        EXPECT_GT(m::up(q).y, 0.0f);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
    expectSameRotation(m::fromEuler({0, 90, 0}), m::lookRotation({5, 0, 0}));
    // Pitch and yaw without roll keep the right axis level, so the forward vector alone is enough
    // to rebuild the whole rotation.
    expectSameRotation(m::fromEuler({30, 45, 0}), m::lookRotation(m::forward(m::fromEuler({30, 45, 0}))));
    // A custom up: forward +z with up along -x is a roll of +90 (top to the left).
    expectSameRotation(m::fromEuler({0, 0, 90}), m::lookRotation({0, 0, 1}, {-1, 0, 0}));
}

TEST(MathfRotation, LookRotationDegenerateInputsStaySafe) {
    // Without a usable direction there is nothing to face, so the identity comes back.
    expectSameRotation(glm::quat(1, 0, 0, 0), m::lookRotation({0, 0, 0}));
    expectSameRotation(glm::quat(1, 0, 0, 0), m::lookRotation({kNaN, 0, 1}));
    // Straight up or down along the hint: still faces the way asked, with a proper frame.
    for (const glm::vec3 d : {glm::vec3(0, 1, 0), glm::vec3(0, -2, 0)}) {
        // A direction parallel to the hint leaves the roll undecided, since their cross product is
        // zero. The checks therefore accept any roll and ask only for the right forward, a
        // perpendicular up and unit length.
        const glm::quat q = m::lookRotation(d);
        expectNearVec(glm::normalize(d), m::forward(q));
        EXPECT_NEAR(glm::dot(m::up(q), m::forward(q)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
}
