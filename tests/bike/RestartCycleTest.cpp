// The restart after a fall: which node of the restart path the bicycle is put on, and that it
// stands there upright, facing along the course and at rest.
#include "BikeTestRig.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace {

using bike_test::Rig;

// A node of the path; `under` nests it below the node with that index (path order is depth
// first: it follows its parent, ahead of the parent's later siblings).
struct Node {
    glm::vec3 at;
    int under = -1;
    bool active = true;
};

struct RestartRig {
    Rig rig{false};
    engine::GameObject* root = nullptr;
    std::vector<engine::Transform*> nodes;

    /// The path is built before the bicycle starts; the bicycle starts at the origin.
    explicit RestartRig(const std::vector<Node>& path) {
        root = &engine::GameObject::create("RestartNodes");
        for (const Node& n : path) {
            engine::Transform* parent = n.under < 0 ? &root->transform() : nodes[static_cast<std::size_t>(n.under)];
            auto& o = engine::GameObject::create("node" + std::to_string(nodes.size()), parent);
            o.transform().setPosition(n.at);
            o.setActive(n.active);
            nodes.push_back(&o.transform());
        }
        rig.cycle->path = root->transform();
        rig.step();  // start-up reads the path
    }
    /// Moves the bicycle to `p` and restarts it; where it was put.
    glm::vec3 restartFrom(const glm::vec3& p) {
        rig.player->transform().setPosition(p);
        rig.cycle->RestartCycle();
        return rig.player->transform().position();
    }
};

glm::vec3 lifted(const glm::vec3& node) { return node + glm::vec3(0.f, 0.1f, 0.f); }

TEST(RestartCycleTest, TheSearchRadiusIsTheStartsLevelDistanceToTheFirstNode) {
    RestartRig r({{{6.f, 9.f, 8.f}}, {{0.f, 1.3f, 1.f}}});
    EXPECT_FLOAT_EQ(r.rig.cycle->dist, 10.f);  // 6-8-10 seen from above; the height is left out
    ASSERT_EQ(r.rig.cycle->nodes.size(), 2u);
    EXPECT_EQ(r.rig.cycle->nodes[1].get(), r.nodes[1]);
}

TEST(RestartCycleTest, TheBicycleGoesOnTheNearestNodeWithinTheRadiusElseOnTheFirst) {
    struct Case {
        const char* what;
        std::vector<Node> path;  // the first node sets the radius: 10 from the origin
        glm::vec3 from;
        std::size_t expected;
    };
    const Case cases[] = {
        {"3 from one node and 6 from another: the nearer, though listed later and higher up",
         {{{0.f, 1.3f, 10.f}}, {{0.f, 1.3f, -26.f}}, {{0.f, 3.5f, -17.f}}},
         {0.f, 0.f, -20.f},
         2},
        {"under a crossing: the node of the bicycle's own road, not the nearer one on the deck above",
         {{{0.f, 1.3f, 10.f}}, {{0.f, 9.3f, -19.f}}, {{4.f, 1.3f, -20.f}}},
         {0.f, 0.f, -20.f},
         2},
        {"on the deck over a crossing: the deck's node, not the nearer one on the road below",
         {{{0.f, 9.3f, 10.f}}, {{0.f, 1.3f, -19.f}}, {{4.f, 9.3f, -20.f}}},
         {0.f, 8.f, -20.f},
         2},
        {"fallen far below every node: the nearest seen from above, whatever its height",
         {{{0.f, 1.3f, 10.f}}, {{0.f, 9.3f, -26.f}}, {{0.f, 9.3f, -17.f}}},
         {0.f, -6.f, -20.f},
         2},
        {"farther than the radius from every node: the first node",
         {{{0.f, 1.3f, 10.f}}, {{40.f, 1.3f, 0.f}}, {{0.f, 1.3f, 40.f}}},
         {20.f, 0.f, 20.f},
         0},
        {"two at the same distance: the earlier in path order",
         {{{0.f, 1.3f, 10.f}}, {{34.f, 1.3f, 0.f}}, {{26.f, 1.3f, 0.f}}},
         {30.f, 0.f, 0.f},
         1},
        {"a tie between a nested node and a later sibling of its parent: the nested one comes first",
         {{{0.f, 1.3f, 10.f}}, {{-20.f, 1.3f, 0.f}}, {{-26.f, 1.3f, 0.f}, 1}, {{-34.f, 1.3f, 0.f}}},
         {-30.f, 0.f, 0.f},
         2},
        {"an inactive node is not on the path, however near",
         {{{0.f, 1.3f, 10.f}}, {{30.f, 1.3f, 0.f}, -1, false}, {{25.f, 1.3f, 0.f}}},
         {30.f, 0.f, 0.f},
         2},
        {"a node exactly at the radius is not a candidate",
         {{{0.f, 1.3f, 10.f}}, {{50.f, 1.3f, 0.f}}},
         {40.f, 0.f, 0.f},
         0},
    };
    for (const Case& c : cases) {
        RestartRig r(c.path);
        const glm::vec3 at = r.restartFrom(c.from);
        const glm::vec3 want = lifted(r.nodes[c.expected]->position());
        EXPECT_NEAR(glm::distance(at, want), 0.f, 1e-4f) << c.what;
        EXPECT_EQ(r.rig.cycle->closestEnemy.get(), r.nodes[c.expected]) << c.what;
    }
}

