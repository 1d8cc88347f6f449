// Riders are solid to each other: the player's bicycle ridden into an opponent never sinks into
// it, and each knock reads the opponent's tag once, however many of the two bicycles' boxes
// touched.
#include "../bike/BikeTestRig.h"
#include "SolidBodies.h"

#include "engine/core/Mathf.h"
#include "opponents/EnemyMover.h"
#include "racemodel/RaceEvents.h"
#include "scenes/prefabs/OpponentBicycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Knock {
    const char* what;
    float heading;  // the parked opponent's, degrees: 90 across the player's way, 0 the same way
};

class SolidRidersTest : public ::testing::TestWithParam<Knock> {};

TEST_P(SolidRidersTest, ThePlayerRiddenIntoAnOpponentNeverSinksIntoItAndHearsEachKnockOnce) {
    bike_test::Rig rig(false);
    engine::GameObject& other =
        scenes::buildOpponentBicycle({0.f, 0.f, 10.f}, engine::mathf::fromEuler({0.f, GetParam().heading, 0.f}),
                                     {{20.f, 0.f, 0.f}, {30.f, 0.f, 0.f}});
    other.getComponent<opponents::EnemyMover>()->is_stop = true;  // finished: it stands on its brakes
    int step = 0;
    std::vector<int> knocks;  // the step of each knock on the opponent
    auto listening = racemodel::RaceEvents::impact.subscribe([&](std::string_view tag) {
        if (tag == "Enemy") knocks.push_back(step);
    });

    rig.hub->Vertical = 1.f;
    float fastest = 0, deepest = 0;
    for (; step < 200; ++step) {
        rig.step();
        fastest = std::max(fastest, rig.kmh());
        deepest =
            std::max(deepest, solidtest::deepestOverlap(solidtest::boxesOf(*rig.player), solidtest::boxesOf(other)));
    }
    EXPECT_GT(fastest, 15.f);
    EXPECT_LT(deepest, 0.2f) << "the bodies sank into each other";
    ASSERT_FALSE(knocks.empty()) << "it never reached the opponent";
    // Frame, wheels and rider are three boxes on each bicycle: still one knock at a time.
    for (std::size_t i = 1; i < knocks.size(); ++i) EXPECT_GT(knocks[i], knocks[i - 1]) << "two knocks in one step";
}

INSTANTIATE_TEST_SUITE_P(Knocks, SolidRidersTest, ::testing::Values(Knock{"across", 90.f}, Knock{"fromBehind", 0.f}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
