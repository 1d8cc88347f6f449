#pragma once
// Frame time as the game reads it. Scaled values follow `timeScale`; unscaled ones do not.
// Inside fixedUpdate, deltaTime() is fixedDeltaTime() and time() the fixed-step clock.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;       // scaled seconds since start
    double fixedTime = 0;  // scaled seconds consumed by fixed steps
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float deltaTime = 0;  // this frame, scaled
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 0.3333f;
    bool inFixedStep = false;
    std::uint64_t frameCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    /// Clamped to [0, 100]; NaN is refused.
    static void setTimeScale(float s);
    static std::uint64_t frameCount();
    /// How far render time has moved past the last fixed step, in steps (0..1).
    static float fixedAlpha();
};

}  // namespace engine
