#pragma once
// Draws a mesh at its object's transform, sub-mesh i with material slot i. Renderers with
// the same mesh and material are drawn together in one instanced batch.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr)
        : mesh(std::move(mesh)) {
        if (material) setSharedMaterial(std::move(material));
    }
    Kind visualKind() const override { return Kind::Mesh; }

    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
