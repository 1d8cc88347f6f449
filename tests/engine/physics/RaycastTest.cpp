// Physics::raycast: the nearest hit with its normal, triggers and masked layers ignored; and
// the near cast, which keeps the static colliders round its ray, seeing what it sees.
#include "PhysicsTestWorld.h"

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayNeighbourhood.h"
#include "engine/physics/SphereCollider.h"

#include <functional>
#include <limits>

using namespace physics_test;
using engine::Physics;
using engine::RaycastHit;

namespace {

// Three walls across the +x axis at x = 2, 5 and 8 (1 m thick); rays start at the origin.
class RaycastWalls : public PhysicsTestWorld {
protected:
    // Non-owning pointers that SetUp fills; the tests compare them with the collider a hit
    // reports.
    engine::BoxCollider* near_ = nullptr;
    engine::BoxCollider* middle_ = nullptr;
    engine::BoxCollider* far_ = nullptr;

    // The walls are stepped once before a test casts, so that the physics world has taken them in.
    void SetUp() override {
        near_ = &wall("near", 2.5f);
        middle_ = &wall("middle", 5.5f);
        far_ = &wall("far", 8.5f);
        steps(1);
    }
    // x is the wall's centre, so its front face lies half a metre nearer: centre 2.5 gives a hit
    // at x = 2. No Rigidbody is added, which leaves the wall a static collider, and its 4 m height
    // and width reach only 2 m from the axis.
    engine::BoxCollider& wall(const char* name, float x) {
        engine::GameObject& o = engine::GameObject::create(name);
        o.transform().setPosition({x, 0.f, 0.f});
        return o.addComponent<engine::BoxCollider>(glm::vec3(1.f, 4.f, 4.f));
    }
    // The direction is 2 long on purpose: a cast that failed to normalise it would report a
    // distance of 1 instead of 2 for the near wall.
    bool cast(RaycastHit& hit, std::uint32_t mask = Physics::allLayers, float maxDistance = 100.f) {
        return Physics::raycast({0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, maxDistance, mask, hit);
    }
};

}  // namespace

TEST_F(RaycastWalls, ReportsTheNearestHitWithPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(hit.collider, near_);
    EXPECT_NEAR(hit.point.x, 2.f, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.f, 1e-4f) << "the direction's length does not scale the distance";
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);

    // From the other side the same wall faces the other way.
    ASSERT_TRUE(Physics::raycast({4.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, 100.f, hit));
    // The ray starts in the gap between the near and middle walls and looks back, so it meets the
    // near wall's far face at 2.5 + 0.5 = 3.
    EXPECT_EQ(hit.collider, near_);
    EXPECT_NEAR(hit.point.x, 3.f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, 1.f, 1e-4f);
}

// The limits stand 0.1 m either side of the near face at x = 2, so one cast ends just short and
// the other just reaches it.
TEST_F(RaycastWalls, StopsAtTheMaximumDistance) {
    RaycastHit hit;
    EXPECT_FALSE(cast(hit, Physics::allLayers, 1.9f));
    EXPECT_TRUE(cast(hit, Physics::allLayers, 2.1f));
}

TEST_F(RaycastWalls, PassesThroughATriggerVolume) {
    near_->setTrigger(true);
    // The step lets the world take up the trigger flag before the cast.
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(hit.collider, middle_);
}

TEST_F(RaycastWalls, LeavesOutLayersNotInTheMask) {
    near_->gameObject().setLayer(8);
    middle_->gameObject().setLayer(9);
    steps(1);
    struct Case {
        std::uint32_t mask;
        engine::Collider* expected;
    };
    // Each mask peels off one more wall: without layer 8 the middle one is nearest, without 8 and
    // 9 the far one, which keeps its default layer. Bit 31 matches no wall, so the cast must find
    // nothing.
    const Case cases[] = {
        {Physics::allLayers, near_}, {~(1u << 8), middle_}, {~((1u << 8) | (1u << 9)), far_},
        {1u << 9, middle_},          {1u << 31, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = cast(hit, c.mask);
        EXPECT_EQ(found, c.expected != nullptr) << std::hex << c.mask;
        if (found) {
            EXPECT_EQ(hit.collider, c.expected) << std::hex << c.mask;
        }
    }
}

TEST_F(RaycastWalls, ALayerMaskSortsOutTheChildrenOfOneBody) {
    // A body whose nearer child is on a masked layer: the ray goes on to its farther child.
    engine::GameObject& body = engine::GameObject::create("body");
    // At y = 10 the ray passes well over the walls, whose tops are at y = 2.
    body.transform().setPosition({0.f, 10.f, 0.f});
    engine::GameObject& a = engine::GameObject::create("a", &body.transform());
    a.transform().setLocalPosition({1.f, 0.f, 0.f});
    a.setLayer(8);
    a.addComponent<engine::SphereCollider>(0.25f);
    engine::GameObject& b = engine::GameObject::create("b", &body.transform());
    b.transform().setLocalPosition({3.f, 0.f, 0.f});
    auto& far = b.addComponent<engine::SphereCollider>(0.25f);
    // Without gravity the step that brings the body into the world leaves it at the height of the
    // ray.
    body.addComponent<engine::Rigidbody>().setUseGravity(false);
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0.f, 10.f, 0.f}, {1.f, 0.f, 0.f}, 100.f, ~(1u << 8), hit));
    EXPECT_EQ(hit.collider, &far);
    // The farther sphere's centre is at x = 3 and its radius is 0.25, so the ray enters it at
    // 2.75.
    EXPECT_NEAR(hit.point.x, 2.75f, 1e-3f);
}

