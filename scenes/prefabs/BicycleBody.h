#pragma once
// The bicycle every rider sits on: a rigid body on two wheel colliders with the frame's
// child objects at their fixed paths, for the player's bicycle and the opponents' alike
// (no rider and no controls: those are added by whoever rides it).
//
// The root stands at `pos` with both tyre contacts at ground level there; forward is +z.
// It stays upright like a pendulum: the centre of mass is set below the wheel contacts
// (CoM at y = normalCoM < 0), so a lean is pulled back and a steered bicycle leans into the
// turn; a high angular drag damps the swing. Child paths:
//   wheels/coll_front_wheel                      front wheel collider (steered)
//   wheels/coll_front_wheel/bicycle_wheel_front  front wheel mesh (first child: spun and steered)
//   wheels/coll_rear_wheel                       rear wheel collider (driven, braked)
//   wheels/coll_rear_wheel/bicycle_wheel_rear    rear wheel mesh
//   bicycle_fullSusp_body                        the frame (box collider)
//   bicycle_fullSusp_body/pendulum_hidden/pendulum   rear swing arm
//   bicycle_fullSusp_body/fork, .../handlebar    front fork and handlebar
//   bicycle_fullSusp_body/crank                  the crank, with pedal_left and pedal_right
//   bicycle_fullSusp_body/rear_ammo              rear shock (spring mesh "ammo_spring"),
//                                                aimed at pendulum_hidden/pendulum/ammo_mount
//   CoM                                          centre-of-mass marker
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace engine {
class Rigidbody;
class WheelCollider;
}

namespace scenes {

/// The bicycle's numbers, m, kg, N/m, N·s/m.
struct BicycleTuning {
    static constexpr float mass = 400.f;           // bicycle and rider together
    static constexpr float wheelRadius = 0.34f;
    static constexpr float wheelbase = 1.1f;
    static constexpr float wheelMass = 3.f;
    static constexpr float suspensionTravel = 0.2f;
    static constexpr float spring = 40000.f;
    static constexpr float damper = 4000.f;
    static constexpr float forceAppPointDistance = 0.05f;
    static constexpr float normalCoM = -0.2f;      // below the contacts
    static constexpr float angularDrag = 7.f;
    static constexpr float airRes = 6.7f;         // drag = |v| / 210 × airRes
};

struct BicycleBody {
    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::WheelCollider* frontWheel = nullptr;
    engine::WheelCollider* rearWheel = nullptr;
    engine::GameObject* frontWheelMesh = nullptr;
    engine::GameObject* rearWheelMesh = nullptr;
    engine::Transform* frame = nullptr;
    engine::Transform* handlebar = nullptr;
    engine::Transform* crank = nullptr;
    engine::Transform* centreOfMass = nullptr;
};

/// Builds the bicycle as a root object named `name`.
BicycleBody buildBicycleBody(const std::string& name, const glm::vec3& pos, const glm::quat& rot = {});

/// Hangs the frame, fork, handlebar, crank, pedal and wheel meshes on the bicycle's child
/// objects, in the player's colour (paintBicycle gives another).
void dressBicycleMeshes(engine::GameObject& bike);

} // namespace scenes
