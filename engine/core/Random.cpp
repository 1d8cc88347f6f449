#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t splitmix64(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

Random::Random(std::uint64_t s) { seed(s); }

void Random::seed(std::uint64_t s) {
    // splitmix64 never yields four zero words, so the xoshiro state is always valid.
    for (std::uint64_t& word : state_) word = splitmix64(s);
}

std::uint64_t Random::nextU64() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

// Multiply-shift with rejection of the few low products that would favour some results.
int Random::range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    std::uint64_t product = std::uint64_t{nextU32()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = std::uint64_t{nextU32()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(product >> 32));
}

float Random::range(float a, float b) {
    const double u = value();
    // Double keeps b - a finite for any pair of floats; the clamp absorbs the last rounding.
    const auto r = static_cast<float>(a + (static_cast<double>(b) - a) * u);
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

float Random::value() {
    // 24 bits: every step is a distinct float, and the top draw is exactly 1.
    constexpr float kTop = 16777215.0f;  // 2^24 - 1
    return static_cast<float>(nextU64() >> 40) / kTop;
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        const glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
