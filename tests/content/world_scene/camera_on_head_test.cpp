// The walking camera while the character gets into the car: it aims at the
// character's head (the standing look height above the feet lies over the
// roof once the character is in), swings round to the driver's door and
// looks down at it.
#include "content/world_scene/camera_on_head.h"

#include <algorithm>

#include "content/characters/character_rig.h"
#include "content/world_scene/walking_camera.h"
#include "platform/physics/colliders.h"
#include "vehicle/drive_vehicle/drive_fixture.h"

namespace {

using eng::Vector3;
using game::PlayerCarStatus;

class CameraOnHeadTest : public DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    onHead = walkingCamera->gameObject().AddComponent<content::CameraOnHead>();
    onHead->driver = drive;
    head = player->GetComponentInChildren<content::CharacterRig>()->bone(content::Bone::Head);
    onHead->head = head;
    walkingCamera->x = -60;  // looking away from the door side
  }
  // How far above a point the camera's line of view passes.
  float OffAim(const Vector3& p) const {
    const eng::Transform& cam = walkingCamera->transform();
    const Vector3 ahead = cam.forward();
    return (cam.position() + ahead * eng::Vec3::Dot(p - cam.position(), ahead)).y - p.y;
  }
  content::CameraOnHead* onHead = nullptr;
  eng::Transform* head = nullptr;
};

TEST_F(CameraOnHeadTest, WhileTheCharacterGetsInTheCameraAimsAtItsHeadFromTheDoorSideLookingDown) {
  Seconds(0.5);
  hub->GetInVehicle();
  ASSERT_TRUE(RunUntilStep(PlayerCarStatus::inCar));
  // From climbing in until the door is shut, the line of view passes just
  // over the head; once the character sits it passes well under the old
  // look point at the standing height above the feet (over the roof).
  float worstHead = 0, nearestStanding = -100;
  ASSERT_TRUE(RunUntil([&] {
    worstHead = std::max(worstHead, std::abs(OffAim(head->position()) - onHead->aboveHead));
    if (drive->carStatus() == PlayerCarStatus::RollDoor) {
      const Vector3 standing = player->transform().position() + Vector3(0, onHead->standingHeight, 0);
      nearestStanding = std::max(nearestStanding, OffAim(standing));
    }
    return drive->carStatus() == PlayerCarStatus::Sit;
  }));
  EXPECT_LT(worstHead, 0.2f) << "the head stays on the line of view";
  EXPECT_LT(nearestStanding, -0.3f) << "not the standing height above the feet";

  const eng::Transform& cam = walkingCamera->transform();
  EXPECT_LT(car->transform().InverseTransformPoint(cam.position()).x, -1.5f) << "the camera stands at the driver's door";
  EXPECT_LT(cam.forward().y, -0.15f) << "and looks down";
}

// Whether a point lies inside the character's capsule or one of the car's
// solid boxes.
bool InsideSolid(const eng::GameObject& character, const eng::GameObject& car, const Vector3& p) {
  const auto* capsule = character.GetComponent<eng::CapsuleCollider>();
  const Vector3 c = character.transform().InverseTransformPoint(p) - capsule->center();
  const float reach = capsule->height() / 2 - capsule->radius();
  if (eng::Vec3::Magnitude(c - Vector3(0, std::clamp(c.y, -reach, reach), 0)) < capsule->radius()) return true;
  for (const auto* box : car.GetComponentsInChildren<eng::BoxCollider>()) {
    if (box->isTrigger()) continue;
    const Vector3 b = box->transform().InverseTransformPoint(p) - box->center(), half = box->size() / 2.0f;
    if (std::abs(b.x) < half.x && std::abs(b.y) < half.y && std::abs(b.z) < half.z) return true;
  }
  return false;
}

// Once out, the player turns the view round through the car's side at a
// few pitches. The car blocks the line of sight half a metre from the
// character; the camera must rise over it rather than pull in against the
// face, and never stand inside the character or the car.
TEST_F(CameraOnHeadTest, TurningTheViewOverTheParkedCarKeepsTheCameraOffTheCharacter) {
  content::SetUpWalkingCamera(*walkingCamera);
  Seconds(0.5);
  hub->GetInVehicle();
  ASSERT_TRUE(RunUntilStep(PlayerCarStatus::Sit));
  Seconds(1.5);
  hub->GetOutVehicle();
  ASSERT_TRUE(RunUntil([&] { return !drive->isGettingOnCar(); }));
  const eng::Transform& cam = walkingCamera->transform();
  for (float pitch : {-30.0f, 0.0f, 5.0f, 20.0f}) {
    SCOPED_TRACE(pitch);
    walkingCamera->y = pitch;
    eng::Input::SetVirtualAxis("Camera X", 0.5f);  // 1.5 degrees a frame: a full turn in 4 s
    float nearestHead = 100;
    int inside = 0;
    for (int i = 0; i < 240; ++i) {
      Frames(1);
      nearestHead = std::min(nearestHead, eng::Vec3::Distance(cam.position(), head->position()));
      inside += InsideSolid(*player, *car, cam.position());
    }
    eng::Input::SetVirtualAxis("Camera X", 0);
    EXPECT_GT(nearestHead, 1.0f);
    EXPECT_EQ(inside, 0) << "frames with the camera inside the character or the car";
  }
}

}  // namespace
