/*
 * Start gathers the references once, and FixedUpdate then turns the wheel's ground contact into
 * sections of a mark. lastSkidmark carries the link from one physics step to the next.
 */
#include "vehicle/WheelSkidmarks.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "vehicle/Skidmarks.h"

namespace game {

void WheelSkidmarks::Start() {
  skidCaller = &transform().root().gameObject();
  wheel_col = GetComponent<eng::WheelCollider>();
  body_ = skidCaller->GetComponent<eng::Rigidbody>();
  skidmarks = Skidmarks::First();
  if (!skidmarks) eng::Log("No skidmarks object found. Skidmarks will not be drawn");
}

void WheelSkidmarks::FixedUpdate() {
  if (!skidmarks || !wheel_col) return;
  eng::WheelHit hit;
  const bool grounded = wheel_col->GetGroundHit(hit);
  // Slip to either side counts alike, and a wheel off the ground counts as 0.
  const float s = grounded ? std::abs(hit.sidewaysSlip) : 0.0f;
  if (s > startSlipValue) {
    // Two steps ahead along the car's motion, so the mark keeps up with the drawn car.
    const eng::Vector3 velocity = body_ ? body_->velocity() : eng::Vector3{0, 0, 0};
    // At 20 m/s with a 0.02 s step the point lies 0.8 m ahead, and a slip of 0.6 is passed on as
    // 0.3.
    lastSkidmark = skidmarks->AddSkidMark(hit.point + velocity * (2 * eng::Time::fixedDeltaTime), hit.normal,
                                          s * 0.5f, lastSkidmark);
  } else {
    lastSkidmark = -1;
  }
}

}  // namespace game
