/*
 * Answers the game's time queries from the current Engine's TimeState and keeps no copy of its
 * own. While inFixedStep is set, deltaTime() and time() switch to the fixed-step values; the
 * double clocks are narrowed to float on the way out.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
TimeState& state() { return Engine::current().timeState(); }
}  // namespace

float Time::deltaTime() { return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
float Time::time() { return static_cast<float>(state().inFixedStep ? state().fixedTime : state().time); }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(state().realtimeSinceStartup); }
float Time::timeScale() { return state().timeScale; }
std::uint64_t Time::frameCount() { return state().frameCount; }

void Time::setTimeScale(float s) {
    // Tested first because std::clamp would return a NaN unchanged: its comparisons with NaN are
    // all false.
    if (std::isnan(s)) {
        logLine("setTimeScale: NaN refused");
        return;
    }
    state().timeScale = std::clamp(s, 0.f, 100.f);
}

float Time::fixedAlpha() {
    const auto& t = state();
    if (t.fixedDeltaTime <= 0) return 1;
    // With time 1.05, fixedTime 1.04 and a step of 0.02 this gives about 0.5.
    return std::clamp(static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime), 0.f, 1.f);
}

}  // namespace engine
