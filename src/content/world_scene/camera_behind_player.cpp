#include "content/world_scene/camera_behind_player.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "vehicle/PlayerCamera.h"

namespace content {

void CameraBehindPlayer::Start() {
  auto* walking = GetComponent<game::PlayerCamera>();
  if (!walking || !walking->target) return;
  const eng::Transform& player = *walking->target;
  eng::Transform& cam = transform();
  cam.SetRotation(eng::Quat::Euler(pitch, player.eulerAngles().y, 0));
  cam.SetPosition(player.position() + walking->targetOffset - cam.forward() * walking->cameraDistance);
  // The smoothed angles start where the wanted ones will, so the view does
  // not swing round from yaw 0 on the first frames.
  walking->xSmooth = cam.eulerAngles().y;
  walking->ySmooth = pitch;
}

}  // namespace content
