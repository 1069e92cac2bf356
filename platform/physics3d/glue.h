#pragma once
// Between our types and Bullet's, for the 3D physics library's own sources
// only: it includes Bullet, which nothing outside this folder sees.
#include <btBulletDynamicsCommon.h>

#include "core/vec.h"

namespace ps::bullet_glue {

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 ps3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat psq(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform bt(Vec3 position, Quat rotation) { return btTransform(bt(rotation), bt(position)); }

inline Vec3 absolute(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

}  // namespace ps::bullet_glue
