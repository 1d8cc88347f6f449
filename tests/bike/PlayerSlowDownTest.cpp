// A slow-down on the player's real bicycle: the quarter power holds over every physics step
// (the bicycle gathers its power effects afresh each step) until the slow-down ends, and the
// nitro button's release ends it early, as it ends the booster.
#include "BikeTestRig.h"
#include "bike/ClickScript.h"
#include "bike/Power_Player.h"

#include <gtest/gtest.h>

namespace {

struct SlowedPlayer : ::testing::Test {
    bike_test::Rig rig{false};
    bike::Power_Player& held = *rig.player->getComponent<bike::Power_Player>();
    float full = 0;

    void SetUp() override {
        rig.run(0.1f);
        full = rig.cycle->LegsPower;
        ASSERT_GT(full, 0.f);
        held.startRoutine(held.slow_power_time(1.f));
    }
    void TearDown() override { bike::ClickScript::nitroPressed = false; }
};

TEST_F(SlowedPlayer, PedalsAtAQuarterUntilTheSlowDownRunsOut) {
    rig.run(0.8f);
    EXPECT_FLOAT_EQ(rig.cycle->LegsPower, full * bike::Power_Player::slowFactor);
    EXPECT_TRUE(held.is_slow);
    rig.run(0.5f);
    EXPECT_FALSE(held.is_slow);
    EXPECT_FLOAT_EQ(rig.cycle->LegsPower, full);
}

TEST_F(SlowedPlayer, LettingGoOfTheNitroEndsTheSlowDownsHoldOnThePower) {
    rig.run(0.2f);
    bike::ClickScript::nitroPressed = true;
    rig.step();
    bike::ClickScript::nitroPressed = false;
    rig.step();
    EXPECT_FLOAT_EQ(rig.cycle->LegsPower, full);
    EXPECT_TRUE(held.is_slow) << "its clock still runs";
}

}  // namespace