TEST_F(RaycastWalls, RefusesANonFiniteRayWithOneLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CapturedLog log;
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({nan, 0.f, 0.f}, {1.f, 0.f, 0.f}, 100.f, hit));
    EXPECT_FALSE(Physics::raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, nan, hit));
    // One line for the bad origin and one for the bad distance. The count is read before the zero
    // direction is tried, so the test does not settle whether that case logs.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_FALSE(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 100.f, hit)) << "no direction, no hit";
    EXPECT_TRUE(Physics::raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, std::numeric_limits<float>::infinity(), hit))
        << "an endless ray is fine";
}

// One neighbourhood kept through a run of changes round the ray: after each, a near cast (twice:
// gathering, then from what it kept) hits what a cast through the whole world hits.
TEST_F(RaycastWalls, ANearCastHitsWhatACastHitsAsTheWorldChanges) {
    engine::PhysicsWorld& world = engine.activeScene().physics();
    // Declared outside the loop so that what it kept for one case is still there in the next; a
    // fresh one for each case could never be out of date.
    engine::RayNeighbourhood near;
    engine::Rigidbody* body = nullptr;
    engine::BoxCollider* added = nullptr;
    glm::vec3 from{0.f, 0.f, 0.f};
    // The cases run in order and build on each other, so they can't be reordered or run singly.
    // What is expected is a function because body and added are still null when the table is
    // built.
    const struct {
        const char* change;
        std::function<void()> apply;
        std::function<engine::Collider*()> expected;
    } cases[] = {
        {"as built", [] {}, [&] { return near_; }},
        {"the near wall moved away",
         [&] {
             near_->transform().setPosition({2.5f, 50.f, 0.f});
         },
         [&] { return middle_; }},
        {"a body comes in front",
         [&] {
             body = &box("body", {1.f, 0.f, 0.f});
             body->setUseGravity(false);
         },
         [&] { return body->getComponent<engine::Collider>(); }},
        {"the body goes", [&] { engine::destroy(body->gameObject()); }, [&] { return middle_; }},
        {"the near wall comes back",
         [&] {
             near_->transform().setPosition({2.5f, 0.f, 0.f});
         },
         [&] { return near_; }},
        {"the near wall turns trigger", [&] { near_->setTrigger(true); }, [&] { return middle_; }},
        {"a wall is built before the middle one",
         [&] {
             engine::GameObject& o = engine::GameObject::create("added");
             // This wall spans x = 3.5 to 4.5, ahead of the middle wall's face at 5. The near wall
             // is a trigger by now and no longer stops the ray.
             o.transform().setPosition({4.f, 0.f, 0.f});
             added = &o.addComponent<engine::BoxCollider>(glm::vec3(1.f, 4.f, 4.f));
         },
         [&] { return added; }},
        {"the new wall is switched off", [&] { added->setEnabled(false); }, [&] { return middle_; }},
        {"the ray moves far off",
         [&] {
             // The walls reach only 2 m to either side of the axis, so a parallel ray at z = 40
             // misses them.
             from = {0.f, 0.f, 40.f};
         },
         [] { return nullptr; }},
        {"and back",
         [&] {
             from = {0.f, 0.f, 0.f};
         },
         [&] { return middle_; }},
    };
    for (const auto& c : cases) {
        c.apply();
        steps(1);
        RaycastHit whole;
        const bool seen = world.raycast(from, {1.f, 0.f, 0.f}, 100.f, Physics::allLayers, whole);
        // The whole-world cast is the yardstick for the near cast, so it is itself checked first,
        // and a wrong one ends the test.
        ASSERT_EQ(seen ? whole.collider : nullptr, c.expected()) << c.change;
        for (int again = 0; again < 2; ++again) {
            RaycastHit hit;
            ASSERT_EQ(world.raycastNear(from, {1.f, 0.f, 0.f}, 100.f, Physics::allLayers, hit, near), seen) << c.change;
            if (!seen) continue;
            EXPECT_EQ(hit.collider, whole.collider) << c.change;
            // Distance and normal are compared exactly, with no tolerance: the near cast must give
            // the very same floats as the full one.
            EXPECT_EQ(hit.distance, whole.distance) << c.change;
            EXPECT_EQ(hit.normal, whole.normal) << c.change;
        }
    }
}
