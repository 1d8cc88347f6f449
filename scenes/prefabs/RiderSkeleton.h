#pragma once
// The rider's skeleton: one humanoid shape under two naming schemes, the player's
// ("Root_J/Pelvis_J/...") and the opponents' ("root/Hips/..."). Bones are listed by their role;
// a scheme gives each role its path under the rider object (empty: the scheme has no such
// bone; the player's neck is also its head, the opponents' spine has one joint less).
//
// The rest pose is the riding pose on the bicycle every rider sits on: every bone's rest
// rotation is the identity, so each bone's axes are the rider's (x right, y up, z forward)
// and a clip's rotations read as turns of the rider's own axes. Positions are in the rider
// object's space, whose origin sits on the saddle.
#include <glm/glm.hpp>

#include <array>
#include <string>

namespace scenes {

enum class RiderBone {
    Root,
    Pelvis,
    Spine1,
    Spine2,
    Chest,
    Neck,
    Head,
    LeftClavicle,
    LeftArm,
    LeftForearm,
    LeftHand,
    RightClavicle,
    RightArm,
    RightForearm,
    RightHand,
    LeftThigh,
    LeftShin,
    LeftFoot,
    RightThigh,
    RightShin,
    RightFoot,
    Count
};
inline constexpr int kRiderBones = static_cast<int>(RiderBone::Count);

struct RiderScheme {
    std::array<std::string, kRiderBones> paths;  // by RiderBone; empty for a bone it lacks
    const std::string& path(RiderBone b) const { return paths[static_cast<std::size_t>(b)]; }
    /// The bone that moves the head (the player's neck, the opponents' head).
    RiderBone headBone() const { return path(RiderBone::Head).empty() ? RiderBone::Neck : RiderBone::Head; }
};

const RiderScheme& playerRiderScheme();
const RiderScheme& opponentRiderScheme();

/// Where the bone sits at rest, in the rider's space (m).
glm::vec3 riderRestPosition(RiderBone b);
/// The nearest bone above `b` that the scheme has (Root's is Root).
RiderBone riderParent(const RiderScheme& s, RiderBone b);

/// On the bicycle every rider sits on, in the bicycle root's space (m): the saddle (the
/// rider's origin), the crank's centre, the crank arm, the grips.
inline constexpr glm::vec3 kRiderSeat{0.f, 0.98f, -0.28f};

}  // namespace scenes
