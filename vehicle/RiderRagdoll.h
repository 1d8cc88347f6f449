#pragma once
// Throws a rider's ragdoll: a copy of the ragdoll template, standing where the animated rider
// stands, each of its eleven bones turned like the rider's same bone at that moment, moving
// with the bicycle, and passing through its own bicycle (it starts inside the bicycle's rider
// box) while it falls onto everything else. Its capsules named after the rider's parts
// ("Jerkin_geo", "Jean_geo", "Head_geo" under "Cyclist_Man_Character") wear what those parts wear.
#include <array>
#include <string_view>

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace vehicle {

using RagdollBonePaths = std::array<std::string_view, 11>;

struct RiderRagdoll {
    /// The copy of `ragdoll` for the rider at `rider` (bones found under it by `paths`), placed at
    /// the top of the scene, or under `parent` keeping its place; active and falling.
    static engine::GameObject& spawn(engine::Transform& rider, const engine::GameObject& ragdoll,
                                     const RagdollBonePaths& paths, engine::Transform* parent,
                                     engine::Rigidbody* bicycle);
};

}  // namespace vehicle
