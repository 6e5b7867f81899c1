/*
 * Copies vectors, rotations and poses component by component, with no change of axes or scale.
 */
#pragma once
// Conversions between the engine's GLM types and Bullet's.
#include <LinearMath/btTransform.h>

#include "platform/core/math/math.h"

namespace eng::physics_detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// GLM's constructor takes w first, Bullet's takes it last; mixing them up would still compile.
inline Quaternion ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace eng::physics_detail
