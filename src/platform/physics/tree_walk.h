#pragma once
// A walk of one of Bullet's bounding-volume trees for the leaves whose
// bounds meet a box: depth first, in the order Bullet's own walks take, so
// a caller meets the leaves in the order Bullet's query would hand them over.
// The stack is the caller's, kept from walk to walk so nothing allocates.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace eng::physics_detail {

// Calls visit(leaf) for each leaf met until it returns false.
template <class Visit>
void WalkTree(const btDbvtNode* root, const btDbvtVolume& box, std::vector<const btDbvtNode*>& stack, Visit&& visit) {
  if (!root) return;
  stack.clear();
  stack.push_back(root);
  while (!stack.empty()) {
    const btDbvtNode* n = stack.back();
    stack.pop_back();
    if (!Intersect(n->volume, box)) continue;
    if (n->isinternal()) {
      stack.push_back(n->childs[0]);
      stack.push_back(n->childs[1]);
    } else if (!visit(n)) {
      return;
    }
  }
}

}  // namespace eng::physics_detail
