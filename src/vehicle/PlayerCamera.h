#pragma once
// The walking camera: orbits the player's character under touch-drag (or
// mouse) control, sways a little with the character's speed, looks slightly
// ahead in the drag direction and pulls in when something blocks the view.
#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"

namespace game {

struct LineOfSight;

class PlayerCamera : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;  // the character followed
  int lineOfSightMask = 0;
  float smoothTime = 0.15f;   // smoothing of the three orbit angles
  float smoothRotate = 0.1f;  // smoothing of the look-at point
  float xSpeed = 150, ySpeed = 150;
  float yMinLimit = -40, yMaxLimit = 60;
  float cameraDistance = 2.5f;
  eng::Vector3 targetOffset{0, 0, 0};  // x sideways, y up
  bool visibleMouseCursor = true;
  float x = 0, y = 0, z = 0;  // wanted yaw and pitch
  float xSmooth = 0, ySmooth = 0, zSmooth = 0;
  float xSmooth2 = 0, ySmooth2 = 0;  // smoothed drag rates, for the look-ahead
  float distance = 10;
  float xVelocity = 0, yVelocity = 0, zVelocity = 0, xSmooth2Velocity = 0, ySmooth2Velocity = 0,
        distanceVelocity = 0;
  eng::Vector3 posVelocity{0, 0, 0};
  eng::Vector3 targetPos{0, 0, 0};
  eng::Quaternion rotation{1, 0, 0, 0};
  // Over a low obstacle (a car beside the character) the pull-in alone would
  // put the camera against the face: while the line of sight is free for less
  // than `nearestOrbit`, the orbit rises over the obstacle, and eases back
  // down over about `liftEase` seconds once it has passed.
  float nearestOrbit = 1.2f;
  float liftEase = 0.3f;
  float lift = 0, liftVelocity = 0;  // degrees added to the pitch, and its smoothing state

  void Start() override;
  void LateUpdate() override;

  float AdjustLineOfSight(const eng::Vector3& target, const eng::Vector3& direction) const;
  // Wraps once into -360 … 360, then clamps to min … max.
  static float ClampAngle(float angle, float min, float max);
  // A sway of `angle` degrees peak to peak, centred on 0, at `speed`.
  static float CameraMotion(float speed, float angle);

 private:
  void ReadDrag(float dt);
  // The pitch to add to `rotation` (unlifted) for a view from the look
  // point: none while the view is free for `nearestOrbit`, else the least
  // lift that clears the whole orbit (or, failing that, gives that much
  // room, or the most room up to the pitch limit). level gets the line of
  // sight at the unlifted pitch.
  float LiftNeeded(const eng::Vector3& lookPoint, LineOfSight& level) const;
};

}  // namespace game
