/*
 * Holds the rider's rest pose, the two tables of bone paths and the parent lookup that works on
 * those paths. Some joints are fixed points, while elbows and knees are solved by bend() so that
 * the hands meet the grips and the feet meet the pedals. A rest position depends on the bone's
 * role alone, so both schemes share one pose. A parent depends on the scheme, because it is read
 * from the path text.
 */
#include "scenes/prefabs/RiderSkeleton.h"

#include <cmath>

namespace scenes {

namespace {
using B = RiderBone;

// The middle joint of a limb of two equal bones of `length` from `from` to `to`, bent towards `pole`.
glm::vec3 bend(const glm::vec3& from, const glm::vec3& to, float length, const glm::vec3& pole) {
    // The two bones are equal, so the joint lies on the plane through the midpoint at right angles
    // to the line between the ends. The ends must differ, or normalising the line divides by zero.
    const glm::vec3 mid = (from + to) * 0.5f;
    const glm::vec3 along = glm::normalize(to - from);
    const float half = glm::length(to - from) * 0.5f;
    // Pythagoras on half the limb. For the right arm the shoulder and grip are about 0.618 m
    // apart, so half is 0.309 and the elbow stands sqrt(0.33² - 0.309²), about 0.115 m, off the
    // midpoint. A limb too short to reach gives a negative value, which is clamped to 0 and leaves
    // the joint on the straight line.
    const float out = std::sqrt(std::max(length * length - half * half, 0.f));
    // Only the part of the pole square to the limb counts, so the joint stays equally far from
    // both ends. A pole parallel to the limb would leave nothing to normalise.
    glm::vec3 side = pole - along * glm::dot(pole, along);
    return mid + glm::normalize(side) * out;
}

// The bicycle's attach points seen from the saddle: grips and the pedals at the crank's rest
// (crank arm level, left pedal ahead).
constexpr glm::vec3 kGrip{0.22f, 0.07f, 0.73f};    // right grip; the left one mirrored
constexpr glm::vec3 kPedal{0.12f, -0.65f, 0.11f};  // right pedal; the left one at z 0.45
// Written out because mirror() flips x only, and the pedals also differ in z: 0.11 and 0.45 lie
// 0.17 m either side of the crank's centre at z 0.28.
constexpr glm::vec3 kLeftPedal{-0.12f, -0.65f, 0.45f};
constexpr glm::vec3 kShoulder{0.18f, 0.47f, 0.26f};
constexpr glm::vec3 kHip{0.1f, 0.f, 0.04f};
// Length of one bone, not of the whole limb: an arm reaches at most 0.66 m and a leg 0.92 m.
// Moving a grip or pedal beyond that reach straightens the limb and stretches its bones.
constexpr float kArmBone = 0.33f, kLegBone = 0.46f;

glm::vec3 mirror(glm::vec3 v) { return {-v.x, v.y, v.z}; }
}  // namespace

glm::vec3 riderRestPosition(RiderBone b) {
    switch (b) {
    case B::Root:
    // Root and pelvis share a point, so the pelvis has no offset from the root at rest.
    case B::Pelvis: return {0.f, 0.05f, 0.f};
    case B::Spine1: return {0.f, 0.17f, 0.04f};
    case B::Spine2: return {0.f, 0.29f, 0.12f};
    case B::Chest: return {0.f, 0.40f, 0.22f};
    case B::Neck: return {0.f, 0.52f, 0.31f};
    case B::Head: return {0.f, 0.60f, 0.35f};
    case B::LeftClavicle: return {-0.06f, 0.47f, 0.26f};
    case B::RightClavicle: return {0.06f, 0.47f, 0.26f};
    case B::LeftArm: return mirror(kShoulder);
    case B::RightArm: return kShoulder;
    // The pole points outward, up and back, so the elbows bend away from the body. Its x changes
    // sign with the side, which keeps the arms symmetrical.
    case B::LeftForearm: return bend(mirror(kShoulder), mirror(kGrip), kArmBone, {-0.6f, 0.5f, -0.3f});
    case B::RightForearm: return bend(kShoulder, kGrip, kArmBone, {0.6f, 0.5f, -0.3f});
    case B::LeftHand: return mirror(kGrip);
    case B::RightHand: return kGrip;
    case B::LeftThigh: return mirror(kHip) + glm::vec3(0.f, 0.05f, 0.f);
    case B::RightThigh: return kHip + glm::vec3(0.f, 0.05f, 0.f);
    // The 0.05 lifts the hip to the pelvis's height and must match the thigh's case above, or the
    // knee would be solved from another point. The pole is mostly forward, so the knees bend
    // ahead.
    case B::LeftShin: return bend(mirror(kHip) + glm::vec3(0.f, 0.05f, 0.f), kLeftPedal, kLegBone, {0.f, 0.3f, 1.f});
    case B::RightShin: return bend(kHip + glm::vec3(0.f, 0.05f, 0.f), kPedal, kLegBone, {0.f, 0.3f, 1.f});
    case B::LeftFoot: return kLeftPedal;
    case B::RightFoot: return kPedal;
    case B::Count: break;
    }
    // Reached for Count, which is no bone, and for values outside the enum.
    return glm::vec3(0.f);
}

// Built once, on the first call, and shared by later callers through the reference. Head is left
// unset, and its empty path is what makes headBone() choose the neck.
const RiderScheme& playerRiderScheme() {
    static const RiderScheme s = [] {
        RiderScheme r;
        const std::string chest = "Root_J/Spline_01_J/Spline_02_J/Chest_J";
        const auto set = [&](B b, std::string p) { r.paths[static_cast<std::size_t>(b)] = std::move(p); };
        set(B::Root, "Root_J");
        set(B::Pelvis, "Root_J/Pelvis_J");
        set(B::Spine1, "Root_J/Spline_01_J");
        set(B::Spine2, "Root_J/Spline_01_J/Spline_02_J");
        set(B::Chest, chest);
        set(B::Neck, chest + "/Neck_J");
        set(B::LeftClavicle, chest + "/L_Clavicle_J");
        set(B::LeftArm, chest + "/L_Clavicle_J/L_Arm_J");
        set(B::LeftForearm, chest + "/L_Clavicle_J/L_Arm_J/L_Elbow_J");
        set(B::LeftHand, chest + "/L_Clavicle_J/L_Arm_J/L_Elbow_J/L_Hand_J");
        set(B::RightClavicle, chest + "/R_Clavicle_J");
        set(B::RightArm, chest + "/R_Clavicle_J/R_Arm_J");
        set(B::RightForearm, chest + "/R_Clavicle_J/R_Arm_J/R_Elbow_J");
        set(B::RightHand, chest + "/R_Clavicle_J/R_Arm_J/R_Elbow_J/R_Hand_J");
        set(B::LeftThigh, "Root_J/Pelvis_J/L_Hip_J");
        set(B::LeftShin, "Root_J/Pelvis_J/L_Hip_J/L_Knee_J");
        set(B::LeftFoot, "Root_J/Pelvis_J/L_Hip_J/L_Knee_J/L_Ankle_J");
        set(B::RightThigh, "Root_J/Pelvis_J/R_Hip_J");
        set(B::RightShin, "Root_J/Pelvis_J/R_Hip_J/R_Knee_J");
        set(B::RightFoot, "Root_J/Pelvis_J/R_Hip_J/R_Knee_J/R_Ankle_J");
        return r;
    }();
    return s;
}

// Spine2 stays empty here, so the chest hangs directly from Spine1. The spine itself hangs from
// the hips, whereas the player's hangs from the root beside the pelvis.
const RiderScheme& opponentRiderScheme() {
    static const RiderScheme s = [] {
        RiderScheme r;
        const std::string chest = "root/Hips/Spine/Chest";
        const auto set = [&](B b, std::string p) { r.paths[static_cast<std::size_t>(b)] = std::move(p); };
        set(B::Root, "root");
        set(B::Pelvis, "root/Hips");
        set(B::Spine1, "root/Hips/Spine");
        set(B::Chest, chest);
        set(B::Neck, chest + "/Neck");
        set(B::Head, chest + "/Neck/Head");
        set(B::LeftClavicle, chest + "/lShoulder");
        set(B::LeftArm, chest + "/lShoulder/lArm");
        set(B::LeftForearm, chest + "/lShoulder/lArm/lForearm");
        set(B::LeftHand, chest + "/lShoulder/lArm/lForearm/lHand");
        set(B::RightClavicle, chest + "/rShoulder");
        set(B::RightArm, chest + "/rShoulder/rArm");
        set(B::RightForearm, chest + "/rShoulder/rArm/rForearm");
        set(B::RightHand, chest + "/rShoulder/rArm/rForearm/rHand");
        set(B::LeftThigh, "root/Hips/lUpperLeg");
        set(B::LeftShin, "root/Hips/lUpperLeg/lLeg");
        set(B::LeftFoot, "root/Hips/lUpperLeg/lLeg/lFoot");
        set(B::RightThigh, "root/Hips/rUpperLeg");
        set(B::RightShin, "root/Hips/rUpperLeg/rLeg");
        set(B::RightFoot, "root/Hips/rUpperLeg/rLeg/rFoot");
        return r;
    }();
    return s;
}

RiderBone riderParent(const RiderScheme& s, RiderBone b) {
    const std::string& p = s.path(b);
    const auto cut = p.rfind('/');
    // No slash means a top-level bone or a role the scheme lacks, whose path is empty. Both answer
    // Root, so code that walks upwards must stop at Root itself.
    if (cut == std::string::npos) return B::Root;
    const std::string up = p.substr(0, cut);
    // Matches the text before the last slash against the whole table: the opponents'
    // "root/Hips/Spine/Chest" gives "root/Hips/Spine", which is Spine1. A path whose direct parent
    // isn't listed falls through to Root, so a new bone needs its parent in the table too.
    for (int i = 0; i < kRiderBones; ++i)
        if (s.paths[static_cast<std::size_t>(i)] == up) return static_cast<RiderBone>(i);
    return B::Root;
}

}  // namespace scenes
