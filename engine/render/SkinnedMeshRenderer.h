#pragma once
// A mesh bent by bones: every vertex follows one bone (its bone index), skinned on the GPU.
// Bones are other objects' transforms; the bind poses say where each bone was when the
// mesh was modelled (world-to-bone at rest). The mesh's vertices are in world space at rest.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
public:
    /// The vertex shader holds this many bone matrices.
    static constexpr int kMaxBones = 32;

    Kind visualKind() const override { return Kind::SkinnedMesh; }

    std::shared_ptr<Mesh> mesh;

    /// Sets the bones and takes their current world poses as the rest pose. More than
    /// kMaxBones are refused (false, one log line).
    bool setBones(std::vector<Ref<Transform>> bones);
    /// Sets the bones with explicit bind poses (one per bone).
    bool setBones(std::vector<Ref<Transform>> bones, std::vector<glm::mat4> bindPoses);
    const std::vector<Ref<Transform>>& bones() const { return bones_; }
    const std::vector<glm::mat4>& bindPoses() const { return bindPoses_; }

    /// Bone i's skinning matrix now: bone world matrix times its bind pose (identity for a
    /// bone that is gone, so the part stays where it was modelled).
    glm::mat4 skinMatrix(int i) const;

private:
    std::vector<Ref<Transform>> bones_;
    std::vector<glm::mat4> bindPoses_;
};

}  // namespace engine
