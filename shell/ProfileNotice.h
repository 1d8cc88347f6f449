#pragma once
// Tells the player, in a small strip at the bottom of the screen, whenever the profile is not
// being kept as it should be: the session runs in memory (the file is in use by another game,
// or cannot be used right now), a damaged profile was replaced by a fresh one, or the last
// saves failed. It watches the profile store every frame (one comparison) and rewrites its text
// only when the store's health changes; a reset is shown for a while, the others until they end.
#include "engine/core/Behaviour.h"
#include "engine/storage/Prefs.h"

namespace engine::ui {
class Text;
}

namespace shell {

class ProfileNotice : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> strip;  // shown while there is something to say
    engine::Ref<engine::ui::Text> message;
    /// Seconds a reset profile is announced for (real time).
    static constexpr float resetShownSeconds = 8;

    void start() override;
    void update() override;

    /// What the strip says for `health`; empty when all is well.
    static const char* textFor(engine::Prefs::Health health);

private:
    void show(engine::Prefs::Health health);

    engine::Prefs::Health shown_ = engine::Prefs::Health::Saving;
    float resetLeft_ = 0;
};

}  // namespace shell
