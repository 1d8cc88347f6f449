// Rigid body motion: drag, the four force modes, accumulation between steps, centre of mass
// and inertia, teleports through the Transform, refusals of bad input, interpolation.
#include "PhysicsTestWorld.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Mathf.h"

#include <cmath>
#include <limits>

using namespace physics_test;
using engine::ForceMode;
using engine::Rigidbody;

namespace {

class RigidbodyMotion : public PhysicsTestWorld {
protected:
    // A 1 m cube floating free of gravity.
    Rigidbody& floating(float mass = 1.f) {
        // The default y = 10 keeps the cube clear of a ground at the origin. Angular drag is
        // cleared so that spin comes only from what a test applies; a test about drag sets its
        // own.
        Rigidbody& rb = box("floating", {0.f, 10.f, 0.f}, glm::vec3(1.f), mass);
        rb.setUseGravity(false);
        rb.setAngularDrag(0.f);
        return rb;
    }
};

// Adds one newton along +x in every update, so that several updates fall between steps.
class PushEveryFrame : public engine::Behaviour {
public:
    // Uses the default force mode and needs a Rigidbody on the same object, since the pointer is
    // used unchecked.
    void update() override { getComponent<Rigidbody>()->addForce({1.f, 0.f, 0.f}); }
};

}  // namespace

TEST_F(RigidbodyMotion, DragSlowsAFreeBodyExactlyAsTheFormulaSays) {
    Rigidbody& rb = floating();
    rb.setDrag(0.5f);
    rb.setAngularDrag(2.f);
    rb.setVelocity({3.f, 0.f, 4.f});
    rb.setAngularVelocity({0.f, 1.f, 0.f});
    steps(50);
    // Each step multiplies velocity by 1 - drag * dt. With dt = 0.02 that is 0.99 for the linear
    // drag and 0.96 for the angular, so after 50 steps about 0.605 and 0.130 remain: 3 m/s falls
    // to about 1.815. Checking x and z together shows that drag shortens the velocity without
    // turning it.
    const double keep = std::pow(1.0 - 0.5 * dt, 50), keepAngular = std::pow(1.0 - 2.0 * dt, 50);
    EXPECT_NEAR(rb.velocity().x, 3.0 * keep, 1e-5);
    EXPECT_NEAR(rb.velocity().z, 4.0 * keep, 1e-5);
    EXPECT_NEAR(rb.angularVelocity().y, keepAngular, 1e-5);
}

TEST_F(RigidbodyMotion, DragBeyondOneStepStopsTheBodyInsteadOfReversingIt) {
    Rigidbody& rb = floating();
    rb.setDrag(100.f);  // 1 - 100 * 0.02 < 0
    rb.setVelocity({5.f, 0.f, 0.f});
    steps(1);
    // The factor would be 1 - 2 = -1 and send the body back at -5 m/s; it must be held at zero, so
    // the result is exactly zero.
    EXPECT_EQ(rb.velocity(), glm::vec3(0.f));
}

TEST_F(RigidbodyMotion, EachForceModeChangesVelocityByItsOwnRule) {
    struct Case {
        ForceMode mode;
        float expectedDeltaV;  // for 10 units along x on a 2 kg body, over one 0.02 s step
    };
    // On 2 kg over 0.02 s the four rules give 0.1, 0.2, 5 and 10 m/s: Force and Impulse divide by
    // the mass, Force and Acceleration multiply by the step.
    const Case cases[] = {
        {ForceMode::Force, 10.f / 2.f * dt},
        {ForceMode::Acceleration, 10.f * dt},
        {ForceMode::Impulse, 10.f / 2.f},
        {ForceMode::VelocityChange, 10.f},
    };
    for (const Case& c : cases) {
        Rigidbody& rb = floating(2.f);
        steps(1);  // in the world
        rb.addForce({10.f, 0.f, 0.f}, c.mode);
        steps(1);
        EXPECT_NEAR(rb.velocity().x, c.expectedDeltaV, 1e-5f) << static_cast<int>(c.mode);
        // A second step with nothing added shows that the force was cleared once used; otherwise
        // the change in velocity would double.
        steps(1);
        EXPECT_NEAR(rb.velocity().x, c.expectedDeltaV, 1e-5f) << "acts once: " << static_cast<int>(c.mode);
        // Removed at once, because the next case puts its body in the same place and an overlap
        // would push both apart.
        engine::destroyImmediate(rb.gameObject());
    }
}

