/*
 * Pairs each bone with the bind pose at the same index and multiplies the two into the matrix that
 * carries a vertex from rest to its bone's present place.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"

namespace engine {

bool SkinnedMeshRenderer::setBones(std::vector<Ref<Transform>> bones) {
    std::vector<glm::mat4> poses;
    poses.reserve(bones.size());
    // A missing bone still gets an entry, which keeps the indices aligned.
    for (const auto& b : bones) poses.push_back(b ? b->worldToLocalMatrix() : glm::mat4(1.f));
    return setBones(std::move(bones), std::move(poses));
}

bool SkinnedMeshRenderer::setBones(std::vector<Ref<Transform>> bones, std::vector<glm::mat4> bindPoses) {
    // A refusal leaves the former bones and poses in use.
    if (bones.size() > static_cast<std::size_t>(kMaxBones) || bindPoses.size() != bones.size()) {
        logf("skinned mesh: {} bones with {} bind poses refused (at most {})", bones.size(), bindPoses.size(),
             kMaxBones);
        return false;
    }
    bones_ = std::move(bones);
    bindPoses_ = std::move(bindPoses);
    return true;
}

glm::mat4 SkinnedMeshRenderer::skinMatrix(int i) const {
    const auto u = static_cast<std::size_t>(i);
    if (i < 0 || u >= bones_.size() || !bones_[u]) return glm::mat4(1.f);
    // Applied right to left: with a bone at x = 2 at rest and x = 5 now, a vertex at 2 goes to 0
    // in bone space, then to 5.
    return bones_[u]->localToWorldMatrix() * bindPoses_[u];
}

}  // namespace engine
