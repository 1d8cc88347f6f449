#pragma once
// The bones of one animated figure: transforms found by their paths under a root, with the
// rest pose they had when bound. Clips and the inverse kinematics address bones by index.
#include "engine/animation/SkeletonPose.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

class Transform;

class Skeleton {
public:
    /// Binds the bones at `paths` under `root`. A path that is not found stays unbound
    /// (its index reads null) and is said once in the log.
    void bind(Transform& root, const std::vector<std::string>& paths);

    int boneCount() const { return static_cast<int>(bones_.size()); }
    /// The bone's index, or -1.
    int indexOf(const std::string& path) const;
    Transform* bone(int i) const;
    const std::string& path(int i) const { return paths_[static_cast<std::size_t>(i)]; }
    Transform* root() const { return root_.get(); }
    const SkeletonPose& restPose() const { return rest_; }

    /// Writes a pose into the bones' local transforms.
    void apply(const SkeletonPose& pose) const;

private:
    Ref<Transform> root_;
    std::vector<std::string> paths_;
    std::vector<Ref<Transform>> bones_;
    SkeletonPose rest_;
};

}  // namespace engine
