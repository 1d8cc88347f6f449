#pragma once
// The rider every bicycle carries: an animated, skinned humanoid, and the ragdoll that
// stands in for it after a fall.
//
// The rider object (named by the caller: "char_anim_Enemy" on an opponent) sits on the
// saddle and holds
//   Cyclist_Man_Character/    the six dressable parts, each a skinned mesh with one
//                             material slot: "Jerkin_geo", "Jean_geo", "Gloves_geo",
//                             "Goggles_geo", "Helmet_geo", "Shoue_geo"; and "Head_geo"
//   Root_J/... or root/...    the skeleton (RiderSkeleton.h)
// and the animation controller (RiderClips.h) on the rider object itself.
//
// The ragdoll template (named `ragdollName`, inactive, at the top of the scene) has the same
// bone paths; eleven of its bones carry a capsule body joined to the body above: pelvis,
// chest, head, upper arms, forearms, thighs and shins. It is drawn in capsules of the
// rider's colours.
#include <glm/glm.hpp>

#include <string>

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace vehicle {
class RiderLogic;
}

namespace scenes {

struct BicycleBody;
struct RiderScheme;

struct RiderModel {
    engine::GameObject* rider = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* ragdoll = nullptr;  // the template
    engine::Transform* pelvis = nullptr;
    engine::Transform* head = nullptr;
};

/// Builds the rider under `bicycle` (a bicycle root, BicycleBody.h) in `jersey` colour; the
/// jersey's material is named `jerseyName` (an opponent's is "Paint": it takes the bicycle's colour).
RiderModel buildRiderModel(engine::GameObject& bicycle, const std::string& name, const RiderScheme& scheme,
                           const std::string& ragdollName, const glm::vec4& jersey,
                           const std::string& jerseyName = "Jersey");

/// Wires a rider component to the model and to the bicycle's attach points: the hands to the
/// grips, the feet to the pedals (through targets on the pedals that hold the shoes level and
/// facing forward), the look point ahead of the bicycle, the crank, the ragdoll template and
/// the pelvis as the joint it rides on.
void mountRider(vehicle::RiderLogic& logic, const BicycleBody& bicycle, const RiderModel& model);

/// The rider's total mass in the ragdoll, kg.
inline constexpr float kRagdollMass = 70.f;

}  // namespace scenes
