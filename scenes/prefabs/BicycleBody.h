#pragma once
// The bicycle every rider sits on, the player's and the opponents' alike: a rigid body on two
// wheel colliders with the frame's parts at their fixed child paths, built from one bicycle's
// numbers (vehicle::BicycleTuning, data/bicycles.json). No rider, no controls and no looks:
// the player's and the opponents' prefabs add those on top (PlayerBicycle, OpponentBicycle).
//
// The root stands at `pos` with both tyre contacts at ground level there; forward is +z.
// It stays upright like a pendulum: the centre of mass is set below the wheel contacts
// (CoM at y = normalCoM < 0), so a lean is pulled back and a steered bicycle leans into the
// turn; a high angular drag damps the swing.
//
// Bicycle and rider are solid: boxes round the frame, round both wheels (clear of the road:
// the tyres are ray suspensions) and round the rider's body, all on the root, so whatever the
// bicycle touches or a ray sees reads the root's tag ("Player", "Enemy"), and a search by tag
// finds one object per bicycle. Child paths:
//   wheels/coll_front_wheel                         front wheel collider (steered)
//   wheels/coll_front_wheel/bicycle_wheel_front     front wheel mesh (first child: spun and steered)
//   wheels/coll_rear_wheel                          rear wheel collider (driven, braked)
//   wheels/coll_rear_wheel/bicycle_wheel_rear       rear wheel mesh
//   bicycle_fullSusp_body                           the frame
//   bicycle_fullSusp_body/pendulum_hidden/pendulum  rear swing arm (with ammo_mount)
//   bicycle_fullSusp_body/fork                      front fork
//   bicycle_fullSusp_body/handlebar                 handlebar (with grip_left, grip_right)
//   bicycle_fullSusp_body/saddle                    where the rider sits
//   bicycle_fullSusp_body/crank                     the crank (with pedal_left, pedal_right)
//   bicycle_fullSusp_body/rear_ammo                 rear shock (spring "ammo_spring")
//   CoM                                             centre-of-mass marker
// The rider's attach points are the saddle, the two grips and the two pedals.
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace vehicle {
struct BicycleTuning;
}

namespace scenes {

struct BicycleBody {
    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::WheelCollider* frontWheel = nullptr;
    engine::WheelCollider* rearWheel = nullptr;
    engine::GameObject* frontWheelMesh = nullptr;
    engine::GameObject* rearWheelMesh = nullptr;
    engine::Transform* frame = nullptr;
    engine::Transform* swingArm = nullptr;
    engine::Transform* fork = nullptr;
    engine::Transform* handlebar = nullptr;
    engine::Transform* crank = nullptr;
    engine::GameObject* pedalLeft = nullptr;
    engine::GameObject* pedalRight = nullptr;
    engine::Transform* shock = nullptr;        // rear_ammo
    engine::Transform* shockSpring = nullptr;  // rear_ammo/ammo_spring
    engine::Transform* shockMount = nullptr;   // the swing arm's ammo_mount
    engine::Transform* centreOfMass = nullptr;
    // The rider's attach points.
    engine::Transform* saddle = nullptr;
    engine::Transform* gripLeft = nullptr;
    engine::Transform* gripRight = nullptr;
};

/// Builds the bicycle as a root object named `name`, standing at `pos` facing `rot`.
BicycleBody buildBicycle(const std::string& name, const glm::vec3& pos, const glm::quat& rot,
                         const vehicle::BicycleTuning& tuning);

/// Hangs the frame, fork, handlebar, crank, pedal and wheel meshes on the bicycle's child
/// objects, in the player's colour (dressBicycle gives another).
void dressBicycleMeshes(engine::GameObject& bike);

}  // namespace scenes
