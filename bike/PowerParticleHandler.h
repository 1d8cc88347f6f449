#pragma once
// A flip-book on its object's mesh: from start, the textures of `mat` take turns as the
// material's texture, each for frameSeconds and one frame more, round and round for as long
// as the object lives (the shimmer under a track item).
#include "engine/core/Behaviour.h"

#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace bike {

class PowerParticleHandler : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Texture>> mat;
    static constexpr float frameSeconds = 0.07f;

    void start() override;

    /// The page showing now (an index into mat; -1 before the first).
    int page() const { return page_; }
    /// Shows the next texture (the first after the last).
    void turnPage();

private:
    int page_ = -1;
};

}  // namespace bike
