#pragma once
// Sound through OpenAL Soft: one AL source per voice, one AL buffer per clip (uploaded on
// first play, or by preload), and a small pool of sources for one-shots. Either the
// system's default output, or a loopback device that mixes into memory on render().
//
// OpenAL's frame is right-handed (-z forward); ours is left-handed (+z forward), so z is
// negated on the way in.
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class OpenALAudioDevice final : public AudioDevice {
    struct Opening {};  // only the open functions construct one

public:
    /// The default output device; null when none opens.
    static std::unique_ptr<OpenALAudioDevice> openDefault();
    /// Mixing into memory, stereo float at `sampleRate` Hz; null when unsupported.
    static std::unique_ptr<OpenALAudioDevice> openLoopback(int sampleRate);
    /// Takes over an opened ALC device (use the open functions).
    OpenALAudioDevice(Opening, ALCdevice* device, bool loopback, int rate);
    ~OpenALAudioDevice() override;

    AudioBackend backend() const override { return loopback_ ? AudioBackend::Loopback : AudioBackend::OpenAL; }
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
    void preload(const AudioClip& clip) override;
    bool render(std::span<float> stereo) override;
    int sampleRate() const override { return loopback_ ? rate_ : 0; }

private:
    struct DeviceCloser {
        void operator()(ALCdevice* d) const { alcCloseDevice(d); }
    };
    struct ContextDestroyer {
        void operator()(ALCcontext* c) const;
    };
    struct Voice {
        ALuint source = 0;
        bool used = false;
        AudioClip clip;  // keeps the samples (and so the buffer) alive while attached
    };
    struct OneShot {
        ALuint source = 0;
        VoiceId owner = 0;
        AudioClip clip;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip::Data> data;
        ALuint buffer = 0;
    };
    using RenderFn = void (*)(ALCdevice*, ALCvoid*, ALCsizei);

    /// A context on the device with `output`'s attributes (a loopback's format; none for a
    /// sound card) and the sources and sends the game needs.
    bool createContext(std::span<const ALCint> output);
    void makeCurrent() const;
    Voice* find(VoiceId v);
    const Voice* find(VoiceId v) const;
    /// The clip's AL buffer, uploading it the first time; 0 when empty or refused.
    ALuint bufferFor(const AudioClip& clip);
    void dropExpiredBuffers();
    void applyTo(ALuint source, const VoiceSettings& s) const;
    void attach(ALuint source, const AudioClip& clip);

    std::unique_ptr<ALCdevice, DeviceCloser> device_;
    std::unique_ptr<ALCcontext, ContextDestroyer> context_;
    bool loopback_ = false;
    int rate_ = 0;
    RenderFn render_ = nullptr;
    std::vector<Voice> voices_;  // id = index + 1
    std::array<OneShot, 16> oneShots_{};
    std::size_t nextOneShot_ = 0;
    std::vector<Buffer> buffers_;
};

}  // namespace engine
