// The race camera behind the player: drawn, it comes in front of a wall between the rider and
// its spot; headless nothing looks through it, so it keeps to its spot without the wall ray.
#include "bike/RaceCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace {

TEST(RaceCameraTest, DrawnItStopsInFrontOfAWallHeadlessItKeepsToItsSpot) {
    struct Case {
        bool drawn;
        float minZ, maxZ;  // where the camera ends up along the rider's back
    };
    for (const Case& c : {Case{true, -2.8f, 0.f}, Case{false, -5.6f, -5.4f}}) {
        engine::Engine e;
        if (c.drawn) e.setRenderer([] {});
        auto& rider = engine::GameObject::create("rider");
        rider.setTag("Player");  // facing +z at the origin
        auto& wall = engine::GameObject::create("wall");
        wall.transform().setPosition({0.f, 2.f, -3.f});  // between the rider and the spot 5.5 m behind
        wall.addComponent<engine::BoxCollider>(glm::vec3(10.f, 10.f, 0.4f));
        auto& cam = engine::GameObject::create("RaceCamera").addComponent<bike::RaceCamera>();
        for (int i = 0; i < 120; ++i) e.frame(1.f / 60.f);
        const float z = cam.transform().position().z;
        EXPECT_GT(z, c.minZ) << "drawn " << c.drawn;
        EXPECT_LT(z, c.maxZ) << "drawn " << c.drawn;
        EXPECT_EQ(e.drawing(), c.drawn);
    }
}

}  // namespace
