// The bicycle on the road: how fast it goes on the flat, that it stands and turns without
// falling, and that the autopilot rides a closed course through the player's controls.
#include "BikeTestRig.h"
#include "TestLoop.h"

#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"

#include "bike/Autopilot.h"
#include "bike/keyboardControls.h"
#include "engine/core/Mathf.h"
#include "racemodel/Car.h"
#include "scenes/tracks/TrackLayout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using bike_test::buildCourse;
using bike_test::Course;
using bike_test::Rig;

/// Roll of the bicycle from upright, degrees.
float roll(const engine::GameObject& bike) {
    const glm::vec3 up = bike.transform().up();
    return glm::degrees(std::acos(std::clamp(up.y, -1.f, 1.f)));
}

/// Top speed with the throttle held at `throttle` and the profile's "LegPower" at `legPower`,
/// km/h (30 s from a standstill).
float topSpeed(float throttle, float legPower = 32.f) {
    Rig rig{false};
    rig.e.prefs().setFloat("LegPower", legPower);
    rig.hub->Vertical = throttle;
    rig.run(30.f);
    return rig.kmh();
}

TEST(BicycleRideTest, FullPedallingTopsOutNearFortyEightOnTheFlatAndHalfThrottleNearThirty) {
    const float full = topSpeed(1.f);
    const float half = topSpeed(0.5f);
    std::printf("top speed on the flat: full pedalling %.1f km/h, throttle 0.5 %.1f km/h\n", full, half);
    EXPECT_GE(full, 45.f);
    EXPECT_LE(full, 50.f);
    EXPECT_GE(half, 30.f);
    EXPECT_LE(half, 35.f);
}

// Three acceleration upgrades leave "LegPower" at 38 (32 + 3 × 2); held at the up key's
// throttle (the stock "MaxSpeed"), the upgraded rider tops out clearly faster.
TEST(BicycleRideTest, ThreeAccelerationUpgradesRaiseTheTopSpeedOnTheFlat) {
    const float stock = topSpeed(0.7f, 32.f);
    const float upgraded = topSpeed(0.7f, 38.f);
    std::printf("top speed at throttle 0.7: LegPower 32 %.1f km/h, LegPower 38 %.1f km/h\n", stock, upgraded);
    EXPECT_GT(upgraded, stock + 1.5f);
}

TEST(BicycleRideTest, LeftAloneItStandsAndSteeredItLeansIntoTheTurn) {
    Rig rig{false};
    rig.run(3.f);
    EXPECT_LT(roll(*rig.player), 2.f);
    EXPECT_LT(rig.kmh(), 0.5f);

    rig.hub->Vertical = 1.f;
    rig.run(8.f);
    rig.hub->Horizontal = 0.5f;  // right
    rig.run(4.f);
    const float lean = roll(*rig.player);
    EXPECT_GT(lean, 10.f);
    EXPECT_LT(lean, 60.f);
    EXPECT_GT(rig.player->transform().right().y, -1.f);
    EXPECT_LT(rig.player->transform().right().y, 0.f);  // the top leans to the right, into the turn
    rig.hub->Horizontal = 0.f;
    rig.run(3.f);
    EXPECT_LT(roll(*rig.player), 3.f);  // and stands up again
}

TEST(BicycleRideTest, TheAutopilotRidesTwoLapsOfAClosedLoopWithoutFallingOrLeavingTheRoad) {
    Rig rig{true};
    const Course course = buildCourse();
    const scenes::TrackFrame start = course.layout.frameAt(course.layout.length() - 4.f);
    rig.player->transform().setPositionAndRotation(start.position, engine::mathf::lookRotation(start.forward));
    auto* car = rig.player->getComponent<racemodel::Car>();
    car->nbWaypoint = course.nodes;
    auto& pilot = rig.scenario->addComponent<bike::Autopilot>();
    rig.e.frame(1.f / 60.f);
    ASSERT_EQ(pilot.nodeCount(), course.nodes);

    float worstRoll = 0, furthestOff = 0, fastest = 0, speedSum = 0;
    int frames = 0;
    while (car->currentLap < 2 && frames < 60 * 90) {
        rig.e.frame(1.f / 60.f);
        ++frames;
        const glm::vec3 p = rig.player->transform().position();
        const float s = course.layout.nearestS(p);
        furthestOff = std::max(furthestOff, glm::length(glm::vec2(p.x, p.z) - glm::vec2(course.layout.pointAt(s).x,
                                                                                        course.layout.pointAt(s).z)));
        worstRoll = std::max(worstRoll, roll(*rig.player));
        fastest = std::max(fastest, rig.kmh());
        speedSum += rig.kmh();
    }
    std::printf(
        "autopilot: %d laps in %.1f s, average %.1f km/h, top %.1f km/h, worst roll %.1f deg, "
        "furthest %.1f m off the centre line\n",
        car->currentLap, frames / 60.f, speedSum / frames, fastest, worstRoll, furthestOff);
    EXPECT_EQ(car->currentLap, 2);
    EXPECT_LT(worstRoll, 60.f);
    EXPECT_LT(furthestOff, course.layout.width() / 2.f);
    EXPECT_GT(speedSum / frames, 25.f);
    // It played through the controls: the hub's throttle came from its taps.
    EXPECT_TRUE(rig.scenario->getComponent<bike::keyboardControls>()->tapped);
}

}  // namespace

namespace {

// Heading of the bicycle about the vertical, degrees.
float headingOf(const engine::GameObject& bike) {
    const glm::vec3 f = bike.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// How far a key press of `seconds` turns the bicycle riding at speed, degrees, measured 2 s
// after the press began: the keyboard's steering through the real input layer.
float turnFromAPress(float seconds, float sensitivity = 0) {
    Rig rig{true};
    if (sensitivity > 0) rig.e.prefs().setFloat(bike::keyboardControls::steeringSensitivityKey, sensitivity);
    rig.e.input().injectKey(engine::Key::UpArrow, true);
    rig.run(8.f);
    const float before = headingOf(*rig.player);
    rig.e.input().injectKey(engine::Key::LeftArrow, true);
    rig.run(seconds);
    rig.e.input().injectKey(engine::Key::LeftArrow, false);
    rig.run(2.f - seconds);
    float turned = headingOf(*rig.player) - before;
    while (turned > 180.f) turned -= 360.f;
    while (turned < -180.f) turned += 360.f;
    return std::fabs(turned);
}

// A tap of the steering key nudges the bicycle; a held key turns it: the keyboard's steering
// eases in, so a short press is not a swerve across the road.
TEST(KeyboardSteering, ATenthOfASecondPressTurnsLessThanAQuarterOfAFullHold) {
    const float tap = turnFromAPress(0.1f);
    const float hold = turnFromAPress(2.f);
    std::printf("keyboard steering at speed: a 0.1 s press turns %.1f degrees, a 2 s hold %.1f\n", tap, hold);
    EXPECT_GT(hold, 20.f);
    EXPECT_LT(tap, 0.25f * hold);
    // The sensitivity is the player's: lower, a tap turns less still and a hold still turns.
    const float gentleTap = turnFromAPress(0.1f, 1.5f);
    EXPECT_LT(gentleTap, 0.7f * tap);
    EXPECT_GT(turnFromAPress(2.f, 1.5f), 20.f);
}

}  // namespace
