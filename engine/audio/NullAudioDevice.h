#pragma once
// The device with no sound: every voice keeps its state, and its time runs on the engine's
// unscaled clock times its pitch, so a clip that is not looping stops when its time is up,
// exactly as it would on a sound card. Nothing is mixed; one-shots are not tracked.
#include "engine/audio/AudioDevice.h"

#include <vector>

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    NullAudioDevice();

    AudioBackend backend() const override { return AudioBackend::Null; }
    VoiceId createVoice() override;
    void destroyVoice(VoiceId v) override;
    void play(VoiceId v, const AudioClip& clip, const VoiceSettings& s) override;
    void stop(VoiceId v) override;
    void pause(VoiceId v) override;
    void resume(VoiceId v) override;
    void apply(VoiceId v, const VoiceSettings& s) override;
    VoiceState state(VoiceId v) const override;
    float time(VoiceId v) const override;
    void playOneShot(VoiceId, const AudioClip&, const VoiceSettings&) override {}

private:
    struct Voice {
        bool used = false;
        bool playing = false;  // playing or paused (not stopped)
        bool paused = false;
        AudioClip clip;
        double heldTime = 0;  // s into the clip at `since`
        double since = 0;     // unscaled clock, s
        float pitch = 1;
        bool loop = false;
    };
    Voice* find(VoiceId v);
    const Voice* find(VoiceId v) const;
    /// Seconds into the clip now, and whether a non-looping clip has run out.
    double clipTime(const Voice& v, bool* ended) const;
    /// Folds the time played so far into heldTime (before a pitch change or a pause).
    void hold(Voice& v);
    static double now();

    std::vector<Voice> voices_;  // id = index + 1
};

}  // namespace engine
