// The wheel collider, through the test two-wheeler: standing, righting itself, driving,
// braking, turning and leaning, climbing and rolling back, at 50 steps a second.
#include "PhysicsTestWorld.h"

#include "engine/core/Mathf.h"
#include "engine/physics/WheelCollider.h"
#include "scenes/prefabs/TwoWheeler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace physics_test;
using engine::WheelCollider;

namespace {

// Must agree with the wheel radius the prefab builds, since rimSpeed and the rolling checks depend
// on it.
constexpr float radius = 0.34f;
constexpr float kmh30 = 30.f / 3.6f;

// Turns revolutions a minute into metres a second at the rim: 60 rpm is one turn a second, or 2 *
// pi * 0.34 = 2.14 m/s.
float rimSpeed(const WheelCollider& w) { return w.rpm() / 60.f * 2.f * std::numbers::pi_v<float> * radius; }

// The pointers belong to the scene and are good only while the bike lives; build() sets them
// again, which the turning test relies on when it destroys one bike and builds another.
class TwoWheeler : public PhysicsTestWorld {
protected:
    engine::GameObject* bike = nullptr;
    engine::Rigidbody* body = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;

    void build(const glm::vec3& pos = {0.f, 0.f, 0.f}, const glm::quat& rot = {}) {
        bike = &scenes::buildTwoWheeler(pos, rot);
        body = bike->getComponent<engine::Rigidbody>();
        // The wheels are looked up by path and the result is used unchecked, so these strings must
        // match the names the prefab gives its children.
        front = bike->transform().find("wheels/coll_front_wheel")->gameObject().getComponent<WheelCollider>();
        rear = bike->transform().find("wheels/coll_rear_wheel")->gameObject().getComponent<WheelCollider>();
    }
    // Signed speed along the bike's own heading: negative means it is rolling backwards, which the
    // slope test looks for.
    float speed() const { return glm::dot(body->velocity(), bike->transform().forward()); }
    glm::vec3 up() const { return bike->transform().up(); }
    /// Pedals the rear wheel to hold `target` m/s (a plain proportional rider).
    void holdSpeed(float target) { rear->setMotorTorque(std::clamp((target - speed()) * 60.f, -20.f, 60.f)); }
    // The torque is worked out again before each step from the present speed. The last torque
    // stays on the wheel afterwards, so a test that wants to coast or brake must clear it.
    void rideFor(float seconds, float target) {
        for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
            holdSpeed(target);
            steps(1);
        }
    }
};

}  // namespace

TEST_F(TwoWheeler, LeftAloneStandsUprightForThirtySeconds) {
    ground();
    build();
    seconds(30.f);
    // up().y is the cosine of the lean, so this allows only about a quarter of a degree.
    EXPECT_GT(up().y, 0.99999f);
    EXPECT_LT(glm::length(bike->transform().position()), 0.01f) << "and stays where it was put";
    EXPECT_TRUE(front->isGrounded());
    EXPECT_TRUE(rear->isGrounded());
}

TEST_F(TwoWheeler, CarriesItsWeightOnItsSuspensionAndShowsItsWheelsOnTheGround) {
    ground();
    build();
    // Gives the suspension time to settle; before that the spring forces need not add up to the
    // weight.
    seconds(3.f);
    engine::WheelHit f, r;
    ASSERT_TRUE(front->getGroundHit(f));
    ASSERT_TRUE(rear->getGroundHit(r));
    // The bike's 90 kg weigh 882.9 N, and the two wheels together must carry that to within half a
    // percent, about 4.4 N.
    EXPECT_NEAR(f.force + r.force, 90.f * 9.81f, 0.005f * 90.f * 9.81f);
    EXPECT_NEAR(f.normal.y, 1.f, 1e-5f);
    EXPECT_NEAR(f.point.y, 0.f, 1e-4f);
    glm::vec3 pos;
    glm::quat rot;
    front->getWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, radius, 0.005f) << "the wheel's mesh sits on the ground";
    EXPECT_NEAR(pos.z, 0.525f, 1e-3f);
    front->setSteerAngle(30.f);
    // Read with no step in between, so the pose must follow the steer angle at once.
    front->getWorldPose(pos, rot);
    const glm::vec3 heading = rot * glm::vec3(0.f, 0.f, 1.f);
    // The wheel's own forward axis, turned by 30 degrees from +z, has an x part of sin 30 = 0.5.
    EXPECT_NEAR(heading.x, std::sin(glm::radians(30.f)), 1e-3f) << "a positive steer turns the wheel right";
}

