#pragma once
// The player's bicycle's sounds: two loops on the bicycle, the tyres rolling ("speed") and the
// chain ticking, heard from where the bicycle is, and the race's music loop on
// "gameScenario". The music starts with the race when the stored "sound" is 0; the bicycle's
// loops follow the ride (they roll and tick faster with speed, and fall silent when the
// bicycle stands) and stop when the race is over, while the music goes on.
//
// There is one per race: a second one replaces the first as `cycleSound` and removes it,
// with the sources it made. StopAllSound holds the three sources (the race pauses);
// PlayAllSound lets them go on, or stops them when sound has been switched off.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace bike {

class bicycle_code;
class controlHub;

class CycleSound : public engine::Behaviour {
public:
    static engine::Ref<CycleSound> cycleSound;

    CycleSound() = default;
    /// With the scene's clips: the rolling loop, the chain loop and the race music.
    CycleSound(engine::AudioClip speed, engine::AudioClip chain, engine::AudioClip music);

    engine::Ref<bicycle_code> linkToBike;
    engine::Ref<engine::AudioSource> speedSound, chainSound, gamePlayBGSound;
    engine::AudioClip speedAudioClip, chainAudioClip, gamePlayBGSoundClip;
    /// The pedal assembly starts, stops and pitches the bicycle's two loops (set by it at
    /// start); this component then only sets their volumes.
    bool pedalsDriveLoops = false;

    /// Takes over from an earlier one and makes the three looping sources.
    void awake() override;
    /// The music from its beginning (if sound is on); the sound manager reads the setting.
    void start() override;
    /// The bicycle's loops follow the ride; once the race is over they stop.
    void update() override;
    /// Removes the sources it made.
    void onDestroy() override;

    /// Holds the three sources where they are.
    void StopAllSound();
    /// On resume: with "sound" not 0 stops all three; otherwise plays them on.
    void PlayAllSound();

    static constexpr float kSpeedVolume = 0.6f, kChainVolume = 0.5f, kMusicVolume = 1.f;

private:
    static engine::AudioSource& loopSource(engine::GameObject& on, const engine::AudioClip& clip, float volume);
    void followTheRide();
    void removeSources();

    engine::Ref<controlHub> hub_;
};

}  // namespace bike
