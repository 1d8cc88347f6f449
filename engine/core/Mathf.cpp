#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::mathf {
namespace {

constexpr double kDegPerRad = 57.29578951308232;
constexpr double kRadPerDeg = 0.017453292519943295;

// Halves-to-even without depending on the FPU's current rounding mode.
double roundHalfEven(double v) {
    const double below = std::floor(v);
    const double frac = v - below;
    if (frac < 0.5) return below;
    if (frac > 0.5) return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// Maps any angle in degrees into [0, 360); float noise right below 360 reads 0.
float wrapDegrees(double deg) {
    double w = std::fmod(deg, 360.0);
    if (w < 0.0) w += 360.0;
    const float f = static_cast<float>(w);
    return f >= 360.0f ? 0.0f : f;
}

glm::quat axisRotation(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(static_cast<float>(degrees * kRadPerDeg), axis);
}

// The world axis least aligned with v: a safe second vector for building a frame.
glm::vec3 leastAlignedAxis(const glm::vec3& v) {
    const glm::vec3 a = glm::abs(v);
    if (a.x <= a.y && a.x <= a.z) return {1.0f, 0.0f, 0.0f};
    if (a.z <= a.y) return {0.0f, 0.0f, 1.0f};
    return {0.0f, 1.0f, 0.0f};
}

}  // namespace

int wholeKmh(float metresPerSecond) { return roundToInt(metresPerSecond * 3.6f); }

int roundToInt(float v) {
    if (std::isnan(v)) return 0;
    const double r = roundHalfEven(v);
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

int addSaturated(int a, int b) {
    const long long sum = static_cast<long long>(a) + static_cast<long long>(b);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

float round(float v) {
    if (!std::isfinite(v)) return v;
    return static_cast<float>(roundHalfEven(v));
}

float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

int clamp(int v, int lo, int hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

float moveTowards(float current, float target, float maxDelta) {
    const float gap = target - current;
    if (std::fabs(gap) <= maxDelta) return target;
    return current + sign(gap) * maxDelta;
}

float repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float deltaAngle(float a, float b) {
    float d = repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

bool approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    const float tolerance = std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clamp01(t); }

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

float magnitude(const glm::vec3& v) { return glm::length(v); }

glm::quat fromEuler(const glm::vec3& degrees) {
    const glm::quat qx = axisRotation(degrees.x, {1.0f, 0.0f, 0.0f});
    const glm::quat qy = axisRotation(degrees.y, {0.0f, 1.0f, 0.0f});
    const glm::quat qz = axisRotation(degrees.z, {0.0f, 0.0f, 1.0f});
    return qy * qx * qz;
}

// With R = Ry(y) * Rx(x) * Rz(z), the matrix entries give
//   R[1][2] = -sin x,  R[0][2] = sin y cos x,  R[2][2] = cos y cos x,
//   R[1][0] = cos x sin z,  R[1][1] = cos x cos z   (row, column).
// At cos x = 0 only y - z (pitch +90) or y + z (pitch -90) is defined; we put it all in y.
// The entries are exact (double) functions of the given quaternion, so atan2 stays accurate
// until cos x nears double rounding; folding any earlier would drop real roll.
glm::vec3 toEuler(const glm::quat& qIn) {
    const double len =
        std::sqrt(double(qIn.w) * qIn.w + double(qIn.x) * qIn.x + double(qIn.y) * qIn.y + double(qIn.z) * qIn.z);
    if (!(len > 0.0) || !std::isfinite(len)) return {0.0f, 0.0f, 0.0f};
    const double w = qIn.w / len, x = qIn.x / len, y = qIn.y / len, z = qIn.z / len;

    const double m12 = 2.0 * (y * z - w * x);
    const double sinPitch = std::clamp(-m12, -1.0, 1.0);
    const double pitch = std::asin(sinPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (std::fabs(sinPitch) < 1.0 - 1e-14) {
        const double m02 = 2.0 * (x * z + w * y);
        const double m22 = 1.0 - 2.0 * (x * x + y * y);
        const double m10 = 2.0 * (x * y + w * z);
        const double m11 = 1.0 - 2.0 * (x * x + z * z);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        const double m00 = 1.0 - 2.0 * (y * y + z * z);
        const double m20 = 2.0 * (x * z - w * y);
        yaw = std::atan2(-m20, m00);
    }
    return {wrapDegrees(pitch * kDegPerRad), wrapDegrees(yaw * kDegPerRad), wrapDegrees(roll * kDegPerRad)};
}

glm::vec3 forward(const glm::quat& q) { return q * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 right(const glm::quat& q) { return q * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 up(const glm::quat& q) { return q * glm::vec3(0.0f, 1.0f, 0.0f); }

glm::quat lookRotation(const glm::vec3& fwd, const glm::vec3& upHint) {
    const float len = glm::length(fwd);
    if (!(len > 1e-12f) || !std::isfinite(len)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = fwd / len;

    glm::vec3 r = glm::cross(upHint, f);
    float rLen = glm::length(r);
    if (!(rLen > 1e-6f) || !std::isfinite(rLen)) {
        // No usable up: any right perpendicular to forward will do; keep it well conditioned.
        const glm::vec3 axis = leastAlignedAxis(f);
        r = axis - f * glm::dot(f, axis);
        rLen = glm::length(r);
    }
    r /= rLen;
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine::mathf
