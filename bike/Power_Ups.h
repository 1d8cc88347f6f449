#pragma once
// The track's pick-ups: removed and dealt anew each time the player completes a lap.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace bike {

class Power_Ups : public engine::Behaviour {
public:
    static engine::Ref<Power_Ups> instance;

    /// Publishes itself; deals the items anew on each of the player's laps.
    void awake() override;
    void onDestroy() override { lap_.reset(); }

    /// Removes the track's pick-ups and deals a new random set.
    virtual void init_power() {}

    static void redeal() {
        if (instance) instance->init_power();
    }

private:
    engine::Subscription lap_;
};

}  // namespace bike