TEST_F(TwoWheeler, RightsItselfFromALeanLikeAPendulum) {
    ground();
    build({0.f, 0.f, 0.f}, glm::angleAxis(glm::radians(12.f), glm::vec3(0.f, 0.f, 1.f)));
    float worst = 1.f;
    for (int i = 0; i < 250; ++i) {
        steps(1);
        // Keeps the smallest cosine, which is the largest lean over the 250 steps (5 s). From 12
        // degrees it may swing to no more than 15, and must end within half a degree of upright.
        worst = std::min(worst, up().y);
    }
    EXPECT_GT(worst, std::cos(glm::radians(15.f))) << "no fall on the way";
    EXPECT_GT(up().y, std::cos(glm::radians(0.5f)));
}

TEST_F(TwoWheeler, MotorTorqueDrivesItAndTheWheelsTurnWithTheRoad) {
    ground();
    build();
    seconds(1.f);
    rear->setMotorTorque(40.f);
    for (int i = 0; i < 150; ++i) {
        steps(1);
        // The first steps from rest are left out; the rolling comparison starts once the bike is
        // under way.
        if (i > 10) {
            EXPECT_NEAR(rimSpeed(*front), speed(), 0.01f * speed() + 0.01f) << "the free wheel rolls at road speed";
            EXPECT_GT(rimSpeed(*rear), speed()) << "the driven wheel creeps ahead";
            // The gap between rim and road stays below the extremum slip, on the rising part of
            // the friction curve where more slip still brings more grip.
            EXPECT_LT(rimSpeed(*rear) - speed(), rear->forwardFriction().extremumSlip) << "but does not spin up";
        }
    }
    EXPECT_GT(speed(), 3.f);
    rear->setMotorTorque(0.f);
    seconds(1.f);
    EXPECT_NEAR(rimSpeed(*rear), speed(), 0.01f * speed()) << "coasting: both wheels roll";
    EXPECT_GT(up().y, 0.999f);
    EXPECT_NEAR(bike->transform().position().x, 0.f, 0.01f) << "straight ahead";
}

TEST_F(TwoWheeler, BrakeTorqueStopsItAndHoldsIt) {
    ground();
    build();
    rideFor(6.f, 8.f);
    ASSERT_GT(speed(), 7.5f);
    // The rider's last torque is cleared first, so that the brake does not have to work against
    // the motor.
    rear->setMotorTorque(0.f);
    rear->setBrakeTorque(80.f);
    seconds(5.f);
    EXPECT_LT(std::fabs(speed()), 0.02f);
    EXPECT_NEAR(rear->rpm(), 0.f, 0.5f);
    // Marks where it stopped; with the brake still on it may creep no more than a centimetre in
    // two seconds.
    const float z = bike->transform().position().z;
    seconds(2.f);
    EXPECT_NEAR(bike->transform().position().z, z, 0.01f);
    EXPECT_GT(up().y, 0.999f);
}

TEST_F(TwoWheeler, SteeredAtThirtyKmhItTurnsToThatSideAndLeansIntoTheTurn) {
    // Both sides are tried, each with new ground and a new bike, so that nothing carries over from
    // the first turn.
    for (float steer : {3.f, -3.f}) {
        SCOPED_TRACE(steer);
        ground();
        build();
        rideFor(6.f, kmh30);
        front->setSteerAngle(steer);
        float lowest = 1.f;
        // 500 steps, or 10 s, let the turn settle before yaw rate and lean are read. The speed is
        // held throughout because both expected values depend on it.
        for (int i = 0; i < 500; ++i) {
            holdSpeed(kmh30);
            steps(1);
            lowest = std::min(lowest, up().y);
            ASSERT_TRUE(front->isGrounded() && rear->isGrounded()) << i;
        }
        const float yawRate = body->angularVelocity().y;
        // Yaw rate is v * tan(steer) / wheelbase: 8.33 * 0.0524 / 1.05 is about 0.416 rad/s for 3
        // degrees, and has the opposite sign for -3.
        const float expectedYawRate = kmh30 * std::tan(glm::radians(steer)) / 1.05f;
        EXPECT_NEAR(yawRate, expectedYawRate, 0.15f * std::fabs(expectedYawRate))
            << "turns like a bicycle of its wheelbase";
        const glm::vec3 heading = glm::normalize(glm::vec3(body->velocity().x, 0.f, body->velocity().z));
        // Up crossed with a heading of +z gives +x, the right-hand side. The sign flips for a left
        // turn, so that a lean into the turn counts as positive either way.
        const glm::vec3 towardsCentre = glm::cross(glm::vec3(0.f, 1.f, 0.f), heading) * (steer > 0.f ? 1.f : -1.f);
        const float lean = std::asin(glm::dot(up(), towardsCentre));
        // In balance tan(lean) = v * yawRate / g. At the expected 0.416 rad/s that is 0.353, or
        // about 19.5 degrees, well inside the 35 allowed below.
        const float expectedLean = std::atan(kmh30 * std::fabs(yawRate) / 9.81f);
        EXPECT_NEAR(lean, expectedLean, glm::radians(3.f)) << "leans into the turn as far as the turn asks";
        EXPECT_GT(lowest, std::cos(glm::radians(35.f))) << "never near a fall";
        EXPECT_NEAR(speed(), kmh30, 0.3f);
        engine::destroyImmediate(*bike);
        // The ground goes too, so that the next round does not build a second one on top of it.
        engine::destroyImmediate(*engine::GameObject::find("ground"));
    }
}

