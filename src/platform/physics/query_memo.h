#pragma once
// A query asked again and again from one place (a person standing still
// probes the ground under its feet and the room over its head every frame).
// The memo keeps the last question and answer with a fingerprint of every
// object whose bounds reach the query's box: which object, its pose and
// bounds, its shape and that shape's revision, and what decides whether
// queries see it. The same question among the same unchanged objects has
// the same answer, given then without testing any shape; a moved, changed,
// new or removed object there, or any other question, asks the world again.
// A question is fingerprinted only from its second asking on, so that one
// asked from a new place every frame (a walker's) costs nothing extra.
#include <cstdint>

#include "platform/core/math/math.h"
#include "platform/physics/collision.h"

namespace eng {

class QueryMemo {
 public:
  struct Question {
    const void* world = nullptr;
    Vector3 from{0, 0, 0}, to{0, 0, 0};
    float radius = 0;
    int layerMask = 0;
    bool hitTriggers = false;
    const void* ignoreBody = nullptr;
    bool operator==(const Question&) const = default;
  };
  // Two independent sums over the objects met, and their count (below 0:
  // not taken).
  struct Print {
    uint64_t a = 0, b = 0;
    int count = -1;
    bool operator==(const Print&) const = default;
  };

  bool Asked(const Question& q) const { return known_ && q == question_; }
  // The answer kept for this question among these objects, or null.
  const bool* Recall(const Question& q, const Print& p) const {
    return Asked(q) && print_.count >= 0 && p == print_ ? &found_ : nullptr;
  }
  const RaycastHit& hit() const { return hit_; }
  void Keep(const Question& q, const Print& p, bool found, const RaycastHit& hit = {}) {
    known_ = true;
    question_ = q;
    print_ = p;
    found_ = found;
    hit_ = hit;
  }
  void Clear() { known_ = false; }

 private:
  bool known_ = false;
  Question question_;
  Print print_;
  bool found_ = false;
  RaycastHit hit_;
};

// The memos of two queries asked together, sharing one fingerprint.
struct QueryMemoPair {
  QueryMemo ray, sweep;
};

}  // namespace eng
