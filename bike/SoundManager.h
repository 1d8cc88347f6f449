#pragma once
// The scene's sound effects, one per scene (menu and tracks), reached through `instance`.
// One-shots (countdown calls, crowd, impacts, pick-ups, cash) play on the sound source of
// this object, and only while `is_sound` (the stored "sound" is 0); the nitro hums on a
// second, looping source. The race reaches it through its events: the countdown's steps are
// called out, the crowd cheers the player's laps, the bicycle's knocks sound by what was hit,
// and the nitro loop runs while the nitro is held.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace engine {
class AudioSource;
}

namespace bike {

class SoundManager : public engine::Behaviour {
public:
    static engine::Ref<SoundManager> instance;

    // Scene-set clips.
    engine::AudioClip oneShotClip;
    engine::AudioClip mission_win, mission_failed, service_done;
    engine::AudioClip three, two, one, now;
    engine::AudioClip crowd, power_pick, cash_cut;
    engine::AudioClip track, cone, barrier, enemy_cycle;
    engine::AudioClip boost, sprint, Power_Add_Animation, Power_Add;

    /// The looping source (nitro); made on this object when the scene sets none.
    engine::Ref<engine::AudioSource> Loop_Audio;
    /// Where the bicycle's knocks come from (a source on the player's bicycle); the one-shot
    /// source when none is set.
    engine::Ref<engine::AudioSource> impactSource;
    /// Sound is on: the stored "sound" was 0 at the last Check_sound.
    bool is_sound = false;

    /// Publishes itself, takes its sources (the one-shot source does not play by itself),
    /// reads the setting and listens to the race.
    void awake() override;
    void update() override;
    void onDestroy() override;

    /// is_sound ← (stored "sound" is 0).
    void Check_sound();

    virtual void three_sound() { playOnce(three); }
    virtual void two_sound() { playOnce(two); }
    virtual void one_sound() { playOnce(one); }
    virtual void now_sound() { playOnce(now); }
    virtual void crowd_sound() { playOnce(crowd); }
    /// Knocks of the player's bicycle, by what it touched.
    virtual void enemy_cycle_sound() { playImpact(enemy_cycle); }
    virtual void track_sound() { playImpact(track); }
    virtual void barrier_sound() { playImpact(barrier); }
    virtual void cone_sound() { playImpact(cone); }
    void power_pick_sound() { playOnce(power_pick); }
    void sprint_sound() { playOnce(sprint); }
    void Power_Add_Animation_sound() { playOnce(Power_Add_Animation); }
    void Power_Add_sound() { playOnce(Power_Add); }
    void cash_cut_sound() { playOnce(cash_cut); }
    void mission_win_sound() { playOnce(mission_win); }
    void mission_failed_sound() { playOnce(mission_failed); }
    void service_sound() { playOnce(service_done); }
    void boost_sound() { playOnce(boost); }

    /// The loop source plays `clip` over and over (if sound is on) until loop_stop.
    virtual void loop_start(const engine::AudioClip& clip);
    /// The same, stopping by itself after `duration` s of game time.
    void loop_start(const engine::AudioClip& clip, float duration);
    /// Stops the loop, whatever the setting.
    virtual void loop_stop();
    /// Plays `tempClip` once on the one-shot source, whatever the setting (its clip becomes
    /// oneShotClip).
    void PlaySound(const engine::AudioClip& tempClip);

    /// The scene's crowd cheer, when the scene has a sound manager.
    static void crowdCheer() {
        if (instance) instance->crowd_sound();
    }

private:
    void playOnce(const engine::AudioClip& clip);
    void playImpact(const engine::AudioClip& clip);
    /// The countdown call of step 0..3: "three", "two", "one", "now".
    void countdownCall(int step);
    void impactSound(std::string_view tag);
    void listenToTheRace();

    engine::Ref<engine::AudioSource> oneShot_;
    float loopLeft_ = -1;  // s of game time before a timed loop stops; below 0: untimed
    engine::Subscription wholeLap_, lap_, countdown_, impact_, nitro_;
};

}  // namespace bike
