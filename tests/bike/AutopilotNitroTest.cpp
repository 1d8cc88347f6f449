// The autopilot's nitro, worked through the nitro key as a player works it: where on the course
// each skill burns it, how a burn ends, and how the expert spends stored boosts.
#include "BikeTestRig.h"
#include "TestLoop.h"

#include "bike/Autopilot.h"
#include "bike/ClickScript.h"
#include "bike/Power_Player.h"
#include "racemodel/Car.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using bike::AutopilotSkill;
using bike::ClickScript;
using bike_test::Rig;

struct NitroRig {
    Rig rig{true};
    ClickScript* meter = &engine::GameObject::create("NitroButton").addComponent<ClickScript>();
    bike::Power_Player* boosts = rig.player->getComponent<bike::Power_Player>();
    bike::Autopilot* pilot = nullptr;

    explicit NitroRig(AutopilotSkill skill) {
        bike::Autopilot::ridingSkill = skill;
        pilot = &rig.scenario->addComponent<bike::Autopilot>();
    }
    ~NitroRig() {
        bike::Autopilot::ridingSkill = AutopilotSkill::expert;
        ClickScript::nitroPressed = false;
    }
};

// Where the nitro burned on the test loop, and how each burn ended. Out of a bend onto the
// straight is the straight's: only riding on into a bend counts for the bend.
struct Burns {
    float onStraights = 0, intoBends = 0;  // s
    int letGo = 0;                         // burns it ended with fill left in the meter
    int ranDry = 0;                        // burns the empty meter ended
};

Burns rideTwoLaps(AutopilotSkill skill) {
    NitroRig n(skill);
    const bike_test::Course course = bike_test::buildCourse();
    const scenes::TrackFrame start = course.layout.frameAt(course.layout.length() - 4.f);
    n.rig.player->transform().setPositionAndRotation(start.position, engine::mathf::lookRotation(start.forward));
    auto* car = n.rig.player->getComponent<racemodel::Car>();
    car->nbWaypoint = course.nodes;
    Burns b;
    bool burning = false;
    for (int frame = 0; car->currentLap < 2 && frame < 60 * 120; ++frame) {
        const float fillBefore = n.meter->clickMeterFill;
        n.rig.e.frame(1.f / 60.f);
        if (burning && !ClickScript::nitroPressed) ++(fillBefore > 0.01f ? b.letGo : b.ranDry);
        burning = ClickScript::nitroPressed;
        if (!burning) continue;
        const float z = n.rig.player->transform().position().z;
        const bool intoBend = std::abs(z) > 40.f && z * n.rig.body->velocity().z > 0.f;
        (intoBend ? b.intoBends : b.onStraights) += 1.f / 60.f;
    }
    EXPECT_EQ(car->currentLap, 2) << bike::toString(skill);
    std::printf("%s: nitro %.1f s on the straights, %.1f s into the bends; %d let go, %d ran dry\n",
                bike::toString(skill), b.onStraights, b.intoBends, b.letGo, b.ranDry);
    return b;
}

TEST(AutopilotNitroTest, TheExpertBurnsItOnTheStraightsAndLetsGoBeforeTheBends) {
    const Burns b = rideTwoLaps(AutopilotSkill::expert);
    EXPECT_GT(b.onStraights, 5.f);
    EXPECT_EQ(b.intoBends, 0.f);
    EXPECT_GT(b.letGo, 0);
}

TEST(AutopilotNitroTest, TheAverageRiderCarriesItIntoTheBendsAndTheNoviceUsesItLeast) {
    const Burns expert = rideTwoLaps(AutopilotSkill::expert);
    const Burns average = rideTwoLaps(AutopilotSkill::average);
    const Burns novice = rideTwoLaps(AutopilotSkill::novice);
    const auto total = [](const Burns& b) { return b.onStraights + b.intoBends; };
    EXPECT_GT(average.intoBends, 0.f);
    EXPECT_LT(total(average), total(expert));
    EXPECT_GT(novice.ranDry, 0) << "it presses now and then";
    EXPECT_EQ(novice.letGo, 0) << "and holds on wherever it is until the meter is dry";
    EXPECT_LT(total(novice), total(average));
}

// On an open road (no course: straight on everywhere) an expert with two stored boosts empties
// the meter, lets go of the key when the nitro ends and presses again on the refilled meter.
TEST(AutopilotNitroTest, TheExpertRidesStoredBoostsBackToBack) {
    NitroRig n(AutopilotSkill::expert);
    n.boosts->Boost_count = 2;
    shell::tarnwell_engine::gameStatus = shell::GameState::gamePause;
    n.rig.run(1.f);
    EXPECT_FALSE(n.pilot->nitroHeld()) << "not before the race is on";
    shell::tarnwell_engine::gameStatus = shell::GameState::gamePlay;
    float burned = 0;
    for (int frame = 0; frame < 60 * 16; ++frame) {
        n.rig.e.frame(1.f / 60.f);
        if (ClickScript::nitroPressed) burned += 1.f / 60.f;
    }
    EXPECT_EQ(n.boosts->Boost_count, 0);
    EXPECT_GT(burned, 14.8f) << "three meters, a frame or two between them";
    EXPECT_FALSE(n.pilot->nitroHeld());
}

}  // namespace
