/*
 * Implements scalar, vector and quaternion helpers on top of glm. Scalar angle functions build on
 * DeltaAngle and Repeat, and the vector and quaternion code borrows Clamp01 and the degree
 * conversions. No state is kept between calls: the damped followers hold their speed in the
 * caller's velocity, which has to be passed back on the next step. Several functions test for
 * near-zero input first, because dividing by it would give NaN or infinity.
 */
#include "platform/core/math/math.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace Mathf {
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0. Descending ranges work: (10, 0, 8) gives -2 /
// -10 = 0.2.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// The result is not wrapped: from 350 to 10 at t = 1 it is 370.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Within reach the target is returned as given; otherwise the result may leave 0..360, as
  // current + delta does.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Repeat(float x, float length) {
  // floor makes negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330. For a tiny
  // negative x, rounding can yield length itself.
  return Clamp(x - std::floor(x / length) * length, 0.0f, length);
}

float PingPong(float x, float length) {
  // Folds a ramp of twice the length: x = 7 with length 5 gives 5 - |7 - 5| = 3.
  x = Repeat(x, length * 2.0f);
  return length - std::fabs(x - length);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // From 10 to 350 Repeat gives 340, so the short way is -20; exactly 180 stays positive.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x), the decay over this step.
  float expo = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed. target is then moved to match, which is why originalTo
  // is kept for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * expo;
  // From 0 to 10 with smoothTime 1, deltaTime 0.1 and no velocity, expo is about 0.819, output
  // about 0.17 and velocity about 3.28.
  float output = target + (change + temp) * expo;
  // Never overshoot the original target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

bool Approximately(float a, float b) {
  // Relative for large values, absolute for small ones: 1000 allows 0.001, 0.5 allows 1e-6.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace Mathf

namespace Vec3 {
float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
Vector3 Normalized(const Vector3& v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : zero;
}
float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float m = Magnitude(d);
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}
Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  float sq = SqrMagnitude(onNormal);
  if (sq < Mathf::Epsilon) return zero;
  // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0,
  // 0) is scaled by 6 / 4 and gives (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sq);
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  return v - Project(v, planeNormal);
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float sq = SqrMagnitude(v);
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}
float Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float deltaTime, float maxSpeed) {
  Vector3 out;
  for (int i = 0; i < 3; ++i)
    out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime,
                               maxSpeed);
  return out;
}
}  // namespace Vec3

namespace Quat {
Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * Mathf::Deg2Rad, Vec3::Normalized(axis));
}

Quaternion Euler(float pitch, float yaw, float roll) {
  // The axes are of unit length already: AngleAxis would divide them by 1.
  return glm::angleAxis(yaw * Mathf::Deg2Rad, Vec3::up) * glm::angleAxis(pitch * Mathf::Deg2Rad, Vec3::right) *
         glm::angleAxis(roll * Mathf::Deg2Rad, Vec3::forward);
}
Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
Quaternion Yaw(float yaw) { return glm::angleAxis(yaw * Mathf::Deg2Rad, Vec3::up); }

static float Wrap360(float deg) {
  // Repeat may round up to 360 itself, which must read as 0.
  float r = Mathf::Repeat(deg, 360.0f);
  return r >= 360.0f ? 0.0f : r;
}

Vector3 ToEuler(const Quaternion& qIn) {
  // R = Ry * Rx * Rz. Row 1 column 2 of R is -sin(pitch).
  Quaternion q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);  // m[col][row]
  float sp = -m[2][1];
  sp = Mathf::Clamp(sp, -1.0f, 1.0f);
  float pitch = std::asin(sp);
  float yaw, roll;
  if (std::fabs(sp) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold everything into yaw.
    roll = 0.0f;
    // Yaw and roll turn about the same line here, so only their combination is known: pitch 90,
    // yaw 50, roll 20 comes back as yaw 30, roll 0.
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(pitch * Mathf::Rad2Deg), Wrap360(yaw * Mathf::Rad2Deg),
          Wrap360(roll * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 z = Vec3::Normalized(forward);
  if (Vec3::SqrMagnitude(z) < 1e-10f) return identity;
  Vector3 x = Vec3::Cross(up, z);
  if (Vec3::SqrMagnitude(x) < 1e-10f) {
    // Forward parallel to up: pick any perpendicular right vector.
    x = Vec3::Cross(std::fabs(z.y) < 0.9f ? Vec3::up : Vec3::forward, z);
  }
  x = Vec3::Normalized(x);
  Vector3 y = Vec3::Cross(z, x);
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Vec3::Normalized(from), b = Vec3::Normalized(to);
  float d = Vec3::Dot(a, b);
  if (d > 0.999999f) return identity;
  // For opposite vectors 1 + d and the cross product both vanish, so a half turn about a
  // perpendicular axis is used.
  if (d < -0.999999f) {
    Vector3 axis = Vec3::Cross(Vec3::right, a);
    if (Vec3::SqrMagnitude(axis) < 1e-6f) axis = Vec3::Cross(Vec3::up, a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vec3::Cross(a, b);
  // w = 1 + cos and |c| = sin normalise to the half-angle form without trigonometry. +Z to +X
  // gives (1, 0, 1, 0), a quarter turn about Y.
  return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // b and -b are the same rotation; the sign chosen gives the shorter way.
  Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(Quaternion(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t,
                                   a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  d = std::min(d, 1.0f);
  // So close to 1, acos is mostly rounding error. RotateTowards relies on the exact 0 to avoid
  // dividing by it.
  return d > 0.9999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }
}  // namespace Quat

}  // namespace eng
