/*
 * Places the cars once in Start, then destroys only this component, not its object.
 */
#include "content/traffic/traffic_placer.h"

#include "content/traffic/traffic_placement.h"
#include "platform/core/game_object.h"

namespace content::traffic {

void TrafficPlacer::Start() {
  PlaceTraffic(count, templates, keepClear, gap);
  eng::Destroy(this);
}

}  // namespace content::traffic
