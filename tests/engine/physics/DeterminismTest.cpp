// The same scene and the same inputs give bit-identical bodies, step after step.
#include "PhysicsTestWorld.h"

#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "scenes/prefabs/TwoWheeler.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Rides two bicycles with scripted steering around a yard of tumbling crates and a
// trigger gate, and returns every body's state after `steps` steps, as raw floats.
std::vector<float> ride(int steps) {
    // Made anew in each call, so the second run starts from an empty world and not from what the
    // first left behind.
    engine::Engine e;
    engine::GameObject& ground = engine::GameObject::create("ground");
    ground.transform().setPosition({0.f, -0.5f, 0.f});
    ground.addComponent<engine::BoxCollider>(glm::vec3(400.f, 1.f, 400.f));
    engine::GameObject& gate = engine::GameObject::create("gate");
    gate.transform().setPosition({0.f, 1.f, 20.f});
    gate.addComponent<engine::BoxCollider>(glm::vec3(10.f, 2.f, 1.f)).setTrigger(true);

    // The order of insertion fixes the layout of the result: the bicycles come first, so its first
    // three floats are the first bicycle's position.
    std::vector<engine::Rigidbody*> bodies;
    std::vector<engine::WheelCollider*> rears, fronts;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& bike = scenes::buildTwoWheeler({3.f * i, 0.f, 0.f});
        bodies.push_back(bike.getComponent<engine::Rigidbody>());
        rears.push_back(
            bike.transform().find("wheels/coll_rear_wheel")->gameObject().getComponent<engine::WheelCollider>());
        fronts.push_back(
            bike.transform().find("wheels/coll_front_wheel")->gameObject().getComponent<engine::WheelCollider>());
    }
    // Everything about a crate is worked out from i, with no random numbers. Even ones are boxes
    // and odd ones spheres, each starting higher than the one before.
    for (int i = 0; i < 6; ++i) {
        engine::GameObject& crate = engine::GameObject::create("crate");
        crate.transform().setPosition({-4.f + 1.1f * i, 1.f + 1.3f * i, 12.f + 0.2f * i});
        crate.transform().setEulerAngles({10.f * i, 25.f * i, 5.f});
        if (i % 2) crate.addComponent<engine::SphereCollider>(0.4f);
        else crate.addComponent<engine::BoxCollider>(glm::vec3(0.6f, 0.5f, 0.8f));
        bodies.push_back(&crate.addComponent<engine::Rigidbody>());
        bodies.back()->setMass(5.f + i);
    }
    for (int s = 0; s < steps; ++s) {
        // The inputs depend on the step number alone. With 3000 steps t runs to just under 60 s:
        // drive for 20 s, coast to 40 s, then brake.
        const float t = s * 0.02f;
        for (int i = 0; i < 2; ++i) {
            rears[i]->setMotorTorque(t < 20.f ? 30.f : 0.f);
            rears[i]->setBrakeTorque(t > 40.f ? 60.f : 0.f);
            fronts[i]->setSteerAngle(4.f * std::sin(0.5f * t + i));
        }
        e.frame(0.02f);
    }
    std::vector<float> state;
    for (engine::Rigidbody* rb : bodies) {
        const glm::vec3 p = rb->transform().position(), v = rb->velocity(), w = rb->angularVelocity();
        const glm::quat q = rb->transform().rotation();
        // Thirteen floats a body: 2 bicycles and 6 crates make 104, and the two wheel speeds added
        // below bring it to 106.
        state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z});
    }
    for (engine::WheelCollider* w : rears) state.push_back(w->rpm());
    return state;
}

}  // namespace

TEST(PhysicsDeterminism, TwoRunsOfTheSameRideAreBitIdenticalAfterThreeThousandSteps) {
    const std::vector<float> first = ride(3000);
    const std::vector<float> second = ride(3000);
    // Stops a length mismatch here, since memcmp reads first.size() floats from both.
    ASSERT_EQ(first.size(), second.size());
    // Compares bits, which tells apart even values that == holds equal, such as 0 and -0.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // And the ride went somewhere: the bicycles moved and nothing blew up.
    for (float f : first) ASSERT_TRUE(std::isfinite(f));
    // first[0] and first[2] are x and z of the first bicycle, which was built at the origin, so
    // their sizes show how far it got.
    EXPECT_GT(std::fabs(first[2]) + std::fabs(first[0]), 20.f);
}
