// The minimap's course line and followers, and the distance read-out with its speed samples
// and the bridge walls that turn solid after the first 100 m.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"
#include "race/DistanceCalc.h"
#include "race/MiniMapController.h"
#include "race/MiniMapPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::GameObject;

// Small scenes are built by hand and stepped one frame at a time, and the tests read what the
// components leave in transforms, line points, text and layers. The two map tests each make their
// own engine, while the distance tests share a fixture whose bicycle is placed by rideTo or given
// a velocity. Since the components act during a frame, each move is followed by a frame before its
// result is read.
constexpr float kFrame = 1.f / 60.f;

TEST(MiniMapPath, FortyPathPointsMakeAClosedLineOfFortyOnePointsAtHeightFifty) {
    engine::Engine e;
    GameObject* player = nullptr;
    GameObject* view = nullptr;
    GameObject* marker = nullptr;
    e.loadSceneFrom("Map", [&] {
        auto& path = GameObject::create("MiniMapPath");
        for (int i = 0; i < 40; ++i) {
            // The points go once round an ellipse while their heights climb from 0 to 117, so a
            // line lying flat at 50 shows that the points' own heights are not used.
            const float a = 6.2831853f * static_cast<float>(i) / 40.f;
            GameObject::create("p", &path.transform())
                .transform()
                .setPosition({100 * std::cos(a), 3.f * i, 60 * std::sin(a)});
        }
        path.addComponent<engine::LineRenderer>();
        player = &GameObject::create("Bike");
        player->setTag("Player");
        view = &GameObject::create("MapCamera");
        view->transform().setPosition({0, 400, 0});
        marker = &GameObject::create("Marker");
        marker->transform().setPosition({0, 56, 0});
        auto& map = path.addComponent<race::MiniMapPath>();
        map.miniMap = view;
        map.playersphere = marker;
    });
    e.frame(kFrame);

    const auto* line = engine::GameObject::find("MiniMapPath")->getComponent<engine::LineRenderer>();
    // Forty points plus the first one repeated at the end to close the loop.
    ASSERT_EQ(line->positionCount(), 41);
    for (const glm::vec3& p : line->positions()) EXPECT_FLOAT_EQ(p.y, 50.f);
    EXPECT_EQ(line->positions().back(), line->positions().front());
    // Point 10 is a quarter turn, where x is almost 0 and the comparison tolerates very little, so
    // the arithmetic keeps the same order as in the set-up.
    EXPECT_FLOAT_EQ(line->positions()[10].x, 100 * std::cos(6.2831853f * 10 / 40));
    EXPECT_FLOAT_EQ(line->width, 15.f);

    // The view and the marker stay over the player at their own heights.
    player->transform().setPosition({30, 2, -45});
    e.frame(kFrame);
    EXPECT_EQ(view->transform().position(), glm::vec3(30, 400, -45));
    EXPECT_EQ(marker->transform().position(), glm::vec3(30, 56, -45));
}

TEST(MiniMapController, FollowsItsRiderAtItsOwnHeightAndHidesWhenTheRiderIsGone) {
    engine::Engine e;
    auto& rider = GameObject::create("Rider");
    auto& dot = GameObject::create("Dot");
    dot.transform().setPosition({0, 60, 0});
    dot.addComponent<race::MiniMapController>().player = &rider.transform();
    rider.transform().setPosition({5, 1, 7});
    e.frame(kFrame);
    EXPECT_EQ(dot.transform().position(), glm::vec3(5, 60, 7));
    engine::destroy(rider);
    e.frame(kFrame);
    // The dot has two frames after the destroy in which to hide.
    e.frame(kFrame);
    EXPECT_FALSE(dot.activeSelf());
}

class DistanceCalcTest : public ::testing::Test {
protected:
    void SetUp() override {
        bike.transform().setPosition({0, 0, 0});
        body = &bike.addComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        calc = &bike.addComponent<race::DistanceCalc>();
        calc->distText = &GameObject::create("distText").addComponent<engine::ui::Text>();
        walls.setLayer(9);
        for (const char* side : {"Left", "Right"}) GameObject::create(side, &walls.transform()).setLayer(9);
        auto& stored = GameObject::create("Stored", &walls.transform());
        stored.setLayer(9);
        stored.setActive(false);  // only active walls join
        calc->sideWallOnBridge.emplace_back(&walls);
        // This frame runs with the bicycle still at the origin, the point from which the tests
        // count distance.
        e.frame(kFrame);
    }

    /// Moves the bicycle to `z` m down the road and runs one frame.
    void rideTo(float z) {
        bike.transform().setPosition({0, 0, z});
        e.frame(kFrame);
    }
    // Searching through the transform also reaches the inactive Stored wall. The child must exist,
    // as the result is dereferenced.
    int layerOf(const char* child) { return walls.transform().find(child)->gameObject().layer(); }

    // Members initialise in declaration order, so the engine must stay above the objects created
    // below it.
    engine::Engine e;
    GameObject& bike = GameObject::create("Bike");
    GameObject& walls = GameObject::create("BridgeSideWalls");
    engine::Rigidbody* body = nullptr;
    race::DistanceCalc* calc = nullptr;
};

TEST_F(DistanceCalcTest, TheBridgeWallsKeepTheirLayerAtNinetyNineMetresAndJoinLayerZeroPastAHundred) {
    // Stops at 90, because 100 fails the condition; the walls therefore have not met the limit
    // before the checks at 99.
    for (float z = 10; z <= 99; z += 10) rideTo(z);
    rideTo(99);
    EXPECT_FLOAT_EQ(calc->distanceTravelled, 99.f);
    EXPECT_EQ(calc->distText->text(), "99");
    EXPECT_EQ(layerOf("Left"), 9);
    rideTo(100);
    EXPECT_EQ(layerOf("Left"), 9);  // exactly 100 is not beyond it
    rideTo(100.5f);
    EXPECT_EQ(layerOf("Left"), 0);
    EXPECT_EQ(layerOf("Right"), 0);
    EXPECT_EQ(layerOf("Stored"), 9);
    EXPECT_EQ(walls.layer(), 9);  // the group itself is left alone
    // 100.5 reads as 101: the half is neither cut off nor rounded to the even 100.
    EXPECT_EQ(calc->distText->text(), "101");
}

TEST_F(DistanceCalcTest, ReturnAverageStartsAfreshAfterEachCall) {
    // Discards whatever was sampled during set-up, when the bicycle stood still.
    calc->returnAverage();
    body->setVelocity({0, 0, 10});  // 36 km/h
    for (int i = 0; i < 30; ++i) e.frame(kFrame);
    EXPECT_NEAR(calc->returnAverage(), 36.f, 0.5f);
    body->setVelocity({0, 0, 5});
    for (int i = 0; i < 10; ++i) e.frame(kFrame);
    // 5 m/s is 18 km/h. Had the 30 earlier frames at 36 still counted, the mean would be near
    // 31.5, far outside the tolerance.
    EXPECT_NEAR(calc->returnAverage(), 18.f, 0.5f);
    EXPECT_EQ(calc->returnAverage(), 0.f);  // nothing sampled since
}

}  // namespace
