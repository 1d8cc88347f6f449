#pragma once
// The sound output, owned by the engine (Engine::setAudio). Sources each hold one voice on
// it and drive it through play/stop/pause/resume; the device answers what a voice is doing.
// Three kinds:
//   OpenAL    the system's sound output through OpenAL Soft;
//   Loopback  OpenAL Soft mixing into memory (no sound card needed): voices keep their state
//             and render() hands back the mixed samples (tests, capture);
//   Null      no OpenAL at all; voices keep their state, and their time runs on the engine's
//             unscaled clock, times the pitch (a clip that is not looping ends on time).
// Positions are in the game's frame (m; +x right, +y up, +z forward).
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class AudioBackend { Null, OpenAL, Loopback };

/// A voice of a device; 0 is none.
using VoiceId = std::uint32_t;

enum class VoiceState { Stopped, Playing, Paused };

/// How a voice sounds; changes apply to a playing voice through AudioDevice::apply.
struct VoiceSettings {
    float gain = 1;   // 0..1
    float pitch = 1;  // playback speed; 2 plays twice as fast and an octave up
    bool loop = false;
    float spatialBlend = 0;   // 0: plain stereo (2D); 1: placed at `position` (3D)
    glm::vec3 position{0.f};  // world position, m
    float minDistance = 1;    // m: full volume up to here, then falling with distance
    float maxDistance = 500;  // m: no further fall beyond here
};

class AudioDevice : public Object {
public:
    ~AudioDevice() override = default;

    /// No sound at all; voices keep their state on the engine's unscaled clock.
    static std::unique_ptr<AudioDevice> createNull();
    /// The system's default output through OpenAL; the null device (and one log line) when
    /// none opens.
    static std::unique_ptr<AudioDevice> createOpenAL();
    /// OpenAL mixing into memory at `sampleRate` Hz, stereo float; null (and one log line)
    /// when OpenAL lacks the loopback extension.
    static std::unique_ptr<AudioDevice> createLoopback(int sampleRate = 44100);
    /// What a run uses: headless runs the null device; otherwise the system's output, else the
    /// null device (nothing would hear a mix). With ZORVIK_AUDIO=memory in the environment,
    /// headless or not, a loopback device mixing in step with the game's clock (ClockedMixer),
    /// which also writes what it mixed to the WAV file named by ZORVIK_AUDIO_WAV, if set.
    static std::unique_ptr<AudioDevice> createForRun(bool headless);

    virtual AudioBackend backend() const = 0;

    /// A new silent voice; 0 when the device has no more (one log line).
    virtual VoiceId createVoice() = 0;
    /// Stops and frees the voice; 0 and unknown ids are ignored.
    virtual void destroyVoice(VoiceId v) = 0;
    /// Plays `clip` from its start on the voice (restarting it if it was playing).
    virtual void play(VoiceId v, const AudioClip& clip, const VoiceSettings& s) = 0;
    /// Stops the voice and its one-shots; its time returns to 0.
    virtual void stop(VoiceId v) = 0;
    /// Holds a playing voice where it is.
    virtual void pause(VoiceId v) = 0;
    /// Continues a paused voice from where it was held.
    virtual void resume(VoiceId v) = 0;
    /// Applies new settings to the voice (volume, pitch, loop, position).
    virtual void apply(VoiceId v, const VoiceSettings& s) = 0;
    virtual VoiceState state(VoiceId v) const = 0;
    /// Seconds into the clip (0 when stopped).
    virtual float time(VoiceId v) const = 0;
    /// Plays `clip` once alongside whatever the voice plays, with the voice's settings;
    /// stop(v) ends it too. Fire and forget: it does not count as the voice playing.
    virtual void playOneShot(VoiceId v, const AudioClip& clip, const VoiceSettings& s) = 0;

    /// Where the game is heard from (the listener on the active camera).
    virtual void setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);
    /// Overall volume, 0..1.
    virtual void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    const glm::vec3& listenerPosition() const { return listenerPosition_; }

    /// Uploads the clip ahead of its first play (a loading screen's work); optional. A device
    /// that mixes nothing takes nothing, so a deferred clip stays unmade.
    virtual void preload(const AudioClip&) {}
    /// Loopback only: mixes the next frames into `stereo` (interleaved left, right; its size
    /// / 2 frames). False on other devices, which leave `stereo` untouched.
    virtual bool render(std::span<float> stereo);
    /// Mixing rate in Hz of a loopback device; 0 for the others.
    virtual int sampleRate() const { return 0; }

    /// RMS of the last second of the mixed output (both channels); 0 on devices that do not
    /// mix in step with the game's clock.
    virtual float mixLevel() { return 0; }

    /// Sources report each clip they start to play once (one-shots, clips that do not loop).
    void noteOneShot(const AudioClip& clip);
    /// The names of the last clips played once, oldest first (at most kRecentOneShots).
    std::vector<std::string> recentOneShots() const;
    static constexpr std::size_t kRecentOneShots = 16;

    /// The listener that hears the game (the newest enabled one); null when none.
    Object* listenerOwner() const { return listenerOwner_.get(); }
    void setListenerOwner(Object* owner) { listenerOwner_ = owner; }

protected:
    glm::vec3 listenerPosition_{0.f};
    glm::vec3 listenerForward_{0, 0, 1};
    glm::vec3 listenerUp_{0, 1, 0};
    float masterVolume_ = 1;

private:
    Ref<Object> listenerOwner_;
    std::array<std::string, kRecentOneShots> recent_;  // a ring; recentNext_ is the oldest once full
    std::size_t recentNext_ = 0, recentCount_ = 0;
};

}  // namespace engine
