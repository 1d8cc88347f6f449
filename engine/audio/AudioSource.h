#pragma once
// Plays a clip from an object. The source holds one voice on the running engine's audio
// device (taken on first use, and again if the engine's device is replaced). With
// playOnAwake it plays when it becomes enabled; disabling or destroying it stops it.
// Sound runs on real time: pausing the game with time scale 0 does not pause it (pause()
// does). Sources with a spatial blend take their position from their Transform each frame.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    /// A copy has the same settings and clip, and no voice of its own yet (instantiate).
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    const AudioClip& clip() const { return clip_; }
    /// A new clip stops the old one.
    void setClip(AudioClip clip);
    float volume() const { return settings_.gain; }
    /// 0..1 (clamped); applies at once to a playing clip.
    void setVolume(float volume);
    float pitch() const { return settings_.pitch; }
    /// Playback speed, 0.05..4 (clamped); 2 plays twice as fast, an octave up.
    void setPitch(float pitch);
    bool loop() const { return settings_.loop; }
    void setLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    float spatialBlend() const { return settings_.spatialBlend; }
    /// 0: plain stereo (2D); 1: heard from the Transform's position (3D); clamped to 0..1.
    void setSpatialBlend(float blend);
    /// m: full volume within minDistance, falling off beyond it until maxDistance.
    void setDistances(float minDistance, float maxDistance);

    /// Plays the clip from its start (restarting it when it plays already).
    void play();
    /// Stops the clip and its one-shots; time() goes back to 0.
    void stop();
    /// Holds a playing clip; unPause() continues from the same place.
    void pause();
    void unPause();
    /// Plays `clip` once over whatever plays, at volume × `volumeScale`; does not change clip().
    void playOneShot(const AudioClip& clip, float volumeScale = 1);
    /// The clip is playing (false when paused, stopped, or it ran out).
    bool isPlaying() const;
    /// Paused by pause() and not yet unpaused or stopped.
    bool isPaused() const;
    /// Seconds into the clip; 0 when stopped.
    float time() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    /// The engine's device, with this source's voice on it; null when it has no voice.
    AudioDevice* device();
    const AudioDevice* deviceIfReady() const;
    void releaseVoice();
    VoiceSettings currentSettings() const;

    AudioClip clip_;
    VoiceSettings settings_;
    bool playOnAwake_ = true;
    Ref<AudioDevice> device_;  // where voice_ lives
    VoiceId voice_ = 0;
};

}  // namespace engine