TEST_F(RigidbodyMotion, ForcesAddedInUpdateAccumulateUntilTheNextStep) {
    Rigidbody& rb = floating();
    rb.gameObject().addComponent<PushEveryFrame>();
    steps(1);  // in the world; the pusher starts and its first update adds 1 N
    // Taken as a baseline so that the checks below measure only what the half-step frames add, not
    // what happened while the pusher was starting.
    const float v0 = rb.velocity().x;
    // Half-step frames: a fixed step every other frame, and two updates between steps.
    engine.frame(dt / 2);  // update: 2 N pending
    engine.frame(dt / 2);  // step with 2 N; update: 1 N pending
    // 2 N on 1 kg for one 0.02 s step adds 0.04 m/s. Were only the last update's force kept, it
    // would be 0.02.
    const float afterFirst = rb.velocity().x - v0;
    engine.frame(dt / 2);  // update: 2 N pending
    EXPECT_FLOAT_EQ(rb.velocity().x - v0, afterFirst) << "nothing moves between steps";
    engine.frame(dt / 2);  // step with 2 N
    EXPECT_NEAR(afterFirst, 2.f * dt, 1e-6f);
    EXPECT_NEAR(rb.velocity().x - v0, 4.f * dt, 1e-6f);
}

TEST_F(RigidbodyMotion, TorqueTurnsTheBodyThroughItsInertiaTensorInItsOwnAxes) {
    Rigidbody& rb = floating();
    rb.transform().setRotation(engine::mathf::fromEuler({0.f, 90.f, 0.f}));  // local +z is world +x
    rb.setInertiaTensor({2.f, 4.f, 8.f});
    steps(1);
    // The step must not replace a tensor set by hand with one worked out from the box collider.
    EXPECT_EQ(rb.inertiaTensor(), glm::vec3(2.f, 4.f, 8.f));
    rb.addRelativeTorque({0.f, 0.f, 8.f});  // about local z: inertia 8
    steps(1);
    const glm::vec3 w = rb.angularVelocity();
    // Torque 8 over inertia 8 for 0.02 s gives 0.02 rad/s, seen about world x because the body is
    // yawed. A tensor wrongly applied in world axes would use the 2 for x and give 0.08.
    EXPECT_NEAR(w.x, 8.f / 8.f * dt, 1e-5f);
    EXPECT_NEAR(w.y, 0.f, 1e-6f);
    EXPECT_NEAR(w.z, 0.f, 1e-5f);
}

TEST_F(RigidbodyMotion, CentreOfMassFollowsTheCollidersUntilSetAndDecidesWhereForcesTurnTheBody) {
    engine::GameObject& obj = engine::GameObject::create("dumbbell");
    obj.transform().setPosition({0.f, 10.f, 0.f});
    auto& big = obj.addComponent<engine::BoxCollider>(glm::vec3(2.f));  // 8 m³ at x = 0
    (void)big;
    engine::GameObject& small = engine::GameObject::create("small", &obj.transform());
    small.transform().setLocalPosition({9.f, 0.f, 0.f});
    small.addComponent<engine::BoxCollider>(glm::vec3(1.f));  // 1 m³ at x = 9
    auto& rb = obj.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    steps(1);
    EXPECT_NEAR(rb.centerOfMass().x, 1.f, 1e-5f) << "volume-weighted: (8 * 0 + 1 * 9) / 9";

    // A push through the centre of mass moves without turning; one beside it turns.
    rb.addForceAtPosition({0.f, 0.f, 5.f}, rb.worldCenterOfMass());
    steps(1);
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.f, 1e-6f);
    // A centre set by hand now takes the place of the one worked out from the colliders, and the
    // next step must keep it.
    rb.setCenterOfMass({-3.f, 0.f, 0.f});
    steps(1);
    EXPECT_NEAR(rb.worldCenterOfMass().x, obj.transform().position().x - 3.f, 1e-4f);
    // The object's origin is now 3 m to +x of the centre of mass, so the torque is (3, 0, 0) x (0,
    // 0, 5) = (0, -15, 0).
    rb.addForceAtPosition({0.f, 0.f, 5.f}, obj.transform().position());
    steps(1);
    EXPECT_LT(rb.angularVelocity().y, -1e-3f) << "a push at +x of the centre along +z turns about -y";
}

TEST_F(RigidbodyMotion, WritingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    ground();
    Rigidbody& rb = box("falling", {0.f, 20.f, 0.f});
    steps(10);
    const float vy = rb.velocity().y;
    rb.transform().setPosition({5.f, 30.f, 0.f});
    steps(1);
    EXPECT_NEAR(rb.transform().position().x, 5.f, 1e-4f);
    // Gravity changes the velocity first and the new velocity then moves the body. With vy = -2,
    // say, the step gives -2.196 m/s and a height of 30 - 0.044 = 29.956.
    EXPECT_NEAR(rb.transform().position().y, 30.f + (vy - 9.81f * dt) * dt, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, vy - 9.81f * dt, 1e-4f);
}

