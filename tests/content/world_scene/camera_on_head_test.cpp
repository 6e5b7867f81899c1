// The walking camera while the character gets into the car: it aims at the
// character's head (the standing look height above the feet lies over the
// roof once the character is in), swings round to the driver's door and
// looks down at it.
#include "content/world_scene/camera_on_head.h"

#include "content/characters/character_rig.h"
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

}  // namespace
