/*
 * Chooses the device for a run and keeps what the kinds of device share: the listener's pose, the
 * master volume and a ring of one-shot names. The environment is asked first, then the headless
 * flag, then the system's output, with the null device as fallback. createLoopback returns null
 * instead, leaving the choice to its caller.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/ClockedMixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALAudioDevice.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::createNull() { return std::make_unique<NullAudioDevice>(); }

std::unique_ptr<AudioDevice> AudioDevice::createOpenAL() {
    if (auto device = OpenALAudioDevice::openDefault()) return device;
    logLine("audio: no sound device opened; playing silently");
    return createNull();
}

std::unique_ptr<AudioDevice> AudioDevice::createLoopback(int sampleRate) {
    if (auto device = OpenALAudioDevice::openLoopback(sampleRate)) return device;
    logf("audio: no loopback mixing at {} Hz in this OpenAL", sampleRate);
    return nullptr;
}

namespace {
// ZORVIK_AUDIO=memory: mix into memory in step with the game (tests, capture, the level).
std::unique_ptr<AudioDevice> clockedMixerIfAsked() {
    const char* wanted = std::getenv("ZORVIK_AUDIO");
    if (!wanted || std::string_view(wanted) != "memory") return nullptr;
    auto loopback = OpenALAudioDevice::openLoopback(ClockedMixer::kRate);
    if (!loopback) {
        logLine("audio: ZORVIK_AUDIO=memory, but this OpenAL cannot mix into memory; playing silently");
        return nullptr;
    }
    const char* wav = std::getenv("ZORVIK_AUDIO_WAV");
    logLine("audio: mixing into memory in step with the game");
    return std::make_unique<ClockedMixer>(std::move(loopback), wav ? wav : "");
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::createForRun(bool headless) {
    // Asked before the headless flag, so a headless run can mix into memory too. If the loopback
    // doesn't open, the usual choice below still applies.
    if (auto mixer = clockedMixerIfAsked()) return mixer;
    if (headless) return createNull();
    // With no sound card nothing would hear a mix, and nothing would keep a voice's time: the
    // null device keeps it by the clips' lengths.
    return createOpenAL();
}

void AudioDevice::setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
    listenerPosition_ = position;
    listenerForward_ = forward;
    listenerUp_ = up;
}

void AudioDevice::setMasterVolume(float volume) {
    // A non-finite volume keeps the one in force.
    masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : masterVolume_;
}

bool AudioDevice::render(std::span<float>) { return false; }

void AudioDevice::noteOneShot(const AudioClip& clip) {
    if (clip.empty()) return;
    recent_[recentNext_] = clip.name();
    recentNext_ = (recentNext_ + 1) % kRecentOneShots;
    // The count stops at 16 while the write index wraps, so the seventeenth name replaces the
    // first.
    recentCount_ = std::min(recentCount_ + 1, kRecentOneShots);
}

std::vector<std::string> AudioDevice::recentOneShots() const {
    std::vector<std::string> names;
    names.reserve(recentCount_);
    // Adding the ring's size first keeps the unsigned subtraction from wrapping. After 3 names
    // this is (3 + 16 - 3) % 16 = 0; after 20 it is (4 + 16 - 16) % 16 = 4, the slot to be
    // overwritten next.
    const std::size_t oldest = (recentNext_ + kRecentOneShots - recentCount_) % kRecentOneShots;
    for (std::size_t i = 0; i < recentCount_; ++i) names.push_back(recent_[(oldest + i) % kRecentOneShots]);
    return names;
}

}  // namespace engine