TEST(RestartCycleTest, AFullRestartSearchesFromTheFixedStartPoint) {
    // The bicycle lies near the second node, but the full restart looks from (0, 1, -11).
    RestartRig r({{{0.f, 1.3f, 10.f}}, {{30.f, 1.3f, 0.f}}, {{0.f, 1.3f, -14.f}}});
    r.rig.hub->fullRestartBike = true;
    EXPECT_NEAR(glm::distance(r.restartFrom({29.f, 0.f, 0.f}), lifted(r.nodes[2]->position())), 0.f, 1e-4f);
    r.rig.hub->fullRestartBike = false;
    EXPECT_NEAR(glm::distance(r.restartFrom({29.f, 0.f, 0.f}), lifted(r.nodes[1]->position())), 0.f, 1e-4f);
}

// A bicycle that crashed at speed, lying over, wheels spinning and the rider's weight shifted,
// is put back standing still: nothing of the ride carries over into the next steps.
TEST(RestartCycleTest, AfterARestartTheBicycleStandsUprightAtRestFacingAlongTheCourse) {
    // The course runs from node 1 towards node 2: along +x, then turning towards +z.
    RestartRig r({{{0.f, 1.3f, 10.f}}, {{20.f, 1.3f, 0.f}}, {{40.f, 1.3f, 0.f}}, {{40.f, 1.3f, 20.f}}});
    Rig& rig = r.rig;
    rig.hub->Vertical = 1.f;
    rig.hub->Horizontal = 0.6f;
    rig.hub->VerticalMassShift = 1.f;
    rig.hub->HorizontalMassShift = -1.f;
    rig.run(3.f);
    rig.cycle->crashed = true;
    rig.run(0.5f);
    rig.hub->Vertical = rig.hub->Horizontal = rig.hub->VerticalMassShift = rig.hub->HorizontalMassShift = 0.f;
    rig.player->transform().setRotation(glm::angleAxis(glm::radians(80.f), glm::vec3(0.f, 0.f, 1.f)));
    rig.body->setAngularVelocity({0.f, 2.f, 3.f});
    ASSERT_GT(std::abs(rig.rear().rpm()), 100.f);  // the wheels still turn from the ride

    const glm::vec3 at = r.restartFrom({22.f, 0.f, 1.f});
    const engine::Transform& t = rig.player->transform();
    EXPECT_NEAR(glm::distance(at, lifted(r.nodes[1]->position())), 0.f, 1e-4f);
    EXPECT_FALSE(rig.cycle->crashed);
    EXPECT_NEAR(t.up().y, 1.f, 1e-5f);
    EXPECT_NEAR(glm::distance(t.forward(), glm::vec3(1.f, 0.f, 0.f)), 0.f, 1e-5f);  // towards node 2
    EXPECT_EQ(rig.body->velocity(), glm::vec3(0.f));
    EXPECT_EQ(rig.body->angularVelocity(), glm::vec3(0.f));
    for (engine::WheelCollider* w : {&rig.front(), &rig.rear()}) {
        EXPECT_EQ(w->motorTorque(), 0.f);
        EXPECT_EQ(w->brakeTorque(), 0.f);
        EXPECT_EQ(w->steerAngle(), 0.f);
        EXPECT_EQ(w->rpm(), 0.f);
    }
    EXPECT_EQ(rig.body->centerOfMass(), glm::vec3(0.f, rig.cycle->normalCoM, 0.f));
    EXPECT_EQ(rig.cycle->CoM->localPosition(), glm::vec3(0.f, rig.cycle->normalCoM, 0.f));
    EXPECT_EQ(rig.cycle->tmpMassShift, 0.f);

    // Left alone it settles onto its wheels and stays where it was put.
    rig.run(2.f);
    EXPECT_LT(glm::distance(glm::vec2(t.position().x, t.position().z), glm::vec2(at.x, at.z)), 0.05f);
    EXPECT_LT(rig.kmh(), 0.2f);
    EXPECT_GT(t.up().y, 0.999f);
    EXPECT_NEAR(glm::distance(t.forward(), glm::vec3(1.f, 0.f, 0.f)), 0.f, 1e-3f);
    EXPECT_FALSE(rig.cycle->crashed);

    // At the end of the path it faces the way the path came.
    r.restartFrom({39.f, 0.f, 19.f});
    EXPECT_NEAR(glm::distance(t.forward(), glm::vec3(0.f, 0.f, 1.f)), 0.f, 1e-5f);
}

TEST(RestartCycleTest, ALoneNodeGivesItsOwnHeadingAndNoPathRestartsOnTheSpot) {
    RestartRig lone({{{0.f, 1.3f, 10.f}}});
    const glm::quat west = glm::angleAxis(glm::radians(-90.f), glm::vec3(0.f, 1.f, 0.f)) *
                           glm::angleAxis(glm::radians(30.f), glm::vec3(1.f, 0.f, 0.f));  // pitched too
    lone.nodes[0]->setRotation(west);
    lone.restartFrom({3.f, 0.f, 3.f});
    EXPECT_NEAR(glm::distance(lone.rig.player->transform().forward(), glm::vec3(-1.f, 0.f, 0.f)), 0.f, 1e-5f);

    RestartRig none({});
    EXPECT_TRUE(none.rig.cycle->nodes.empty());
    EXPECT_NEAR(glm::distance(none.restartFrom({5.f, 0.f, 5.f}), glm::vec3(5.f, 0.1f, 5.f)), 0.f, 1e-5f);
}

}  // namespace
