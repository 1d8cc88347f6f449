#pragma once
// A mono sound held in memory as 16-bit PCM: a sample s in [-1, 1] is kept as round(s x 32767),
// half the room of floats and below hearing in what it loses (-90 dB). Clips are values: copies
// share the same samples (no copy of the data), so a clip can be handed to any number of sources.
// A deferred clip knows its length at once and makes its samples when they are first read: a
// run that never mixes it (the null device keeps time by the length alone) never makes them.
// Once a device holds its own copy, a deferred clip may give its samples back (forget) and
// makes them again if they are read after.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// Full scale of the stored samples: 1.0 is kept as this, -1.0 as its negative.
    static constexpr float kFullScale = 32767.f;
    /// A stored sample as the float it stands for, -1..1.
    static float toFloat(std::int16_t pcm) { return static_cast<float>(pcm) / kFullScale; }
    /// A float sample as it is stored: clamped to -1..1 (non-finite as 0) and rounded.
    static std::int16_t toPcm(float sample);

    /// The samples themselves; shared by every copy of the clip.
    struct Data {
        int sampleRate = 0;  // Hz
        std::string name;
        std::size_t count = 0;  // samples, known before a deferred clip makes them
        /// The samples (a deferred clip's made now, if they are not there).
        std::span<const std::int16_t> pcm() const;
        /// Whether the samples are there now.
        bool made() const;
        /// A deferred clip's samples are dropped (the next read makes them again); a clip made
        /// from samples keeps them, as nothing could make them again.
        void forget() const;

    private:
        friend class AudioClip;
        mutable std::mutex mutex_;
        mutable std::vector<std::int16_t> pcm_;
        std::function<std::vector<float>()> make_;
    };

    /// An empty clip: plays nothing.
    AudioClip() = default;

    /// A clip of `samples` at `sampleRate` Hz (8000..192000). Samples are clamped to [-1, 1]
    /// and non-finite ones read as 0. A bad rate gives an empty clip and one log line.
    static AudioClip fromSamples(const std::vector<float>& samples, int sampleRate, std::string name = {});
    /// A clip of `count` samples at `sampleRate` Hz that `make` synthesises when they are
    /// first read; what it makes is clamped as above and cut or padded with silence to `count`.
    /// `make` must give the same samples every time (they may be made more than once).
    static AudioClip deferred(std::size_t count, int sampleRate, std::string name,
                              std::function<std::vector<float>()> make);
    /// The same from 16-bit PCM (-32768..32767 maps to -1..1; -32768 is kept as -32767).
    static AudioClip fromInt16(std::span<const std::int16_t> samples, int sampleRate, std::string name = {});

    bool empty() const { return !data_ || data_->count == 0; }
    const std::string& name() const;
    int sampleRate() const { return data_ ? data_->sampleRate : 0; }
    std::size_t sampleCount() const { return data_ ? data_->count : 0; }
    /// Length in s.
    float length() const;
    /// The stored samples (made now if they are not there).
    std::span<const std::int16_t> pcm() const;
    /// A float copy of the samples, -1..1 (for analysis; allocates).
    std::vector<float> floatSamples() const;
    /// Whether the samples are there now (always, but for a deferred clip not yet read or
    /// forgotten).
    bool made() const;
    /// The shared data (devices key their uploaded copies on it); null for an empty clip.
    const std::shared_ptr<const Data>& data() const { return data_; }
    /// True when both clips share the same samples.
    bool sameAs(const AudioClip& other) const { return data_ == other.data_; }

private:
    static std::shared_ptr<Data> newData(std::size_t count, int sampleRate, std::string name);
    std::shared_ptr<const Data> data_;
};

}  // namespace engine
