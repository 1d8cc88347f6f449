/*
 * Computes the rider's animation clips and sets them up in an Animator as five layers. For the
 * legs, pedalAt gives a pedal's position at a crank angle, legTo solves the thigh and shin
 * rotations that reach it, and pedalClip keys them through one crank turn. Clips address bones by
 * the scheme's paths, so clipsFor keeps one set for each scheme and its riders share it.
 * buildRiderController needs a bound skeleton, since the layer masks are made from its bone
 * indices.
 */
#include "scenes/prefabs/RiderClips.h"

#include "engine/animation/Animator.h"
#include "engine/animation/TwoBoneIK.h"
#include "engine/core/Mathf.h"
#include "scenes/prefabs/RiderSkeleton.h"

#include <cmath>
#include <map>

namespace scenes {

namespace {
using B = RiderBone;
using engine::AnimationClip;
using Clip = std::shared_ptr<AnimationClip>;

// A turn is cut into steps of 22.5 degrees. pedalClip writes 17 keys, the last at 360 degrees
// repeating the pose of the first, so the loop closes without a jump.
constexpr int kPedalKeys = 16;
// The crank's centre and arm as the rider sees them from the saddle.
constexpr glm::vec3 kCrankCentre{0.f, -0.65f, 0.28f};
constexpr float kCrankArm = 0.17f;

// Where a pedal is at crank angle `degrees` (the crank turns about x, the left pedal starting ahead).
glm::vec3 pedalAt(bool left, float degrees) {
    // The arms point opposite ways, which keeps the pedals half a turn apart. At 0 degrees the
    // left pedal is at z 0.28 + 0.17 = 0.45 and the right one at 0.11; the sideways 0.12 lies
    // along the turning axis and never changes.
    const glm::vec3 arm = left ? glm::vec3(-0.12f, 0.f, kCrankArm) : glm::vec3(0.12f, 0.f, -kCrankArm);
    return kCrankCentre + engine::mathf::fromEuler({degrees, 0.f, 0.f}) * arm;
}

// Thigh and shin rotations (their local ones: the parents stand at rest) that put the foot at
// `target`, the knee bending forward.
std::pair<glm::quat, glm::quat> legTo(bool left, const glm::vec3& target) {
    const glm::vec3 hip = riderRestPosition(left ? B::LeftThigh : B::RightThigh);
    const glm::vec3 knee0 = riderRestPosition(left ? B::LeftShin : B::RightShin);
    const glm::vec3 foot0 = riderRestPosition(left ? B::LeftFoot : B::RightFoot);
    const float l1 = glm::length(knee0 - hip), l2 = glm::length(foot0 - knee0);
    // The distance is held just inside what the two bones can span, so that the triangle below
    // exists. A target out of reach gives an almost straight leg pointing at it. The target must
    // not coincide with the hip, or there is no direction to normalize.
    const float d = std::clamp(glm::length(target - hip), std::fabs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);
    const glm::vec3 along = glm::normalize(target - hip);
    // Here a is how far along the hip-to-foot line the knee lies, and h how far it stands off that
    // line. With both bones 0.4 long and d 0.6, a is 0.3 and h about 0.26.
    const float a = (l1 * l1 - l2 * l2 + d * d) / (2 * d);
    const float h = std::sqrt(std::max(l1 * l1 - a * a, 0.f));
    glm::vec3 pole{0.f, 0.3f, 1.f};
    // Only the part of the pole square to the leg's line is kept; otherwise adding h along it
    // would change the thigh's length.
    pole = glm::normalize(pole - along * glm::dot(pole, along));
    const glm::vec3 knee = hip + along * a + pole * h;
    const glm::vec3 foot = hip + along * d;
    const glm::quat thigh = engine::rotationBetween(knee0 - hip, knee - hip);
    const glm::quat shinWorld = engine::rotationBetween(foot0 - knee0, foot - knee);
    // The shin hangs from the thigh and inherits its turn, so that turn is taken out again to
    // leave the local rotation.
    return {thigh, glm::inverse(thigh) * shinWorld};
}

// Writes keys in a chain and silently skips bones for which the scheme has no path, so one clip
// recipe serves each naming scheme. It holds references: the scheme and the clip must outlive it.
struct Keyer {
    const RiderScheme& s;
    AnimationClip& clip;
    Keyer& rot(B b, float t, const glm::vec3& euler) {
        if (!s.path(b).empty()) clip.rotate(s.path(b), t, euler);
        return *this;
    }
    Keyer& rot(B b, float t, const glm::quat& q) {
        if (!s.path(b).empty()) clip.rotate(s.path(b), t, q);
        return *this;
    }
    // The key is the rest position in rider space plus delta. That suits Root, the bone moved
    // here, whose local position buildBones also sets straight from its rest position.
    Keyer& pos(B b, float t, const glm::vec3& delta) {
        if (!s.path(b).empty()) clip.move(s.path(b), t, riderRestPosition(b) + delta);
        return *this;
    }
};

// Both legs round the pedals through one crank turn (backwards when `reverse`), and the upper
// body as the blend tree's point needs it: `chestPitch` degrees forward, the hips rocking by `rock`.
Clip pedalClip(const RiderScheme& s, const char* name, bool reverse, float chestPitch, float rock) {
    auto clip = std::make_shared<AnimationClip>(name, 1.f, true);
    Keyer k{s, *clip};
    for (int i = 0; i <= kPedalKeys; ++i) {
        const float t = static_cast<float>(i) / kPedalKeys;
        const float angle = 360.f * (reverse ? 1.f - t : t);
        const auto [lt, ls] = legTo(true, pedalAt(true, angle));
        const auto [rt, rs] = legTo(false, pedalAt(false, angle));
        k.rot(B::LeftThigh, t, lt).rot(B::LeftShin, t, ls).rot(B::RightThigh, t, rt).rot(B::RightShin, t, rs);
        // The sway is zero at both ends of the turn, so it loops smoothly. With a rock of 5 the
        // pelvis rolls 5 degrees at a quarter turn and -5 at three quarters, the chest turning 3
        // and -3.
        const float stroke = std::sin(glm::radians(angle));
        k.rot(B::Pelvis, t, glm::vec3(0.f, 0.f, rock * stroke));
        k.rot(B::Chest, t, glm::vec3(chestPitch, rock * 0.6f * stroke, 0.f));
    }
    return clip;
}

// A held pose with a single key. The head rolls back 6 of the spine's 9 degrees, which keeps it
// more upright than the body.
Clip leanClip(const RiderScheme& s, const char* name, float side) {
    auto clip = std::make_shared<AnimationClip>(name, 1.f, true);
    Keyer{s, *clip}
        .rot(B::Spine1, 0.f, glm::vec3(0.f, 0.f, -9.f * side))
        .rot(s.headBone(), 0.f, glm::vec3(0.f, 0.f, 6.f * side));
    return clip;
}

// Solves the right leg alone for a fixed point beside the bicycle, 0.11 m below the lowest point a
// pedal reaches (-0.82).
Clip footDownClip(const RiderScheme& s) {
    auto clip = std::make_shared<AnimationClip>("footDown", 1.f, true);
    const auto [thigh, shin] = legTo(false, {0.36f, -0.93f, 0.16f});
    Keyer{s, *clip}.rot(B::RightThigh, 0.f, thigh).rot(B::RightShin, 0.f, shin);
    return clip;
}

// A crouch, 8 cm down with the chest bowed, then a rise to 6 cm above rest. The first and last
// keys are the rest pose, so the clip starts and ends without a jump.
Clip bunnyHopClip(const RiderScheme& s) {
    auto clip = std::make_shared<AnimationClip>("bunnyHop", 0.6f, false);
    Keyer{s, *clip}
        .pos(B::Root, 0.f, {0, 0, 0})
        .pos(B::Root, 0.15f, {0, -0.08f, 0})
        .pos(B::Root, 0.35f, {0, 0.06f, 0})
        .pos(B::Root, 0.6f, {0, 0, 0})
        .rot(B::Chest, 0.f, glm::vec3(0.f))
        .rot(B::Chest, 0.15f, glm::vec3(12.f, 0.f, 0.f))
        .rot(B::Chest, 0.6f, glm::vec3(0.f));
    return clip;
}

Clip manualClip(const RiderScheme& s) {
    auto clip = std::make_shared<AnimationClip>("manual", 1.f, false);
    Keyer{s, *clip}
        .rot(B::Spine1, 0.f, glm::vec3(0.f))
        .rot(B::Spine1, 0.25f, glm::vec3(-14.f, 0.f, 0.f))
        .rot(B::Spine1, 0.75f, glm::vec3(-14.f, 0.f, 0.f))
        .rot(B::Spine1, 1.f, glm::vec3(0.f));
    return clip;
}

// The spine holds the turn from 30% to 70% of the length, 0.51 s to 1.19 s for a 1.7 s clip. No
// other bone is keyed, so the clip does not spin the rider as a whole.
Clip tuckClip(const RiderScheme& s, const char* name, float length, const glm::vec3& turn) {
    auto clip = std::make_shared<AnimationClip>(name, length, false);
    Keyer{s, *clip}
        .rot(B::Spine1, 0.f, glm::vec3(0.f))
        .rot(B::Spine1, length * 0.3f, turn)
        .rot(B::Spine1, length * 0.7f, turn)
        .rot(B::Spine1, length, glm::vec3(0.f));
    return clip;
}

// One flag for each bone of the skeleton, in its index order; bones the skeleton lacks are left
// out.
std::vector<bool> maskOf(const engine::Skeleton& skeleton, const RiderScheme& s, std::initializer_list<B> bones) {
    std::vector<bool> mask(static_cast<std::size_t>(skeleton.boneCount()), false);
    for (B b : bones)
        if (const int i = skeleton.indexOf(s.path(b)); i >= 0) mask[static_cast<std::size_t>(i)] = true;
    return mask;
}

// One set of clips a scheme, shared by every rider that uses it.
struct Clips {
    std::shared_ptr<engine::BlendTree1D> pedal, lean;
    Clip reverse, footDown, bunnyHop, manual, backflip, rightflip;
};

// The key is the scheme's address, so a scheme must stay alive and in place for as long as the
// cache. The returned reference stays valid when other schemes are added, since a map does not
// move its entries.
const Clips& clipsFor(const RiderScheme& s) {
    static std::map<const RiderScheme*, Clips> cache;
    auto it = cache.find(&s);
    if (it != cache.end()) return it->second;
    Clips c;
    // The three clips share the same leg keys, so blending between them changes only the pelvis
    // and chest and the feet stay in step.
    c.pedal = std::make_shared<engine::BlendTree1D>("moveAlong");
    c.pedal->add(-1.f, pedalClip(s, "coast", false, -6.f, 0.f))
        .add(0.f, pedalClip(s, "pedal", false, 0.f, 2.f))
        .add(1.f, pedalClip(s, "sprint", false, 10.f, 5.f));
    c.lean = std::make_shared<engine::BlendTree1D>("lean");
    c.lean->add(-1.f, leanClip(s, "leanLeft", -1.f))
        .add(0.f, leanClip(s, "upright", 0.f))
        .add(1.f, leanClip(s, "leanRight", 1.f));
    c.reverse = pedalClip(s, "pedalReverse", true, 0.f, 2.f);
    c.footDown = footDownClip(s);
    c.bunnyHop = bunnyHopClip(s);
    c.manual = manualClip(s);
    c.backflip = tuckClip(s, "backflip360", 1.7f, {30.f, 0.f, 0.f});
    c.rightflip = tuckClip(s, "rightflip180", 1.2f, {0.f, 25.f, 0.f});
    return cache.emplace(&s, std::move(c)).first->second;
}

void addStunt(engine::AnimatorLayer& layer, const char* trigger, const Clip& clip) {
    engine::AnimatorState& st = layer.add(trigger);
    st.clip = clip;
    st.trigger = trigger;
    st.returnWhenDone = true;
}
}  // namespace

// Layer masks take their size and indices from animator.skeleton, so bind it first. The parameter
// names must match those used by the blend trees, the stunt states and timeParameter.
void buildRiderController(engine::Animator& animator, const RiderScheme& s) {
    const Clips& c = clipsFor(s);
    for (const char* f : {"lean", "moveAlong", "reverseSpeed", "pedalPhase"}) animator.addFloat(f);
    for (const char* t : {"bunnyHop", "manual", "backflip360", "rightflip180"}) animator.addTrigger(t);
    const engine::Skeleton& sk = animator.skeleton;
    auto& layers = animator.layers;
    layers.resize(5);
    layers[0].name = "Pedal";
    auto& ride = layers[0].add("Ride");
    ride.tree = c.pedal;
    ride.timeParameter = "pedalPhase";
    layers[1].name = "Lean";
    layers[1].mask = maskOf(sk, s, {B::Spine1, B::Neck, B::Head});
    layers[1].add("Lean").tree = c.lean;
    layers[2].name = "Reverse";
    layers[2].weight = 0.f;
    layers[2].mask = maskOf(sk, s, {B::Pelvis, B::LeftThigh, B::LeftShin, B::RightThigh, B::RightShin});
    layers[2].add("PedalReverse").clip = c.reverse;
    layers[3].name = "LowSpeed";
    layers[3].weight = 0.f;
    layers[3].mask = maskOf(sk, s, {B::RightThigh, B::RightShin});
    layers[3].add("FootDown").clip = c.footDown;
    layers[4].name = "Stunts";
    // The empty state is added ahead of the stunts so that the layer has something to rest in
    // between them.
    layers[4].add("None");
    addStunt(layers[4], "bunnyHop", c.bunnyHop);
    addStunt(layers[4], "manual", c.manual);
    addStunt(layers[4], "backflip360", c.backflip);
    addStunt(layers[4], "rightflip180", c.rightflip);
    // Runs last, once the parameters, layers and states are complete.
    animator.build();
}

}  // namespace scenes