TEST_F(TwoWheeler, ClimbsAFivePercentSlopeAndRollsBackDownWhenCoasting) {
    const glm::quat slope = glm::angleAxis(-std::atan(0.05f), glm::vec3(1.f, 0.f, 0.f));  // +z climbs
    engine::GameObject& hill = engine::GameObject::create("hill");
    // The box is 1 m thick, so moving its centre half a metre down along its own normal puts its
    // top surface through the origin, where the bike is built with the same tilt.
    hill.transform().setPositionAndRotation(slope * glm::vec3(0.f, -0.5f, 0.f), slope);
    hill.addComponent<engine::BoxCollider>(glm::vec3(20.f, 1.f, 400.f));
    build({0.f, 0.f, 0.f}, slope);
    seconds(1.f);
    rear->setMotorTorque(40.f);
    seconds(6.f);
    const float top = bike->transform().position().y;
    EXPECT_GT(speed(), 2.f) << "climbing";
    EXPECT_GT(top, 0.5f);
    // Coasting, gravity's pull along the slope (less what it takes to keep the wheels
    // spinning with the road) slows it, then brings it back.
    rear->setMotorTorque(0.f);
    const float before = speed();
    seconds(2.f);
    // The slope is given as a tangent of 0.05, but gravity's pull along it needs the sine,
    // slightly less at 0.04994.
    const float sinSlope = 0.05f / std::sqrt(1.f + 0.05f * 0.05f);
    const float wheelsAsMass = 2.f * 0.5f * 2.f;  // two 2 kg discs: I / r^2 = m / 2 each
    const float meanSpeed = (before + speed()) / 2.f;
    // The damping torque is rate * v / r for each wheel; dividing by r again makes it a force at
    // the rim, and there are two wheels.
    const float spinLoss = 2.f * rear->wheelDampingRate() * meanSpeed / (radius * radius);  // N
    // The mean slowing over the two seconds. Gravity alone gives 44.1 N / 92 kg = 0.479 m/s², to
    // which the damping adds a little.
    EXPECT_NEAR((before - speed()) / 2.f, (90.f * 9.81f * sinSlope + spinLoss) / (90.f + wheelsAsMass), 0.01f);
    float highest = bike->transform().position().y;
    // 15 s more is enough for it to stop, turn back and gain speed downhill; the highest point is
    // tracked because it falls within this time.
    for (int i = 0; i < 750; ++i) {
        steps(1);
        highest = std::max(highest, bike->transform().position().y);
    }
    EXPECT_LT(speed(), -2.f) << "rolling back down";
    EXPECT_LT(bike->transform().position().y, highest - 0.2f);
    EXPECT_GT(up().y, 0.99f);
    EXPECT_NEAR(bike->transform().position().x, 0.f, 0.05f) << "straight down the slope";
}

TEST_F(TwoWheeler, WheelRaysLookPastTheirOwnBody) {
    ground();
    build();
    // A plate of the frame right in the rear wheel's ray, between its top and the ground.
    engine::GameObject& plate = engine::GameObject::create("plate", &bike->transform());
    // The plate's top is at y = 0.21. As a child of the bike it belongs to the same body, so the
    // wheel must look through it and report the ground at 0.
    plate.transform().setLocalPosition({0.f, 0.2f, -0.525f});
    plate.addComponent<engine::BoxCollider>(glm::vec3(0.3f, 0.02f, 0.3f));
    seconds(3.f);
    engine::WheelHit hit;
    ASSERT_TRUE(rear->getGroundHit(hit));
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
    // Each wheel carries half of the 882.9 N, about 441; a ray stopped by the plate would compress
    // the spring far more.
    EXPECT_NEAR(hit.force, 90.f * 9.81f / 2.f, 10.f);
    EXPECT_EQ(hit.collider, engine::GameObject::find("ground")->getComponent<engine::Collider>());
}

