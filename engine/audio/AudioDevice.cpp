#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALAudioDevice.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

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

std::unique_ptr<AudioDevice> AudioDevice::createForRun(bool headless) {
    if (headless) return createNull();
    if (auto device = OpenALAudioDevice::openDefault()) return device;
    if (auto device = OpenALAudioDevice::openLoopback(44100)) {
        logLine("audio: no sound device opened; mixing into memory");
        return device;
    }
    logLine("audio: no sound device opened; playing silently");
    return createNull();
}

void AudioDevice::setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
    listenerPosition_ = position;
    listenerForward_ = forward;
    listenerUp_ = up;
}

void AudioDevice::setMasterVolume(float volume) {
    masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : masterVolume_;
}

bool AudioDevice::render(std::span<float>) { return false; }

}  // namespace engine
