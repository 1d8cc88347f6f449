/*
 * Computes each easing curve in closed form from the curve and the progress alone. applyEase()
 * settles the two ends and NaN itself, so evaluateInside() and the helpers it picks from see only
 * progress strictly between 0 and 1; the square roots and the curves' end values rely on that. A
 * new curve needs a case in evaluateInside() and a name at the matching place in easeName().
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // overshoot of the Back curves (about 10 %)
// A half-size curve would overshoot half as far, so the constant is raised: 1.70158 overshoots by
// about 0.10, while 2.595 overshoots by about 0.20, which inOutBack() halves to 0.10.
constexpr float kBackInOut = kBack * 1.525f;

float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float inPower(float t, int n) { return power(t, n); }
float outPower(float t, int n) { return 1 - power(1 - t, n); }
float inOutPower(float t, int n) { return t < 0.5f ? power(2 * t, n) / 2 : 1 - power(2 - 2 * t, n) / 2; }

// Four arcs of one parabola. Each shift of t centres an arc on its low point and the added
// constant is the height there, so neighbours meet at 1: at t = 2 / d the second arc reaches
// 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The sine is -1 at t = 1, which makes the end 1; near t = 0 the factor is still about 2^-10, so
// the start is only close to 0.
float inElastic(float t) {
    constexpr float c = 2 * kPi / 3;
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * c);
}
float outElastic(float t) {
    constexpr float c = 2 * kPi / 3;
    return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * c) + 1;
}
float inOutElastic(float t) {
    constexpr float c = 2 * kPi / 4.5f;
    // At t = 0.5 this is -1, so both branches below meet at 0.5.
    const float s = std::sin((20 * t - 11.125f) * c);
    return t < 0.5f ? -(std::exp2(20 * t - 10) * s) / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
}

float inOutBack(float t) {
    constexpr float c = kBackInOut;
    if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((c + 1) * u - c) / 2;
    }
    const float u = 2 * t - 2;
    return (u * u * ((c + 1) * u + c) + 2) / 2;
}

float inOutCirc(float t) {
    if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
    const float u = -2 * t + 2;
    return (std::sqrt(1 - u * u) + 1) / 2;
}

float evaluateInside(Ease e, float t) {
    switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return inPower(t, 2);
    case Ease::OutQuad: return outPower(t, 2);
    case Ease::InOutQuad: return inOutPower(t, 2);
    case Ease::InCubic: return inPower(t, 3);
    case Ease::OutCubic: return outPower(t, 3);
    case Ease::InOutCubic: return inOutPower(t, 3);
    case Ease::InQuart: return inPower(t, 4);
    case Ease::OutQuart: return outPower(t, 4);
    case Ease::InOutQuart: return inOutPower(t, 4);
    case Ease::InQuint: return inPower(t, 5);
    case Ease::OutQuint: return outPower(t, 5);
    case Ease::InOutQuint: return inOutPower(t, 5);
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc: return inOutCirc(t);
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * power(t - 1, 3) + kBack * power(t - 1, 2);
    case Ease::InOutBack: return inOutBack(t);
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return outElastic(t);
    case Ease::InOutElastic: return inOutElastic(t);
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // A value outside the enum eases as Linear.
    return t;
}

}  // namespace

float applyEase(Ease ease, float t) {
    // The ends are pinned so that a tween lands on its exact start and end values; the
    // exponential curves would otherwise miss them by a thousandth.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return evaluateInside(ease, t);
}

const char* easeName(Ease ease) {
    static const char* const names[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
        "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
        "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
        "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
    // A negative value wraps to a large unsigned one, so one bound check covers both sides.
    const auto i = static_cast<unsigned>(ease);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

}  // namespace engine
