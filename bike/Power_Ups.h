#pragma once
// The track's pick-ups: removed and dealt anew each time the player completes a lap.
#include "engine/Behaviour.h"

namespace bike {

class Power_Ups : public engine::Behaviour {
public:
    static engine::Ref<Power_Ups> instance;

    void awake() override { instance = this; }

    /// Removes the track's pick-ups and deals a new random set.
    virtual void init_power() {}

    static void redeal() {
        if (instance) instance->init_power();
    }
};

} // namespace bike
