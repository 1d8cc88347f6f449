#include "scenes/prefabs/OpponentBicycle.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "racemodel/Car.h"
#include "opponents/CarEngine.h"
#include "opponents/EnemyControlHub.h"
#include "opponents/EnemyMover.h"
#include "opponents/EnemyPedalControls.h"
#include "scenes/tracks/TrackLayout.h"
#include "scenes/prefabs/TwoWheeler.h"

#include <algorithm>
#include <string>

namespace scenes {

namespace {

// Where the parts sit on the frame, m (root at the ground between the wheels, +z forward).
constexpr glm::vec3 handlebarAt{0.f, 1.0f, 0.45f};
constexpr glm::vec3 crankAt{0.f, 0.3f, 0.f};
constexpr glm::vec3 riderAt{0.f, 1.0f, -0.1f};
constexpr float pedalOffset = 0.12f;

// Riding values. The centre of mass hangs below the wheel contacts so that the frame rights
// itself; the air resistance sets the top speeds (about 30 km/h at half throttle, 45-50 km/h
// sprinting).
constexpr float normalCoM = -0.3f;
constexpr float airRes = 36.f;
constexpr float frontBrakePower = 20.f;  // times 30 at start: 600 N·m, the rear brake half of it
// Inertia of bicycle and rider (pitch, yaw, roll), kg·m². The roll value keeps the frame's
// swing slow (0.8 Hz on its 0.3 m pendulum) and well damped, below the crank's sway of 1.4-2 Hz
// at racing cadence; the frame box alone (1.3) would sit right on it. Set here rather than
// left to the physics: EnemyMover keeps the tensor it finds at start, before the first step.
constexpr glm::vec3 frameInertia{12.f, 8.f, 10.f};
// The pedalling torque reaches 960 N·m at the rear wheel when sprinting (2.8 kN at the rim
// against a 0.4 kN load): the rear tyre grips ten times as hard as a plain one, so that the
// drive stays below its limit and the tyre keeps most of its sideways grip under full drive.
constexpr engine::WheelFrictionCurve rearTyreForward{0.4f, 1.f, 0.8f, 0.75f, 10.f};
// The rear tyre's forces act at the centre of mass's height, so the drive neither lifts the
// rear wheel (it would: 2.8 kN, 0.3 m above the centre of mass, against 0.9 kN of weight) nor
// rolls the frame; the front tyre's side force, at the road, still leans it into turns.
constexpr float rearForceAppPoint = normalCoM;

engine::GameObject& child(engine::GameObject& parent, const char* name, const glm::vec3& at = glm::vec3(0)) {
    engine::GameObject& obj = engine::GameObject::create(name, &parent.transform());
    obj.transform().setLocalPosition(at);
    return obj;
}

engine::GameObject& wheelMesh(engine::GameObject& root, const char* collider, const char* mesh) {
    engine::Transform* wheel = root.transform().find(std::string("wheels/") + collider);
    engine::GameObject& obj = engine::GameObject::create(mesh, wheel);
    // The mesh is drawn at the wheel's centre, below the suspension top.
    obj.transform().setLocalPosition({0.f, -0.1f, 0.f});
    return obj;
}

engine::GameObject& buildRoute(const std::vector<glm::vec3>& route) {
    engine::GameObject& path = engine::GameObject::create("path");
    for (std::size_t i = 0; i < route.size(); ++i) {
        engine::GameObject& point = engine::GameObject::create("point " + std::to_string(i), &path.transform());
        point.transform().setPosition(route[i]);
    }
    return path;
}

} // namespace

float opponentLineOffset(int index, int riders, float roadWidth) {
    const float half = std::max(0.f, roadWidth * 0.5f - 1.5f);
    if (riders <= 1) return 0.f;
    const float f = static_cast<float>(std::clamp(index, 0, riders - 1)) / static_cast<float>(riders - 1);
    return -half + 2.f * half * f;
}

std::vector<float> opponentLinesForGrid(const TrackLayout& layout, const std::vector<TrackFrame>& grid) {
    const int riders = static_cast<int>(grid.size());
    std::vector<float> across;
    for (const TrackFrame& slot : grid) {
        const TrackFrame centre = layout.frameAt(layout.nearestS(slot.position));
        across.push_back(glm::dot(slot.position - centre.position, centre.right));
    }
    std::vector<int> order(grid.size());
    for (int i = 0; i < riders; ++i) order[static_cast<std::size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return across[static_cast<std::size_t>(a)] < across[static_cast<std::size_t>(b)];
    });
    std::vector<float> lines(grid.size());
    for (int rank = 0; rank < riders; ++rank)
        lines[static_cast<std::size_t>(order[static_cast<std::size_t>(rank)])] = opponentLineOffset(rank, riders, layout.width());
    return lines;
}

