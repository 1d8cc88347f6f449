#pragma once
// A flip-book on its object's mesh: from start, the textures of `mat` take turns as the
// material's texture, each for frameSeconds and one frame more, round and round for as long
// as the object lives (the shimmer under a track item). Put away and woken again (a reused
// item), it starts over from the first texture.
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
    void onEnable() override;

    /// The page showing now (an index into mat; -1 before the first).
    int page() const { return page_; }
    /// Shows the next texture (the first after the last).
    void turnPage();
    /// Gives its mesh the material of its own that the pages are shown on, if it has none yet
    /// (otherwise made at the first page).
    void ownMaterial();

    /// Adds to `held`, unstarted, `count` flip-book routines: room for that many books turning
    /// at once (see Power_Player::holdEffectFrames).
    static void holdFlipFrames(std::vector<engine::Routine>& held, int count);

private:
    void startTurning();

    int page_ = -1;
};

}  // namespace bike
