/*
 * Writes the distances to the camera every frame, so values changed during play take effect too.
 */
#include "world/Layer_Distance.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace game {

void Layer_Distance::Apply() {
  if (auto* camera = GetComponent<eng::Camera>()) camera->layerCullDistances = distances;
}

void Layer_Distance::Start() { Apply(); }
void Layer_Distance::Update() { Apply(); }

}  // namespace game
