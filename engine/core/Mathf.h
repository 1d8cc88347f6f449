#pragma once
// Scalar, vector and rotation helpers with the game's conventions.
//
// Frame: +x right, +y up, +z forward (left-handed). A positive angle about +y turns forward
// towards right, about +x pitches forward down, about +z rolls the top to the left.
// Euler angles are degrees, applied z first, then x, then y; read back in [0, 360).
// "Nearest" rounding is halves-to-even throughout the game.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::mathf {

/// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
/// NaN gives 0; values beyond int's range saturate.
int roundToInt(float v);
/// A speed in m/s as the game states speeds: km/h (× 3.6), a whole number, halves to even.
int wholeKmh(float metresPerSecond);
/// Nearest whole number as a float, halves to the even neighbour. NaN and infinities pass through.
float round(float v);

/// `a` when t <= 0, `b` when t >= 1, straight in between.
float lerp(float a, float b, float t);
/// a + (b - a) * t for any t.
float lerpUnclamped(float a, float b, float t);
/// Where `v` lies between a and b as a fraction clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);
/// `lo` when v < lo, `hi` when v > hi, else v (lo is checked first).
float clamp(float v, float lo, float hi);
int clamp(int v, int lo, int hi);
/// a + b held to int's range: past the top it stays at the largest int, past the bottom at the
/// smallest, never wrapping. Cash, scores and counts in the profile are summed with it.
int addSaturated(int a, int b);
float clamp01(float v);
/// Steps `current` towards `target` by at most `maxDelta` without overshooting.
float moveTowards(float current, float target, float maxDelta);
/// Shortest signed turn from angle a to angle b, degrees, in (-180, 180].
float deltaAngle(float a, float b);
/// Blends angles a -> b (degrees) along the shortest turn; t clamped to [0, 1].
float lerpAngle(float a, float b, float t);
/// Wraps t into [0, length]; length must be > 0 (else 0).
float repeat(float t, float length);
/// -1 for negative values, 1 otherwise (0 gives 1).
float sign(float v);
/// True when a and b differ by no more than float rounding noise at their scale.
bool approximately(float a, float b);

/// Componentwise lerp, t clamped to [0, 1].
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
/// Spherical blend along the shorter arc, t clamped to [0, 1].
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
/// Length of v (m when v is a displacement, m/s when a velocity).
float magnitude(const glm::vec3& v);

/// Rotation from Euler degrees (x pitch, y yaw, z roll), applied z, then x, then y.
glm::quat fromEuler(const glm::vec3& degrees);
/// Euler degrees of q in the same order, each in [0, 360). At pitch +-90 the roll is
/// folded into the yaw (roll reads 0).
glm::vec3 toEuler(const glm::quat& q);

/// q applied to +z, +x and +y.
glm::vec3 forward(const glm::quat& q);
glm::vec3 right(const glm::quat& q);
glm::vec3 up(const glm::quat& q);

/// Rotation whose forward is `fwd` and whose up lies towards `upHint`. A zero or non-finite
/// `fwd` gives identity; when fwd is parallel to upHint the right axis is chosen for it.
glm::quat lookRotation(const glm::vec3& fwd, const glm::vec3& upHint = glm::vec3(0.0f, 1.0f, 0.0f));

}  // namespace engine::mathf
