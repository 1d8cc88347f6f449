#pragma once
// The mean of a stream of samples kept as a running sum and a count, so a sampler that runs
// every step holds constant memory and never allocates however long it runs. The sum is
// taken in arrival order in float, one addition per sample, which is exactly what summing
// the same samples kept in a list from 0 would give.
#include <cstddef>

namespace engine {

class RunningMean {
public:
    void add(float sample) {
        sum_ += sample;
        ++count_;
    }
    /// Sum of the samples / their number; 0 when there are none.
    float mean() const { return count_ == 0 ? 0.f : sum_ / static_cast<float>(count_); }
    void clear() {
        sum_ = 0.f;
        count_ = 0;
    }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    float sum() const { return sum_; }

private:
    float sum_ = 0.f;
    std::size_t count_ = 0;
};

}  // namespace engine