std::vector<glm::vec3> opponentRoute(const TrackLayout& layout, float offset) {
    return layout.route(offset, opponentRouteSpacing);
}

engine::GameObject& buildOpponentBicycle(const glm::vec3& pos, const glm::quat& rot, std::vector<glm::vec3> route) {
    engine::GameObject& root = buildTwoWheeler(pos, rot);
    // Wired while inactive, as a prefab would be: every component wakes with its links set.
    root.setActive(false);
    root.setName("EnemyCycle");
    root.setTag("Enemy");
    root.getComponent<engine::Rigidbody>()->setInertiaTensor(frameInertia);

    auto* front = root.transform().find("wheels/coll_front_wheel")->gameObject().getComponent<engine::WheelCollider>();
    auto* rear = root.transform().find("wheels/coll_rear_wheel")->gameObject().getComponent<engine::WheelCollider>();
    rear->setForwardFriction(rearTyreForward);
    rear->setForceAppPointDistance(rearForceAppPoint);
    engine::GameObject& frontMesh = wheelMesh(root, "coll_front_wheel", "bicycle_wheel_front");
    engine::GameObject& rearMesh = wheelMesh(root, "coll_rear_wheel", "bicycle_wheel_rear");

    engine::GameObject& body = child(root, "bicycle_fullSusp_body", {0.f, 0.75f, 0.f});
    engine::GameObject& pendulumHidden = child(body, "pendulum_hidden", {0.f, -0.3f, -0.2f});
    engine::GameObject& pendulum = child(pendulumHidden, "pendulum");
    engine::GameObject& fork = child(body, "suspensionFront_down", {0.f, -0.2f, 0.5f});
    engine::GameObject& handlebar = child(root, "steeringWheel", handlebarAt);
    engine::GameObject& com = child(root, "CoM", {0.f, normalCoM, 0.f});

    engine::GameObject& crank = child(root, "pedals", crankAt);
    engine::GameObject& pedalLeft = child(crank, "pedalLeft", {-pedalOffset, 0.f, 0.f});
    engine::GameObject& pedalRight = child(crank, "pedalRight", {pedalOffset, 0.f, 0.f});
    // The right pedal's axis points the other way, so turning it with the crank's angle holds
    // it level, as the left one is held by turning it back.
    pedalRight.transform().setLocalRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
    engine::GameObject& rider = child(root, "char_anim_Enemy", riderAt);

    engine::GameObject& path = buildRoute(route);

    auto& hub = root.addComponent<opponents::EnemyControlHub>();
    root.addComponent<racemodel::Car>();
    auto& throttle = root.addComponent<opponents::CarEngine>();
    auto& mover = root.addComponent<opponents::EnemyMover>();
    mover.coll_frontWheel = front;
    mover.coll_rearWheel = rear;
    mover.meshFrontWheel = frontMesh;
    mover.meshRearWheel = rearMesh;
    mover.CoM = com.transform();
    mover.normalCoM = normalCoM;
    mover.rearPendulumn = pendulum.transform();
    mover.steeringWheel = handlebar.transform();
    mover.suspensionFront_down = fork.transform();
    mover.frontBrakePower = frontBrakePower;
    mover.airRes = airRes;
    mover.pedals = crank;
    mover.enemyBody = rider;
    mover.path = path.transform();
    throttle.linkToBike = mover;
    throttle.outsideEnemyControls = hub;
    throttle.wheelFront = front;
    throttle.wheelBack = rear;
    throttle.wheelBar = handlebar.transform();
    throttle.ctrlHub = root;

    auto& pedalling = crank.addComponent<opponents::EnemyPedalControls>();
    pedalling.pedalLeft = pedalLeft;
    pedalling.pedalRight = pedalRight;
    pedalling.CoM = com.transform();
    pedalling.veloMan = rider.transform();
    pedalling.stuntBike = root.transform();
    pedalling.linktobikeobj = root;
    pedalling.linktoriderobj = rider;

    root.setActive(true);
    return root;
}

} // namespace scenes
