// Colliders: shapes, refusals of degenerate sizes, compound shapes from a body's children,
// static colliders following their Transforms, entering and leaving the world.
#include "PhysicsTestWorld.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <functional>
#include <limits>

using namespace physics_test;
using engine::Physics;
using engine::RaycastHit;

namespace {

// Each test builds a few objects in a fresh fixture world, advances it with steps() and judges the
// outcome by what a ray along +x meets, by what the colliders report, or both. Changes to a shape,
// a Transform or a body are given a step before the new state is checked, except where a test is
// about seeing a change at once. The table tests run all their cases in one world, so each case
// removes its object before the next. CapturedLog comes in where the number of log lines is part
// of the expected behaviour.
class Colliders : public PhysicsTestWorld {
protected:
    // Casts along +x from x = -10 at height y.
    bool castAlongX(float y, RaycastHit& hit) { return Physics::raycast({-10.f, y, 0.f}, {1.f, 0.f, 0.f}, 100.f, hit); }
    bool castAlongX(float y) {
        RaycastHit hit;
        return castAlongX(y, hit);
    }
};

engine::GameObject& objectAt(const char* name, const glm::vec3& p) {
    engine::GameObject& o = engine::GameObject::create(name);
    o.transform().setPosition(p);
    return o;
}

}  // namespace

TEST_F(Colliders, EveryShapeIsHitWhereItsSurfaceIs) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject&)> add;
        float expectedX;  // first surface met going +x, for a shape at the origin
    };
    // The ray comes from negative x, so the expected value is the shape's lowest x: a width of 2
    // gives -1, a capsule 3 long gives -1.5 with its caps included.
    const Case cases[] = {
        {"box", [](engine::GameObject& o) { o.addComponent<engine::BoxCollider>(glm::vec3(2.f, 1.f, 1.f)); }, -1.f},
        {"sphere", [](engine::GameObject& o) { o.addComponent<engine::SphereCollider>(0.75f); }, -0.75f},
        {"capsule along x",
         [](engine::GameObject& o) { o.addComponent<engine::CapsuleCollider>(0.25f, 3.f, engine::CapsuleCollider::X); },
         -1.5f},
        {"offset box",
         [](engine::GameObject& o) {
             o.addComponent<engine::BoxCollider>(glm::vec3(1.f)).setCenter({2.f, 0.f, 0.f});
         },
         1.5f},
        {"scaled sphere",
         [](engine::GameObject& o) {
             // The Transform's scale multiplies the radius: 0.5 times 3 puts the surface at -1.5.
             o.transform().setLocalScale(glm::vec3(3.f));
             o.addComponent<engine::SphereCollider>(0.5f);
         },
         -1.5f},
        {"mesh",
         [](engine::GameObject& o) {
             // The triangle lies in the plane x = 0.5 and the ray crosses it at y = 0, z = 0. By
             // the right-hand rule its winding faces +x, away from the ray's start, yet the normal
             // expected below is -1 as for the solid shapes.
             o.addComponent<engine::MeshCollider>(
                 std::vector<glm::vec3>{{0.5f, -1.f, -1.f}, {0.5f, 1.f, -1.f}, {0.5f, 0.f, 2.f}},
                 std::vector<std::uint32_t>{0, 1, 2});
         },
         0.5f},
    };
    for (const Case& c : cases) {
        engine::GameObject& o = objectAt(c.what, {0.f, 0.f, 0.f});
        c.add(o);
        steps(1);
        RaycastHit hit;
        ASSERT_TRUE(castAlongX(0.f, hit)) << c.what;
        EXPECT_NEAR(hit.point.x, c.expectedX, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f) << c.what;
        EXPECT_EQ(hit.collider, o.getComponent<engine::Collider>()) << c.what;
        EXPECT_EQ(hit.rigidbody, nullptr) << c.what;
        // The next case stands at the same origin: a box left here, with its face at -1, would be
        // met before the sphere's surface at -0.75.
        engine::destroyImmediate(o);
    }
}

TEST_F(Colliders, DegenerateShapesAreRefusedWithOneLineAndStayInert) {
    // NaN compares false with everything, so a plain test for sizes at or below zero would let it
    // through; it needs a case of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<engine::Collider&(engine::GameObject&)> add;
    };
    const Case cases[] = {
        {"flat box",
         [](engine::GameObject& o) -> engine::Collider& {
             return o.addComponent<engine::BoxCollider>(glm::vec3(1.f, 0.f, 1.f));
         }},
        {"inside-out box",
         [](engine::GameObject& o) -> engine::Collider& {
             return o.addComponent<engine::BoxCollider>(glm::vec3(1.f, -1.f, 1.f));
         }},
        {"box of NaN",
         [nan](engine::GameObject& o) -> engine::Collider& {
             return o.addComponent<engine::BoxCollider>(glm::vec3(nan));
         }},
        {"zero sphere",
         [](engine::GameObject& o) -> engine::Collider& { return o.addComponent<engine::SphereCollider>(0.f); }},
        {"negative capsule",
         [](engine::GameObject& o) -> engine::Collider& {
             return o.addComponent<engine::CapsuleCollider>(-0.5f, 2.f);
         }},
        {"capsule of no height",
         [](engine::GameObject& o) -> engine::Collider& { return o.addComponent<engine::CapsuleCollider>(0.5f, 0.f); }},
        {"mesh of no triangles",
         [](engine::GameObject& o) -> engine::Collider& { return o.addComponent<engine::MeshCollider>(); }},
        {"mesh with a bad index",
         [](engine::GameObject& o) -> engine::Collider& {
             return o.addComponent<engine::MeshCollider>(std::vector<glm::vec3>{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                                         std::vector<std::uint32_t>{0, 1, 7});
         }},
        {"box on a zero scale",
         [](engine::GameObject& o) -> engine::Collider& {
             // The box's own size is left at its default; the zero comes from the Transform, which
             // flattens it in y.
             o.transform().setLocalScale({1.f, 0.f, 1.f});
             return o.addComponent<engine::BoxCollider>();
         }},
    };
    for (const Case& c : cases) {
        engine::GameObject& o = objectAt(c.what, {0.f, 0.f, 0.f});
        // Made afresh for each case and before the collider is added, so it catches a refusal
        // logged on adding as well as one logged in a step.
        CapturedLog log;
        engine::Collider& collider = c.add(o);
        // Several steps, so that a refusal repeated on every step would show up as more than one
        // line.
        steps(3);
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_FALSE(collider.inWorld()) << c.what;
        EXPECT_FALSE(castAlongX(0.f)) << c.what;
        engine::destroyImmediate(o);
    }
}

