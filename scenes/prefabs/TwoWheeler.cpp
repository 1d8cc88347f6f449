#include "scenes/prefabs/TwoWheeler.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace scenes {

namespace {
constexpr float wheelRadius = 0.34f;
constexpr float wheelbase = 1.05f;
constexpr float suspensionTravel = 0.2f;
// The suspension tops sit so that, loaded with half the weight each, the wheels touch the
// ground under the root: rest extension 0.1 m minus 441 N / 9000 N/m.
constexpr float suspensionTopHeight = 0.39f;

void addWheel(engine::Transform& parent, const char* name, float z) {
    engine::GameObject& obj = engine::GameObject::create(name, &parent);
    obj.transform().setLocalPosition({0.f, suspensionTopHeight, z});
    auto& wheel = obj.addComponent<engine::WheelCollider>();
    wheel.setRadius(wheelRadius);
    wheel.setMass(2.f);
    wheel.setSuspensionDistance(suspensionTravel);
    wheel.setSuspensionSpring({9000.f, 700.f, 0.5f});
    wheel.setForceAppPointDistance(0.f);
    wheel.setWheelDampingRate(0.05f);
}
}  // namespace

engine::GameObject& buildTwoWheeler(const glm::vec3& pos, const glm::quat& rot) {
    engine::GameObject& root = engine::GameObject::create("TwoWheeler");
    // A value-initialised quaternion is all zeros: treat it as "no rotation".
    const glm::quat r = glm::dot(rot, rot) > 0.f ? glm::normalize(rot) : glm::quat(1.f, 0.f, 0.f, 0.f);
    root.transform().setPositionAndRotation(pos, r);

    auto& frame = root.addComponent<engine::BoxCollider>(glm::vec3(0.12f, 0.4f, 1.0f));
    frame.setCenter({0.f, 0.75f, 0.f});

    engine::GameObject& wheels = engine::GameObject::create("wheels", &root.transform());
    addWheel(wheels.transform(), "coll_front_wheel", 0.5f * wheelbase);
    addWheel(wheels.transform(), "coll_rear_wheel", -0.5f * wheelbase);

    auto& body = root.addComponent<engine::Rigidbody>();
    body.setInterpolation(engine::Rigidbody::Interpolation::Interpolate);  // smooth on screen between steps
    body.setMass(90.f);
    body.setDrag(0.f);
    body.setAngularDrag(5.f);
    body.setCenterOfMass({0.f, -0.3f, 0.f});
    return root;
}

}  // namespace scenes
