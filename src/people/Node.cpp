/*
 * Classifies a waypoint as it wakes, by whether its next link carries a WaysControl.
 */
#include "people/Node.h"

#include "people/WaysControl.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace game {

void Node::Awake() {
  const std::string& name = gameObject().name;
  if (!previousNode) eng::Log("previousNode is missing on : " + parentPath + " Node " + name);
  // Without a next link nodeState keeps the value it had.
  if (nextNode)
    nodeState = nextNode->GetComponent<WaysControl>() ? "NextPoint" : "PreviousPoint";
  else
    eng::Log("NextNode is missing on : " + parentPath + " Node " + name);
}

}  // namespace game
