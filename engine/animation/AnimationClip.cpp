/*
 * Stores keyframes per bone path and blends their value at a given time into a pose. rotate() and
 * move() create tracks on demand and keep their keys sorted, which bracket() relies on. bind()
 * must run before sample(), because sample() finds bones by index and skips tracks still at -1.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonPose.h"
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The pair of keys around `t` and the fraction between them.
template <typename Key>
std::pair<std::size_t, float> bracket(const std::vector<Key>& keys, float t) {
    // Callers check for an empty list first, as front() needs a key. Times up to the first key
    // hold that key.
    if (keys.size() == 1 || t <= keys.front().time) return {0, 0.f};
    if (t >= keys.back().time) return {keys.size() - 1, 0.f};
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    // With keys at 0, 0.5 and 1 s, t = 0.75 gives i = 1 and a fraction of 0.25 / 0.5 = 0.5.
    const float span = keys[i + 1].time - keys[i].time;
    return {i, span > 0.f ? (t - keys[i].time) / span : 0.f};
}
}  // namespace

// The reference holds only until another track is added, since that may move the vector's
// elements.
AnimationClip::Track& AnimationClip::track(const std::string& path) {
    for (Track& t : tracks_)
        if (t.path == path) return t;
    tracks_.push_back({path, {}, {}, -1});
    return tracks_.back();
}

AnimationClip& AnimationClip::rotate(const std::string& path, float time, const glm::vec3& eulerDegrees) {
    return rotate(path, time, mathf::fromEuler(eulerDegrees));
}

AnimationClip& AnimationClip::rotate(const std::string& path, float time, const glm::quat& rotation) {
    auto& keys = track(path).rotations;
    keys.push_back({time, glm::normalize(rotation)});
    // A stable sort keeps keys of equal time in the order they were added, so two of them make a
    // jump from the first to the second.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return *this;
}

AnimationClip& AnimationClip::move(const std::string& path, float time, const glm::vec3& position) {
    auto& keys = track(path).positions;
    keys.push_back({time, position});
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return *this;
}

void AnimationClip::bind(const Skeleton& skeleton) {
    for (Track& t : tracks_) t.bone = skeleton.indexOf(t.path);
}

void AnimationClip::sample(float time, float weight, const std::vector<bool>& mask, SkeletonPose& pose) const {
    if (weight <= 0.f) return;
    weight = std::min(weight, 1.f);
    const float t = loop_ ? mathf::repeat(time, length_) : std::clamp(time, 0.f, length_);
    for (const Track& track : tracks_) {
        const auto b = static_cast<std::size_t>(track.bone);
        // Only an empty mask lets everything through; a bone past the end of a shorter mask is
        // blocked.
        if (track.bone < 0 || b >= pose.size() || (!mask.empty() && (b >= mask.size() || !mask[b]))) continue;
        if (!track.rotations.empty()) {
            const auto [i, f] = bracket(track.rotations, t);
            // On the last key there is no next one, so j stays at i and the key blends with
            // itself.
            const auto j = std::min(i + 1, track.rotations.size() - 1);
            const glm::quat q = mathf::slerp(track.rotations[i].rotation, track.rotations[j].rotation, f);
            // At full weight the pose beneath is replaced outright, with no blend needed.
            pose.rotations[b] = weight >= 1.f ? q : mathf::slerp(pose.rotations[b], q, weight);
        }
        if (!track.positions.empty()) {
            const auto [i, f] = bracket(track.positions, t);
            const auto j = std::min(i + 1, track.positions.size() - 1);
            const glm::vec3 p = glm::mix(track.positions[i].position, track.positions[j].position, f);
            pose.positions[b] = glm::mix(pose.positions[b], p, weight);
        }
    }
}

}  // namespace engine