TEST_F(TwoWheeler, AWheelInTheAirSpinsFromItsMotorAndStopsOnItsBrake) {
    build({0.f, 5.f, 0.f});
    body->setUseGravity(false);  // floating: the wheels find no ground
    rear->setMotorTorque(2.f);
    steps(10);
    EXPECT_FALSE(rear->isGrounded());
    const float spinning = rear->rpm();
    EXPECT_GT(spinning, 10.f);
    rear->setMotorTorque(0.f);
    rear->setBrakeTorque(5.f);
    steps(50);
    // Exactly zero: the brake must stop the wheel and not drive it past zero into turning
    // backwards.
    EXPECT_EQ(rear->rpm(), 0.f);
}

TEST(WheelFrictionCurve, RisesToTheExtremumThenEasesToTheAsymptote) {
    const engine::WheelFrictionCurve c{0.4f, 1.f, 0.8f, 0.5f, 2.f};
    struct Case {
        float slip, value, limit;
    };
    // The stiffness of 2 doubles both ends, giving a peak of 2 at slip 0.4 and a tail of 1 from
    // 0.8 on. Slip 0.2 lies halfway up, 0.6 halfway down, and the sign of the slip is dropped. The
    // limit stays at the peak until 0.4, then follows the curve.
    const Case cases[] = {
        {0.f, 0.f, 2.f},    {0.2f, 1.f, 2.f}, {-0.2f, 1.f, 2.f}, {0.4f, 2.f, 2.f},
        {0.6f, 1.5f, 1.5f}, {0.8f, 1.f, 1.f}, {5.f, 1.f, 1.f},
    };
    for (const Case& k : cases) {
        EXPECT_NEAR(c.evaluate(k.slip), k.value, 1e-5f) << k.slip;
        EXPECT_NEAR(c.limit(k.slip), k.limit, 1e-5f) << k.slip;
    }
}

TEST(WheelSettings, RefuseNonFiniteOrOutOfRangeValuesWithOneLine) {
    engine::Engine e;
    engine::GameObject& o = engine::GameObject::create("wheel");
    auto& w = o.addComponent<WheelCollider>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Starts after the wheel is made, so that only the setters' lines are counted: one for each of
    // the six refusals.
    CapturedLog log;
    w.setMotorTorque(nan);
    w.setBrakeTorque(-1.f);
    w.setSteerAngle(std::numeric_limits<float>::infinity());
    w.setRadius(0.f);
    w.setSuspensionSpring({1000.f, 100.f, 1.5f});
    w.setForwardFriction({0.f, 1.f, 0.8f, 0.5f, 1.f});
    EXPECT_EQ(log.lines.size(), 6u);
    // A refused value leaves the setting as it was, so these are the values a new wheel starts
    // with.
    EXPECT_EQ(w.motorTorque(), 0.f);
    EXPECT_EQ(w.brakeTorque(), 0.f);
    EXPECT_EQ(w.steerAngle(), 0.f);
    EXPECT_EQ(w.radius(), 0.5f);
    EXPECT_EQ(w.suspensionSpring().targetPosition, 0.5f);
    EXPECT_EQ(w.forwardFriction().extremumSlip, 0.4f);
}

TEST_F(TwoWheeler, AnInstantiatedCopyRidesLikeTheOriginal) {
    ground();
    build();
    engine::GameObject& copy = engine::instantiate(*bike, {5.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    auto* copyBody = copy.getComponent<engine::Rigidbody>();
    auto* copyRear = copy.transform().find("wheels/coll_rear_wheel")->gameObject().getComponent<WheelCollider>();
    ASSERT_NE(copyBody, nullptr);
    ASSERT_NE(copyRear, nullptr);
    EXPECT_EQ(copyBody->centerOfMass(), body->centerOfMass());
    seconds(1.f);
    // Both bikes get the same torque on the same step, so a difference in speed must come from the
    // copy itself.
    rear->setMotorTorque(40.f);
    copyRear->setMotorTorque(40.f);
    seconds(2.f);
    EXPECT_GT(speed(), 2.f);
    // Not bit-identical: ray casts 5 m to the side round differently.
    EXPECT_NEAR(glm::dot(copyBody->velocity(), copy.transform().forward()), speed(), 0.005f * speed());
    EXPECT_NEAR(copyRear->rpm(), rear->rpm(), 0.005f * rear->rpm());
    // The copied wheel must find the copy's body; one still tied to the original would push the
    // wrong bike.
    EXPECT_EQ(copyRear->attachedRigidbody(), copyBody);
}
