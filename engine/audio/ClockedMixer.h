#pragma once
// A loopback device that mixes in step with the game: before anything changes what plays, and
// when asked for the level, it mixes the samples for the unscaled time that has passed since
// it last did, so what it hears is what a sound card would have played. It keeps the last
// second for the level (RMS) and, when given a WAV path, records up to kMaxRecordSeconds of the
// mix and writes it (16-bit stereo) when it is destroyed. Everything else is the wrapped
// device's.
#include "engine/audio/AudioDevice.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ClockedMixer final : public AudioDevice {
public:
    static constexpr int kRate = 44100;
    static constexpr float kMaxRecordSeconds = 120;

    /// Mixes `loopback` (a device that can render) as the game's clock runs; with a non-empty
    /// `wavPath`, records the mix and writes it there at the end.
    ClockedMixer(std::unique_ptr<AudioDevice> loopback, std::string wavPath);
    ~ClockedMixer() override;

    AudioBackend backend() const override { return AudioBackend::Loopback; }
    VoiceId createVoice() override;
    void destroyVoice(VoiceId v) override;
    void play(VoiceId v, const AudioClip& clip, const VoiceSettings& s) override;
    void stop(VoiceId v) override;
    void pause(VoiceId v) override;
    void resume(VoiceId v) override;
    void apply(VoiceId v, const VoiceSettings& s) override;
    VoiceState state(VoiceId v) const override;
    float time(VoiceId v) const override;
    void playOneShot(VoiceId v, const AudioClip& clip, const VoiceSettings& s) override;
    void setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
    void setMasterVolume(float volume) override;
    void preload(const AudioClip& clip) override { inner_->preload(clip); }
    int sampleRate() const override { return inner_->sampleRate(); }
    float mixLevel() override;

    /// Mixes up to the game's clock now.
    void catchUp();
    /// Writes what was recorded so far as a WAV file; false if it cannot.
    bool writeWav(const std::string& path) const;

private:
    void mixFrames(std::size_t frames);

    std::unique_ptr<AudioDevice> inner_;
    std::string wavPath_;
    double startedAt_ = -1;          // the clock when mixing began, s
    std::uint64_t mixedFrames_ = 0;  // frames mixed since
    std::array<float, 2048> chunk_{};
    std::vector<float> lastSecond_;  // per frame: (left² + right²) / 2, a ring
    std::size_t ringNext_ = 0;
    std::vector<std::int16_t> recorded_;  // interleaved stereo, as the WAV file holds it
};

}  // namespace engine
