#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

bool rateRefused(int sampleRate, const std::string& name) {
    if (sampleRate >= kMinRate && sampleRate <= kMaxRate) return false;
    logf("AudioClip \"{}\": sample rate {} Hz refused", name, sampleRate);
    return true;
}

void clampAll(std::vector<float>& samples) {
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
}
}  // namespace

std::span<const float> AudioClip::Data::samples() const {
    std::call_once(made_, [this] {
        if (!make_) return;
        samples_ = make_();
        make_ = nullptr;
        samples_.resize(count, 0.f);
        clampAll(samples_);
    });
    return samples_;
}

std::shared_ptr<AudioClip::Data> AudioClip::newData(std::size_t count, int sampleRate, std::string name) {
    auto data = std::make_shared<Data>();
    data->count = count;
    data->sampleRate = sampleRate;
    data->name = std::move(name);
    return data;
}

AudioClip AudioClip::fromSamples(std::vector<float> samples, int sampleRate, std::string name) {
    if (rateRefused(sampleRate, name)) return {};
    clampAll(samples);
    auto data = newData(samples.size(), sampleRate, std::move(name));
    data->samples_ = std::move(samples);
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

AudioClip AudioClip::deferred(std::size_t count, int sampleRate, std::string name,
                              std::function<std::vector<float>()> make) {
    if (rateRefused(sampleRate, name)) return {};
    auto data = newData(make ? count : 0, sampleRate, std::move(name));
    data->make_ = std::move(make);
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
    return data_ && data_->sampleRate > 0 ? static_cast<float>(data_->count) / data_->sampleRate : 0.f;
}

std::span<const float> AudioClip::samples() const { return data_ ? data_->samples() : std::span<const float>(); }

bool AudioClip::made() const { return !data_ || !data_->make_; }

}  // namespace engine
