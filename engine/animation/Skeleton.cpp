/*
 * Binding turns each path into a transform and records its local pose; apply later writes a pose
 * back by the same indices. Paths, bones and rest pose grow in step, so one index means the same
 * bone in each.
 */
#include "engine/animation/Skeleton.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void Skeleton::bind(Transform& root, const std::vector<std::string>& paths) {
    root_ = root;
    paths_ = paths;
    bones_.clear();
    rest_ = {};
    for (const std::string& p : paths) {
        Transform* t = root.find(p);
        if (!t) logf("skeleton: no bone \"{}\"", p);
        // An unfound path still takes a slot, so later indices don't shift.
        bones_.emplace_back(t);
        rest_.rotations.push_back(t ? t->localRotation() : glm::quat(1, 0, 0, 0));
        rest_.positions.push_back(t ? t->localPosition() : glm::vec3(0));
    }
}

int Skeleton::indexOf(const std::string& path) const {
    for (std::size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i] == path) return static_cast<int>(i);
    return -1;
}

Transform* Skeleton::bone(int i) const {
    if (i < 0 || i >= boneCount()) return nullptr;
    return bones_[static_cast<std::size_t>(i)].get();
}

void Skeleton::apply(const SkeletonPose& pose) const {
    // A shorter pose moves just the leading bones.
    const std::size_t n = std::min(pose.size(), bones_.size());
    for (std::size_t i = 0; i < n; ++i) {
        Transform* t = bones_[i].get();
        if (!t) continue;
        t->setLocalRotation(pose.rotations[i]);
        t->setLocalPosition(pose.positions[i]);
    }
}

}  // namespace engine
