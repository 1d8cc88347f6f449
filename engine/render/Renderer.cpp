/*
 * Holds the material slots and swaps them for private clones when materials() is first called.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    shared_ = std::move(m);
    // The new materials may be shared, so the next materials() call has to clone again.
    ownsCopies_ = false;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (shared_.empty()) shared_.push_back(std::move(m));
    else shared_[0] = std::move(m);
    ownsCopies_ = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (!ownsCopies_) {
        for (auto& m : shared_)
            if (m) m = m->clone();
        ownsCopies_ = true;
    }
    return shared_;
}

Material* Renderer::material() {
    const auto& m = materials();
    return m.empty() ? nullptr : m[0].get();
}

// Clamped at both ends: with 2 materials, 5 gives slot 1 and -1 gives slot 0.
const Material* Renderer::materialForSlot(int i) const {
    if (shared_.empty()) return nullptr;
    const auto slot = std::min(static_cast<std::size_t>(i < 0 ? 0 : i), shared_.size() - 1);
    return shared_[slot].get();
}

}  // namespace engine