TEST_F(Colliders, AShapeGivenAValidSizeLaterEntersTheWorld) {
    engine::GameObject& o = objectAt("late", {0.f, 0.f, 0.f});
    CapturedLog log;
    auto& box = o.addComponent<engine::BoxCollider>(glm::vec3(0.f));
    steps(1);
    box.setSize(glm::vec3(1.f));
    steps(1);
    EXPECT_TRUE(box.inWorld());
    EXPECT_TRUE(castAlongX(0.f));
    // The one line is the refusal of the zero size; growing the box to a valid one adds none.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(Colliders, CollidersOnTheChildrenOfABodyMoveWithItAsOneShape) {
    ground();
    engine::GameObject& cart = objectAt("cart", {0.f, 5.f, 0.f});
    engine::GameObject& left = engine::GameObject::create("left", &cart.transform());
    left.transform().setLocalPosition({-1.f, 0.f, 0.f});
    auto& leftBox = left.addComponent<engine::BoxCollider>(glm::vec3(0.5f));
    engine::GameObject& right = engine::GameObject::create("right", &cart.transform());
    right.transform().setLocalPosition({1.f, 0.f, 0.f});
    right.addComponent<engine::BoxCollider>(glm::vec3(0.5f));
    // The body comes after its children's colliders, so it has to pick up shapes that already
    // exist.
    auto& rb = cart.addComponent<engine::Rigidbody>();
    seconds(3.f);
    EXPECT_EQ(leftBox.attachedRigidbody(), &rb);
    EXPECT_NEAR(cart.transform().position().y, 0.25f, 0.02f) << "rests on its two child boxes";
    EXPECT_NEAR(left.transform().position().y, 0.25f, 0.02f);
    RaycastHit hit;
    // At y = 0.25 the ray runs through the middle of the resting boxes and meets the left one
    // first, at about x = -1.25.
    ASSERT_TRUE(castAlongX(0.25f, hit));
    EXPECT_EQ(hit.collider, &leftBox) << "the child hit, not the body";
    EXPECT_EQ(hit.rigidbody, &rb);
}

TEST_F(Colliders, AStaticColliderIsWhereItsTransformSays) {
    engine::GameObject& wall = objectAt("wall", {0.f, 0.f, 0.f});
    wall.addComponent<engine::BoxCollider>(glm::vec3(1.f, 1.f, 1.f));
    steps(1);
    // Only the Transform is touched; the near face should follow to 4 - 0.5 = 3.5.
    wall.transform().setPosition({4.f, 0.f, 0.f});
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(castAlongX(0.f, hit));
    EXPECT_NEAR(hit.point.x, 3.5f, 1e-3f);
}

TEST_F(Colliders, DisablingOrDeactivatingTakesAColliderOutOfTheWorldUntilItComesBack) {
    engine::GameObject& wall = objectAt("wall", {0.f, 0.f, 0.f});
    auto& box = wall.addComponent<engine::BoxCollider>();
    steps(1);
    ASSERT_TRUE(castAlongX(0.f));
    box.setEnabled(false);
    // No step in between: switching off must show in the very next query, while switching on is
    // given a step below.
    EXPECT_FALSE(castAlongX(0.f)) << "a query right after sees the change";
    box.setEnabled(true);
    steps(1);
    EXPECT_TRUE(castAlongX(0.f));
    wall.setActive(false);
    steps(1);
    EXPECT_FALSE(castAlongX(0.f));
    wall.setActive(true);
    steps(1);
    EXPECT_TRUE(castAlongX(0.f));
}

TEST_F(Colliders, RemovingTheBodyLeavesItsCollidersStatic) {
    engine::GameObject& crate = objectAt("crate", {0.f, 0.f, 0.f});
    auto& box = crate.addComponent<engine::BoxCollider>();
    auto& rb = crate.addComponent<engine::Rigidbody>();
    // Without gravity the crate stays on the ray's line at y = 0.
    rb.setUseGravity(false);
    steps(1);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    engine::destroy(rb);
    steps(2);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(castAlongX(0.f, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(Colliders, AMeshUnderABodyIsRefusedOnce) {
    engine::GameObject& o = objectAt("bad", {0.f, 0.f, 0.f});
    CapturedLog log;
    // A sound triangle with indices in range, so the refusal expected below is due to the body
    // added next.
    auto& mesh = o.addComponent<engine::MeshCollider>(std::vector<glm::vec3>{{0, -1, -1}, {0, 1, -1}, {0, 0, 2}},
                                                      std::vector<std::uint32_t>{0, 1, 2});
    o.addComponent<engine::Rigidbody>().setUseGravity(false);
    steps(5);
    EXPECT_FALSE(mesh.inWorld());
    EXPECT_EQ(log.lines.size(), 1u);
}
