/*
 * Copies the first child node's mode to every child that has a Node, and changes no modes when the
 * first child is absent or has none.
 */
#include "people/VehiclePath.h"

#include "people/Node.h"
#include "platform/core/game_object.h"

namespace game {

void VehiclePath::Start() {
  const eng::Transform& self = transform();
  if (self.childCount() == 0) return;
  firstNode = self.GetChild(0);
  const Node* first = firstNode->GetComponent<Node>();
  if (!first) return;
  for (eng::Transform* child : self.children())
    if (Node* n = child->GetComponent<Node>()) n->mode = first->mode;
}

}  // namespace game
