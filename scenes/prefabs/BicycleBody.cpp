#include "scenes/prefabs/BicycleBody.h"

#include "scenes/prefabs/BikeLooks.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/BicycleTuning.h"

namespace scenes {

namespace {
using vehicle::BicycleTuning;

// Where the frame's parts sit on the frame, m (the frame is frameHeight above the contacts).
constexpr glm::vec3 swingArmPivot{0.f, -0.3f, -0.1f};
constexpr glm::vec3 forkAt{0.f, -0.1f, 0.5f};
constexpr glm::vec3 saddleAt{0.f, 0.21f, -0.28f};
constexpr glm::vec3 crankAt{0.f, -0.42f, 0.f};
constexpr glm::vec3 pedalLeftAt{-0.12f, 0.f, 0.17f};  // on opposite crank arms
constexpr glm::vec3 pedalRightAt{0.12f, 0.f, -0.17f};
constexpr float gripOffset = 0.22f;  // either side of the handlebar's centre

// Loaded with half the weight each, the suspension sits at its rest extension less the
// spring's give; the tops are placed so that the tyres then touch the ground under the root.
float suspensionTopHeight(const BicycleTuning& t) {
    const float restExtension = t.suspensionTravel * 0.5f;
    const float give = t.mass * 9.81f * 0.5f / t.suspension.spring;
    return t.wheelRadius + restExtension - give;
}

engine::WheelFrictionCurve friction(const vehicle::FrictionCurve& c) {
    return {c.extremumSlip, c.extremumValue, c.asymptoteSlip, c.asymptoteValue, c.stiffness};
}

engine::GameObject& child(engine::Transform& parent, const char* name, const glm::vec3& local) {
    engine::GameObject& obj = engine::GameObject::create(name, &parent);
    obj.transform().setLocalPosition(local);
    return obj;
}

engine::WheelCollider& addWheel(engine::Transform& wheels, const char* name, const char* meshName, float z,
                                const BicycleTuning& t, const vehicle::WheelTuning& w, engine::GameObject*& mesh) {
    const float top = suspensionTopHeight(t);
    engine::GameObject& obj = child(wheels, name, {0.f, top, z});
    auto& wheel = obj.addComponent<engine::WheelCollider>();
    wheel.setRadius(t.wheelRadius);
    wheel.setMass(t.wheelMass);
    wheel.setSuspensionDistance(t.suspensionTravel);
    wheel.setSuspensionSpring({t.suspension.spring, t.suspension.damper, t.suspension.targetPosition});
    wheel.setForceAppPointDistance(w.forceAppPoint);
    wheel.setWheelDampingRate(t.wheelDampingRate);
    wheel.setForwardFriction(friction(w.forwardFriction));
    wheel.setSidewaysFriction(friction(w.sidewaysFriction));
    mesh = &child(obj.transform(), meshName, {0.f, t.wheelRadius - top, 0.f});
    return wheel;
}

engine::BoxCollider& addBox(engine::GameObject& root, const glm::vec3& size, const glm::vec3& centre) {
    auto& box = root.addComponent<engine::BoxCollider>(size);
    box.setCenter(centre);
    return box;
}

// Frame, wheels and rider as boxes on the root, all in the body's compound shape. On the root
// they read the root's tag wherever they are touched or seen, and its centre of mass and
// inertia are set explicitly, so they do not change how the bicycle rides. The wheels' box
// stops groundClearance above the contacts: the tyres are ray suspensions and the box must
// never drag on the road, even leant into a turn or with the suspension compressed.
void addBodyColliders(engine::GameObject& root, const BicycleTuning& t) {
    addBox(root, t.frameBox, {0.f, t.frameHeight, 0.f});
    const float wheelTop = 2.f * t.wheelRadius;
    addBox(root, {t.frameBox.x + 0.02f, wheelTop - t.groundClearance, t.wheelbase + wheelTop},
           {0.f, (wheelTop + t.groundClearance) / 2, 0.f});
    addBox(root, t.riderBox, t.riderCentre);
}

void buildFrame(BicycleBody& b, const BicycleTuning& t) {
    const glm::vec3 frameAt{0.f, t.frameHeight, 0.f};
    engine::Transform& frame = child(b.root->transform(), "bicycle_fullSusp_body", frameAt).transform();
    b.frame = &frame;

    engine::GameObject& pendulumHidden = child(frame, "pendulum_hidden", swingArmPivot);
    b.swingArm = &child(pendulumHidden.transform(), "pendulum", glm::vec3(0.f)).transform();
    b.shockMount = &child(*b.swingArm, "ammo_mount", {0.f, 0.05f, -0.3f}).transform();

    b.fork = &child(frame, "fork", forkAt).transform();
    b.handlebar = &child(frame, "handlebar", t.handlebar - frameAt).transform();
    b.gripLeft = &child(*b.handlebar, "grip_left", {-gripOffset, 0.f, 0.f}).transform();
    b.gripRight = &child(*b.handlebar, "grip_right", {gripOffset, 0.f, 0.f}).transform();
    b.saddle = &child(frame, "saddle", saddleAt).transform();

    b.crank = &child(frame, "crank", crankAt).transform();
    b.pedalLeft = &child(*b.crank, "pedal_left", pedalLeftAt);
    b.pedalRight = &child(*b.crank, "pedal_right", pedalRightAt);
    // The right pedal's axis points the other way, so turning it with the crank's angle holds
    // it level, as the left one is held by turning it back.
    b.pedalRight->transform().setLocalRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));

