#pragma once
// A mono sound held in memory as float PCM in [-1, 1]. Clips are values: copies share the
// same samples (no copy of the data), so a clip can be handed to any number of sources.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// The samples themselves; shared by every copy of the clip.
    struct Data {
        std::vector<float> samples;
        int sampleRate = 0;  // Hz
        std::string name;
    };

    /// An empty clip: plays nothing.
    AudioClip() = default;

    /// A clip of `samples` at `sampleRate` Hz (8000..192000). Samples are clamped to [-1, 1]
    /// and non-finite ones read as 0. A bad rate gives an empty clip and one log line.
    static AudioClip fromSamples(std::vector<float> samples, int sampleRate, std::string name = {});
    /// The same from 16-bit PCM (-32768..32767 maps to -1..1).
    static AudioClip fromInt16(std::span<const std::int16_t> samples, int sampleRate, std::string name = {});

    bool empty() const { return !data_ || data_->samples.empty(); }
    const std::string& name() const;
    int sampleRate() const { return data_ ? data_->sampleRate : 0; }
    std::size_t sampleCount() const { return data_ ? data_->samples.size() : 0; }
    /// Length in s.
    float length() const;
    std::span<const float> samples() const;
    /// The shared data (devices key their uploaded copies on it); null for an empty clip.
    const std::shared_ptr<const Data>& data() const { return data_; }
    /// True when both clips share the same samples.
    bool sameAs(const AudioClip& other) const { return data_ == other.data_; }

private:
    std::shared_ptr<const Data> data_;
};

}  // namespace engine
