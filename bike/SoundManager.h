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
    virtual void three_sound() {}
    virtual void two_sound() {}
    virtual void one_sound() {}
    virtual void now_sound() {}

    /// The scene's crowd cheer, when the scene has a sound manager.
    static void crowdCheer() {
        if (instance) instance->crowd_sound();
    }
    /// The countdown call of step 0..3: "three", "two", "one", "now".
    static void countdown(int step) {
        if (!instance) return;
        switch (step) {
        case 0: instance->three_sound(); break;
        case 1: instance->two_sound(); break;
        case 2: instance->one_sound(); break;
        case 3: instance->now_sound(); break;
        default: break;
        }
    }
};

} // namespace bike