TEST_F(RigidbodyMotion, NonFiniteInputNeverEntersTheWorldAndIsReportedOnce) {
    Rigidbody& rb = floating();
    rb.setVelocity({1.f, 0.f, 0.f});
    steps(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // The cases share one body that drifts at 1 m/s along x. A refused call must leave that drift
    // untouched, which makes it the measure for each case.
    const Case cases[] = {
        {"force",
         [&] {
             rb.addForce({nan, 0.f, 0.f});
         }},
        {"relative force",
         [&] {
             rb.addRelativeForce({0.f, inf, 0.f}, ForceMode::Impulse);
         }},
        {"torque",
         [&] {
             rb.addTorque({0.f, 0.f, -inf});
         }},
        {"force at a position",
         [&] {
             rb.addForceAtPosition({1.f, 0.f, 0.f}, {nan, 0.f, 0.f});
         }},
        {"velocity",
         [&] {
             rb.setVelocity({nan, nan, nan});
         }},
        {"angular velocity",
         [&] {
             rb.setAngularVelocity({inf, 0.f, 0.f});
         }},
        {"mass", [&] { rb.setMass(nan); }},
        {"position",
         [&] {
             rb.transform().setPosition({nan, 0.f, 0.f});
         }},
    };
    for (const Case& c : cases) {
        const glm::vec3 before = rb.transform().position();
        // A fresh capture for each case, so that one line means one line from this call and the
        // step after it.
        CapturedLog log;
        c.act();
        steps(1);
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_TRUE(engine::mathf::approximately(rb.velocity().x, 1.f)) << c.what;
        EXPECT_TRUE(std::isfinite(rb.angularVelocity().x)) << c.what;
        const glm::vec3 after = rb.transform().position();
        EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y)) << c.what;
        // After a refused teleport the test asks only for a finite position; in the other cases
        // the body must have drifted on by 1 m/s * 0.02 s = 0.02 m.
        if (std::string(c.what) != "position") {
            EXPECT_NEAR(after.x, before.x + dt, 1e-4f) << c.what;
        }
        rb.transform().setPosition(after);  // undo a refused teleport's garbage in the Transform
        // Lets the world take up the restored position before the next case reads its starting
        // point.
        steps(1);
    }
}

TEST_F(RigidbodyMotion, InterpolatedPoseBlendsTheLastTwoSteps) {
    Rigidbody& rb = floating();
    rb.setVelocity({1.f, 0.f, 0.f});
    steps(2);
    const float x = rb.transform().position().x;
    // With interpolation off, alpha is ignored and the pose of the latest step comes back.
    EXPECT_FLOAT_EQ(rb.interpolatedPose(0.25f).position.x, x) << "interpolation is off by default";
    rb.setInterpolation(Rigidbody::Interpolation::Interpolate);
    steps(1);
    const float latest = rb.transform().position().x;
    // At 1 m/s two steps lie 0.02 m apart. Alpha 0 gives the older pose, 1 the latest, and 0.5
    // lies 0.01 m behind the latest.
    EXPECT_NEAR(rb.interpolatedPose(0.f).position.x, latest - dt, 1e-5f);
    EXPECT_NEAR(rb.interpolatedPose(0.5f).position.x, latest - dt / 2, 1e-5f);
    EXPECT_NEAR(rb.interpolatedPose(1.f).position.x, latest, 1e-5f);
    EXPECT_NEAR(rb.interpolatedPose(7.f).position.x, latest, 1e-5f) << "alpha is clamped";
}

TEST_F(RigidbodyMotion, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    ground();
    engine::GameObject& pusher = engine::GameObject::create("pusher");
    pusher.transform().setPosition({-3.f, 0.5f, 0.f});
    pusher.addComponent<engine::BoxCollider>();
    auto& k = pusher.addComponent<Rigidbody>();
    // A kinematic body is moved by writes to its Transform, so its final position can be predicted
    // exactly even though it meets the crate.
    k.setKinematic(true);
    Rigidbody& crate = box("crate", {0.f, 0.5f, 0.f});
    steps(5);
    for (int i = 0; i < 100; ++i) {
        // Moved a little before each step instead of in one jump, so that the pusher meets the
        // crate on its way. 100 moves of 0.04 m take it from x = -3 to x = 1.
        pusher.transform().translate({0.04f, 0.f, 0.f}, true);  // 2 m/s
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.f, 1e-4f) << "the kinematic body goes where it is put";
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4f) << "gravity does not pull it";
    EXPECT_GT(crate.transform().position().x, 1.5f) << "the crate was pushed ahead";
}
