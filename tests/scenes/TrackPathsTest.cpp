// The paths every track's builder derives from its layout hang over the road they belong to:
// each restart node 1.3 m over the road below it, each point of every opponent's route on the
// road, on the viaduct and under it too, where the figure-eight crosses itself.
#include "../race/RaceFixture.h"
#include "TrackRaces.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "scenes/prefabs/OpponentBicycle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TrackPathsTest : public racetest::RaceFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(solidtest::loadTrackRace(engine, GetParam()));
        engine.frame(1.f / 60.f);
    }

    /// How far below `from` the road is, straight down; -1 when what is below is not the road.
    static float roadBelow(const glm::vec3& from) {
        engine::RaycastHit hit;
        if (!engine::Physics::raycast(from, {0.f, -1.f, 0.f}, 10.f, hit)) return -1;
        return hit.collider->gameObject().tag() == "Track" ? hit.distance : -1.f;
    }
};

TEST_P(TrackPathsTest, RestartNodesAndOpponentRoutesHangOverTheirOwnRoad) {
    const auto* restart = engine::GameObject::find("RestartNodes");
    ASSERT_NE(restart, nullptr);
    ASSERT_GT(restart->transform().childCount(), 40);
    for (int i = 0; i < restart->transform().childCount(); ++i) {
        const engine::Transform& node = restart->transform().child(i);
        EXPECT_NEAR(roadBelow(node.position()), 1.3f, 0.01f) << node.gameObject().name();
        // And on the stretch it follows on from: a node on the other level would be metres off.
        const engine::Transform& next = restart->transform().child((i + 1) % restart->transform().childCount());
        EXPECT_LT(glm::distance(node.position(), next.position()), 12.f) << node.gameObject().name();
    }
    int routes = 0;
    for (const auto& object : engine::Engine::current().activeScene().objects()) {
        if (object->name() != "path") continue;
        ++routes;
        const engine::Transform& route = object->transform();
        for (int i = 0; i < route.childCount(); ++i) {
            const glm::vec3 p = route.child(i).position();
            EXPECT_NEAR(roadBelow(p + glm::vec3(0, 1.3f, 0)), 1.3f, 0.1f) << "route " << routes << ", point " << i;
            const glm::vec3 next = route.child((i + 1) % route.childCount()).position();
            EXPECT_LT(glm::distance(p, next), 2 * scenes::opponentRouteSpacing)
                << "route " << routes << ", point " << i;
        }
    }
    EXPECT_GE(routes, 8) << "a route for every opponent on the grid";
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackPathsTest, ::testing::ValuesIn(solidtest::kTracks),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
