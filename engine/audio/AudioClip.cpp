#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;
}  // namespace

AudioClip AudioClip::fromSamples(std::vector<float> samples, int sampleRate, std::string name) {
    if (sampleRate < kMinRate || sampleRate > kMaxRate) {
        logf("AudioClip \"{}\": sample rate {} Hz refused", name, sampleRate);
        return {};
    }
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
    auto data = std::make_shared<Data>();
    data->samples = std::move(samples);
    data->sampleRate = sampleRate;
    data->name = std::move(name);
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

AudioClip AudioClip::fromInt16(std::span<const std::int16_t> samples, int sampleRate, std::string name) {
    std::vector<float> f(samples.size());
    std::transform(samples.begin(), samples.end(), f.begin(), [](std::int16_t s) { return s / 32768.f; });
    return fromSamples(std::move(f), sampleRate, std::move(name));
}

const std::string& AudioClip::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

float AudioClip::length() const {
    return data_ && data_->sampleRate > 0 ? static_cast<float>(data_->samples.size()) / data_->sampleRate : 0.f;
}

std::span<const float> AudioClip::samples() const {
    return data_ ? std::span<const float>(data_->samples) : std::span<const float>();
}

}  // namespace engine
