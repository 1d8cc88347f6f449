#include "scenes/prefabs/BicycleBody.h"

#include "scenes/prefabs/BikeLooks.h"

#include "bike/rear_suspensionAmmo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace scenes {

namespace {
using T = BicycleTuning;

// Loaded with half the weight each, the suspension sits at its rest extension less the
// spring's give; the tops are placed so that the tyres then touch the ground under the root.
float suspensionTopHeight() {
    const float restExtension = T::suspensionTravel * 0.5f;
    const float give = T::mass * 9.81f * 0.5f / T::spring;
    return T::wheelRadius + restExtension - give;
}

engine::GameObject& child(engine::Transform& parent, const char* name, const glm::vec3& local) {
    engine::GameObject& obj = engine::GameObject::create(name, &parent);
    obj.transform().setLocalPosition(local);
    return obj;
}

engine::WheelCollider& addWheel(engine::Transform& wheels, const char* name, const char* meshName, float z,
                                engine::GameObject*& mesh) {
    const float top = suspensionTopHeight();
    engine::GameObject& obj = child(wheels, name, {0.f, top, z});
    auto& wheel = obj.addComponent<engine::WheelCollider>();
    wheel.setRadius(T::wheelRadius);
    wheel.setMass(T::wheelMass);
    wheel.setSuspensionDistance(T::suspensionTravel);
    wheel.setSuspensionSpring({T::spring, T::damper, 0.5f});
    wheel.setForceAppPointDistance(T::forceAppPointDistance);
    wheel.setWheelDampingRate(0.05f);
    // Grip well above what full pedalling asks of the rear tyre, so the torque reaches the road.
    wheel.setForwardFriction({1.f, 1.f, 2.f, 0.8f, 3.f});
    wheel.setSidewaysFriction({0.2f, 1.f, 0.5f, 0.75f, 1.5f});
    mesh = &child(obj.transform(), meshName, {0.f, T::wheelRadius - top, 0.f});
    return wheel;
}

void buildFrame(BicycleBody& b) {
    engine::GameObject& frame = child(b.root->transform(), "bicycle_fullSusp_body", {0.f, 0.75f, 0.f});
    frame.addComponent<engine::BoxCollider>(glm::vec3(0.12f, 0.35f, 0.95f));
    b.frame = &frame.transform();

    engine::GameObject& pendulumHidden = child(frame.transform(), "pendulum_hidden", {0.f, -0.3f, -0.1f});
    engine::GameObject& pendulum = child(pendulumHidden.transform(), "pendulum", {0.f, 0.f, 0.f});
    engine::GameObject& mount = child(pendulum.transform(), "ammo_mount", {0.f, 0.05f, -0.3f});

    child(frame.transform(), "fork", {0.f, -0.1f, 0.5f});
    b.handlebar = &child(frame.transform(), "handlebar", {0.f, 0.3f, 0.45f}).transform();

    engine::GameObject& crank = child(frame.transform(), "crank", {0.f, -0.42f, 0.f});
    child(crank.transform(), "pedal_left", {-0.12f, 0.f, 0.17f});
    child(crank.transform(), "pedal_right", {0.12f, 0.f, -0.17f});
    b.crank = &crank.transform();

    engine::GameObject& shock = child(frame.transform(), "rear_ammo", {0.f, 0.05f, -0.15f});
    engine::GameObject& spring = child(shock.transform(), "ammo_spring", {0.f, 0.f, 0.f});
    auto& ammo = shock.addComponent<bike::rear_suspensionAmmo>();
    ammo.target = mount.transform();
    ammo.ammoSpring = spring.transform();
    ammo.pendulumAngle = pendulum.transform();
}
} // namespace

BicycleBody buildBicycleBody(const std::string& name, const glm::vec3& pos, const glm::quat& rot) {
    BicycleBody b;
    b.root = &engine::GameObject::create(name);
    // A value-initialised quaternion is all zeros: treat it as "no rotation".
    const glm::quat r = glm::dot(rot, rot) > 0.f ? glm::normalize(rot) : glm::quat(1.f, 0.f, 0.f, 0.f);
    b.root->transform().setPositionAndRotation(pos, r);

    engine::GameObject& wheels = child(b.root->transform(), "wheels", glm::vec3(0.f));
    b.frontWheel = &addWheel(wheels.transform(), "coll_front_wheel", "bicycle_wheel_front", 0.5f * T::wheelbase,
                             b.frontWheelMesh);
    b.rearWheel = &addWheel(wheels.transform(), "coll_rear_wheel", "bicycle_wheel_rear", -0.5f * T::wheelbase,
                            b.rearWheelMesh);
    buildFrame(b);
    b.centreOfMass = &child(b.root->transform(), "CoM", {0.f, T::normalCoM, 0.f}).transform();

    auto& body = b.root->addComponent<engine::Rigidbody>();
    body.setMass(T::mass);
    body.setDrag(0.f);
    body.setAngularDrag(T::angularDrag);
    body.setCenterOfMass({0.f, T::normalCoM, 0.f});
    // Pitch, yaw, roll of a rider on a bicycle, about the centre of mass; set here so the
    // bicycle's own centre-of-mass moves keep it.
    body.setInertiaTensor({T::mass * 0.2f, T::mass * 0.2f, T::mass * 0.1f});
    b.body = &body;
    dressBicycleMeshes(*b.root);
    return b;
}

void dressBicycleMeshes(engine::GameObject& bike) { dressBicycle(bike, {0.95f, 0.25f, 0.55f, 1.f}); }

} // namespace scenes
