#pragma once
// The race's sound effects. The crowd cheers when a lap closes; the countdown calls sound
// during the start.
#include "engine/Behaviour.h"

namespace bike {

class SoundManager : public engine::Behaviour {
public:
    static engine::Ref<SoundManager> instance;

    void awake() override { instance = this; }

    /// One crowd cheer (if sound is on).
    virtual void crowd_sound() {}
    void three_sound() {}
    void two_sound() {}
    void one_sound() {}
    void now_sound() {}

    /// The scene's crowd cheer, when the scene has a sound manager.
    static void crowdCheer() {
        if (instance) instance->crowd_sound();
    }
};

} // namespace bike
