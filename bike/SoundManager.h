#pragma once
// The race's sound effects. The crowd cheers when a lap closes; the countdown calls sound
// during the start; the player's bicycle knocks into riders, walls, barriers and cones; the
// nitro hums on a loop while it is held.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <string_view>

namespace bike {

class SoundManager : public engine::Behaviour {
public:
    static engine::Ref<SoundManager> instance;

    /// Publishes itself and listens to the race: the crowd cheers the player's laps, and the
    /// countdown's steps are called out.
    void awake() override;
    void onDestroy() override;

    /// One crowd cheer (if sound is on).
    virtual void crowd_sound() {}
    virtual void three_sound() {}
    virtual void two_sound() {}
    virtual void one_sound() {}
    virtual void now_sound() {}
    /// Impacts of the player's bicycle, by what it touched.
    virtual void enemy_cycle_sound() {}
    virtual void track_sound() {}
    virtual void barrier_sound() {}
    virtual void cone_sound() {}
    /// The loop source plays `clip` over and over (if sound is on) until loop_stop.
    virtual void loop_start(const engine::AudioClip& clip) { (void)clip; }
    virtual void loop_stop() {}

    engine::AudioClip boost;  // the nitro's loop

    /// The scene's crowd cheer, when the scene has a sound manager.
    static void crowdCheer() {
        if (instance) instance->crowd_sound();
    }

private:
    /// The countdown call of step 0..3: "three", "two", "one", "now".
    void countdownCall(int step);
    void impactSound(std::string_view tag);

    engine::Subscription wholeLap_, lap_, countdown_, impact_, nitro_;
};

}  // namespace bike
