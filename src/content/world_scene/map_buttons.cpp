/*
 * Swaps two map objects by activating one and deactivating the other; an unset one is skipped.
 */
#include "content/world_scene/map_buttons.h"

namespace content {

void MapButtons::OpenBigMap() {
  if (bigMap) bigMap->SetActive(true);
  if (miniMap) miniMap->SetActive(false);
}

void MapButtons::CloseBigMap() {
  if (bigMap) bigMap->SetActive(false);
  if (miniMap) miniMap->SetActive(true);
}

}  // namespace content