    b.shock = &child(frame, "rear_ammo", {0.f, 0.05f, -0.15f}).transform();
    b.shockSpring = &child(*b.shock, "ammo_spring", glm::vec3(0.f)).transform();
}
}  // namespace

BicycleBody buildBicycle(const std::string& name, const glm::vec3& pos, const glm::quat& rot, const BicycleTuning& t) {
    BicycleBody b;
    b.root = &engine::GameObject::create(name);
    // A value-initialised quaternion is all zeros: treat it as "no rotation".
    const glm::quat r = glm::dot(rot, rot) > 0.f ? glm::normalize(rot) : glm::quat(1.f, 0.f, 0.f, 0.f);
    b.root->transform().setPositionAndRotation(pos, r);

    engine::GameObject& wheels = child(b.root->transform(), "wheels", glm::vec3(0.f));
    b.frontWheel = &addWheel(wheels.transform(), "coll_front_wheel", "bicycle_wheel_front", 0.5f * t.wheelbase, t,
                             t.front, b.frontWheelMesh);
    b.rearWheel = &addWheel(wheels.transform(), "coll_rear_wheel", "bicycle_wheel_rear", -0.5f * t.wheelbase, t, t.rear,
                            b.rearWheelMesh);
    buildFrame(b, t);
    b.centreOfMass = &child(b.root->transform(), "CoM", {0.f, t.normalCoM, 0.f}).transform();

    addBodyColliders(*b.root, t);
    auto& body = b.root->addComponent<engine::Rigidbody>();
    body.setInterpolation(engine::Rigidbody::Interpolation::Interpolate);  // smooth on screen between steps
    body.setMass(t.mass);
    body.setDrag(0.f);
    body.setAngularDrag(t.angularDrag);
    body.setCenterOfMass({0.f, t.normalCoM, 0.f});
    // Pitch, yaw, roll of bicycle and rider about the centre of mass; set here so that the
    // bicycle's own centre-of-mass moves keep it.
    body.setInertiaTensor(t.inertia);
    b.body = &body;
    return b;
}

void dressBicycleMeshes(engine::GameObject& bike) { dressBicycle(bike, {0.95f, 0.25f, 0.55f, 1.f}); }

}  // namespace scenes
