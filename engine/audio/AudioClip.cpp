/*
 * Builds clips around one shared Data block and turns floats into 16-bit PCM, at creation or, for
 * a deferred clip, on reading. The factories check the rate first and fill the block before the
 * clip takes it as const; after that the cached PCM is what changes, under the block's mutex. A
 * clip without a block answers with empty or zero values.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;
// The stored range is symmetric, so toFloat gives no less than -1.
constexpr auto kLowestPcm = static_cast<std::int16_t>(-AudioClip::kFullScale);

bool rateRefused(int sampleRate, const std::string& name) {
    if (sampleRate >= kMinRate && sampleRate <= kMaxRate) return false;
    logf("AudioClip \"{}\": sample rate {} Hz refused", name, sampleRate);
    return true;
}

// The first `count` samples as PCM, padded with silence.
std::vector<std::int16_t> pcmOf(std::span<const float> samples, std::size_t count) {
    std::vector<std::int16_t> pcm(count, 0);
    // With count 5 and 3 samples, two zeros remain at the end; with 8 samples, the last three are
    // cut.
    const std::size_t n = std::min(count, samples.size());
    std::transform(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(n), pcm.begin(),
                   [](float s) { return AudioClip::toPcm(s); });
    return pcm;
}
}  // namespace

std::int16_t AudioClip::toPcm(float sample) {
    // Finiteness is tested first because clamp would pass a NaN through. A sample of 0.5 scales to
    // 16383.5, which lround takes to 16384.
    const float clean = std::isfinite(sample) ? std::clamp(sample, -1.f, 1.f) : 0.f;
    return static_cast<std::int16_t>(std::lround(clean * kFullScale));
}

std::span<const std::int16_t> AudioClip::Data::pcm() const {
    const std::scoped_lock lock(mutex_);
    // The lock is held while make_ runs, so a second reader waits instead of making the samples
    // again, and make_ must not read this same clip.
    if (pcm_.empty() && make_) pcm_ = pcmOf(make_(), count);
    return pcm_;
}

bool AudioClip::Data::made() const {
    const std::scoped_lock lock(mutex_);
    return !pcm_.empty() || !make_;
}

void AudioClip::Data::forget() const {
    const std::scoped_lock lock(mutex_);
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    if (make_) std::vector<std::int16_t>().swap(pcm_);
}

std::shared_ptr<AudioClip::Data> AudioClip::newData(std::size_t count, int sampleRate, std::string name) {
    auto data = std::make_shared<Data>();
    data->count = count;
    data->sampleRate = sampleRate;
    data->name = std::move(name);
    return data;
}

AudioClip AudioClip::fromSamples(const std::vector<float>& samples, int sampleRate, std::string name) {
    if (rateRefused(sampleRate, name)) return {};
    auto data = newData(samples.size(), sampleRate, std::move(name));
    data->pcm_ = pcmOf(samples, samples.size());
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

AudioClip AudioClip::deferred(std::size_t count, int sampleRate, std::string name,
                              std::function<std::vector<float>()> make) {
    if (rateRefused(sampleRate, name)) return {};
    // Without a maker the count is 0, so the clip reads as empty.
    auto data = newData(make ? count : 0, sampleRate, std::move(name));
    data->make_ = std::move(make);
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

AudioClip AudioClip::fromInt16(std::span<const std::int16_t> samples, int sampleRate, std::string name) {
    if (rateRefused(sampleRate, name)) return {};
    auto data = newData(samples.size(), sampleRate, std::move(name));
    data->pcm_.assign(samples.begin(), samples.end());
    for (std::int16_t& s : data->pcm_) s = std::max(s, kLowestPcm);
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

const std::string& AudioClip::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

float AudioClip::length() const {
    // Uses the count, so asking doesn't make a deferred clip: 22050 samples at 44100 Hz are 0.5 s.
    return data_ && data_->sampleRate > 0 ? static_cast<float>(data_->count) / data_->sampleRate : 0.f;
}

std::span<const std::int16_t> AudioClip::pcm() const { return data_ ? data_->pcm() : std::span<const std::int16_t>(); }

std::vector<float> AudioClip::floatSamples() const {
    const auto stored = pcm();
    std::vector<float> out(stored.size());
    std::transform(stored.begin(), stored.end(), out.begin(), toFloat);
    return out;
}

bool AudioClip::made() const { return !data_ || data_->made(); }

}  // namespace engine
