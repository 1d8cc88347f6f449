#pragma once
// Seeded pseudo-random numbers that come out the same on every platform and standard library:
// our own xoshiro256** generator (state filled by splitmix64) and our own mappings to ranges,
// so a seed replays a race exactly. Not for anything that needs to be unguessable.
#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed);

    /// Restarts the sequence; the same seed always gives the same draws.
    void seed(std::uint64_t seed);

    /// Uniform whole number in [a, b): b is never returned; a when b <= a. Unbiased.
    int range(int a, int b);
    /// Uniform float between a and b, both ends included, never outside them (either order).
    float range(float a, float b);
    /// Uniform float in [0, 1], both ends included.
    float value();
    /// Uniform point in the ball of radius 1 (length <= 1).
    glm::vec3 insideUnitSphere();

    /// The raw 64-bit draw the mappings above are built on.
    std::uint64_t nextU64();

private:
    std::uint32_t nextU32() { return static_cast<std::uint32_t>(nextU64() >> 32); }

    std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
