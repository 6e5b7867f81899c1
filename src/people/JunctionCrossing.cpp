#include "people/JunctionCrossing.h"

namespace game {
namespace {

// Which side of the line a-b the point p lies: the sign of the cross product.
float Side(float ax, float az, float bx, float bz, float px, float pz) {
  return (bx - ax) * (pz - az) - (bz - az) * (px - ax);
}

// The two segments cross at a point inside both.
bool Cross(const JunctionCrossing::Path& a, const JunctionCrossing::Path& b) {
  const float s1 = Side(a.fromX, a.fromZ, a.toX, a.toZ, b.fromX, b.fromZ);
  const float s2 = Side(a.fromX, a.fromZ, a.toX, a.toZ, b.toX, b.toZ);
  const float s3 = Side(b.fromX, b.fromZ, b.toX, b.toZ, a.fromX, a.fromZ);
  const float s4 = Side(b.fromX, b.fromZ, b.toX, b.toZ, a.toX, a.toZ);
  return s1 * s2 < 0 && s3 * s4 < 0;
}

}  // namespace

bool JunctionCrossing::Meet(int entryA, int exitA, const Path& a, int entryB, int exitB, const Path& b) {
  if (entryA == entryB) return false;
  return exitA == exitB || Cross(a, b);
}

bool JunctionCrossing::Ask(const void* car, int entry, int exit, const Path& path, double now, bool inside) {
  Claim* mine = nullptr;
  Claim* free = nullptr;
  for (Claim& c : claims_) {
    if (c.car && now - c.renewed > kLapse) c.car = nullptr;
    if (c.car == car) mine = &c;
    else if (!c.car && !free) free = &c;
  }
  if (!mine) {
    // Every claim taken: the car waits for one to free.
    if (!free) return inside;
    mine = free;
    *mine = {car, entry, exit, path, now, now, false};
  }
  mine->renewed = now;
  if (mine->entry != entry || mine->exit != exit) *mine = {car, entry, exit, path, now, now, mine->crossing};
  if (mine->crossing) return true;
  if (!inside && now - mine->since < kPatience)
    for (const Claim& c : claims_) {
      if (&c == mine || !c.car || !Meet(entry, exit, path, c.entry, c.exit, c.path)) continue;
      if (c.crossing || c.since < mine->since) return false;
    }
  mine->crossing = true;
  return true;
}

void JunctionCrossing::Release(const void* car) {
  for (Claim& c : claims_)
    if (c.car == car) c.car = nullptr;
}

}  // namespace game
