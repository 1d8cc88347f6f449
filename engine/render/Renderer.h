#pragma once
// What mesh renderers share: one material a sub-mesh ("slot"), the layer mask test, and the
// difference between shared materials and this renderer's own copies.
#include "engine/render/Material.h"
#include "engine/render/Visual.h"

#include <memory>
#include <vector>

namespace engine {

class Renderer : public Visual {
public:
    Renderer() = default;
    /// A copy shares the materials it was copied with; its own copies are made on demand.
    Renderer(const Renderer& o) : Visual(o), shared_(o.shared_) {}

    /// The materials as assigned, possibly shared with other renderers (one batch each).
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return shared_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    /// Slot 0.
    std::shared_ptr<Material> sharedMaterial() const { return shared_.empty() ? nullptr : shared_[0]; }
    void setSharedMaterial(std::shared_ptr<Material> m);

    /// This renderer's own materials: the first call replaces every slot by a private copy,
    /// so changing them changes only this renderer.
    const std::vector<std::shared_ptr<Material>>& materials();
    /// Slot 0 of materials(); null when there is none.
    Material* material();

    /// Slot `i`, or the last slot when there are fewer materials than sub-meshes.
    const Material* materialForSlot(int i) const;

private:
    std::vector<std::shared_ptr<Material>> shared_;
    bool ownsCopies_ = false;
};

}  // namespace engine
