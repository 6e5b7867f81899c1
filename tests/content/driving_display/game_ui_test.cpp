// The driving display in the world: the speed label, the needles, the
// get-out button and the panels it switches with the driving camera.
#include <cmath>

#include "display_fixture.h"
#include "content/vehicles/car_body_elements.h"
#include "garage/Garage_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "vehicle/Car_noexit_collider_controll.h"

namespace {

using eng::GameObject;

// Measures the angle between whole rotations, not the difference of two z values, so -10 and 350
// count as the same needle position.
float TurnFrom(const GameObject& needle, float z) {
  return eng::Quat::Angle(needle.transform().localRotation(), eng::Quat::Euler(0, 180, z));
}

TEST_F(DisplayTest, TheDisplayReadsTheCarsRecordAndTheDoorTrigger) {
  Load();
  Frames(2);
  driving->SetEnabled(true);
  auto* garage = GameObject::Find("Garage_controller")->GetComponent<game::Garage_controller>();
  // The speed needle stands at -130 plus 1.2 per km/h: 20 gives -106. The rev needle stands at
  // -202.5 plus 0.055 per rpm, with rpm held between 1420 and 6020: 3000 gives -37.5, while 0
  // reads as 1420 and 9000 as 6020. The label cuts decimals off, so 19.9 shows 19. Getting out is
  // offered only below 20 with the exit free, and language 1 alone changes the unit's text.
  const struct {
    float speed, rpm;
    bool exitFree;
    float language;
    const char* text;
    bool getOut;
    float speedNeedle, revNeedle;
  } rows[] = {
      {19.9f, 0, true, 0, "19 km/h", true, -106.12f, -124.4f},
      {20.0f, 1420, true, 0, "20 km/h", false, -106, -124.4f},
      {0, 5200, false, 0, "0 km/h", false, -130, 83.5f},
      {63.7f, 6020, true, 0, "63 km/h", false, -53.56f, 128.6f},
      {63.7f, 9000, true, 1, "63 км/ч", false, -53.56f, 128.6f},
      {63.7f, 3000, true, 2, "63 km/h", false, -53.56f, -37.5f},
      {100, 3000, true, 0, "100 km/h", false, -10, -37.5f},
      {234, 3000, true, 0, "234 km/h", false, 150.8f, -37.5f},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    driver->vehicleSpeed = r.speed;
    driver->motorRPM = r.rpm;
    game::Car_noexit_collider_controll::outcat_possible = r.exitFree;
    garage->language_nomber = r.language;
    // Called by hand with no frame in between, so nothing else in the world can change the values
    // just set.
    ui->Update();
    EXPECT_EQ(ui->vehicleUI.speedText->text(), r.text);
    EXPECT_EQ(ui->button_outcar->activeSelf(), r.getOut);
    EXPECT_LT(TurnFrom(*ui->speed_needle, r.speedNeedle), 0.05f);
    EXPECT_LT(TurnFrom(*ui->power_needle, r.revNeedle), 0.05f);
  }
}

TEST_F(DisplayTest, TheDrivingCameraSwitchesThePanelsAndTheDoorTriggerAndAMissingPanelLeavesTheRest) {
  // -1 leaves both panels in place, 0 removes the vehicle panel and 1 the player panel. Each pass
  // loads a fresh world, so one removal does not carry over to the next.
  for (int missing = -1; missing < 2; ++missing) {
    SCOPED_TRACE(missing);
    Load();
    // Kept before the display's own reference is cleared, so the panel that remains can be checked
    // by the same code in every pass.
    const eng::Ref<GameObject> vehicle = ui->panels.vehicleControl, player = ui->panels.playerControl;
    if (missing == 0) ui->panels.vehicleControl = nullptr;
    if (missing == 1) ui->panels.playerControl = nullptr;
    for (bool drivingView : {true, false, true}) {
      driving->SetEnabled(drivingView);
      Frames(1);
      if (missing != 0) EXPECT_EQ(vehicle->activeSelf(), drivingView);
      if (missing != 1) EXPECT_EQ(player->activeSelf(), !drivingView);
      EXPECT_EQ(ui->door_no_ext_collision->activeSelf(), drivingView);
    }
  }
}

TEST_F(DisplayTest, GettingInOffersGetOutWhenStoppedUnlessACarStandsAtTheDriversDoor) {
  Load();
  Frames(2);
  GameObject* player = &walking->target->gameObject();
  // The offset is in the car's own space, 1.6 to its left, so it lands at the door whichever way
  // the car faces.
  player->transform().SetPosition(car->transform().TransformPoint({-1.6f, 0, 0.3f}));
  Seconds(0.3);
  game::GameControl::manager->GetInVehicle();
  // Getting in takes time, so this waits up to 1200 frames, 20 seconds at the fixture's step, and
  // stops as soon as the driving camera is on.
  for (int i = 0; i < 20 * 60 && !driving->enabled(); ++i) Frames(1);
  ASSERT_TRUE(driving->enabled());
  Seconds(1);
  EXPECT_TRUE(ui->panels.vehicleControl->activeSelf());
  EXPECT_FALSE(ui->panels.playerControl->activeSelf());
  EXPECT_TRUE(ui->door_no_ext_collision->activeSelf());
  EXPECT_TRUE(ui->button_outcar->activeSelf()) << "stopped, nothing at the door";

  // A car parked against the driver's door.
  GameObject* other = GameObject::Create("parked");
  other->tag = "Vehicle";
  other->AddComponent<eng::BoxCollider>()->SetSize({1.8f, 1.4f, 4.4f});
  // Kinematic, so it stays exactly where it is put and neither falls nor gets pushed away.
  other->AddComponent<eng::Rigidbody>()->SetKinematic(true);
  // Centred 2.2 to the left and 1.8 wide, the box covers 1.3 to 3.1 from the car's middle line.
  other->transform().SetPosition(car->transform().TransformPoint({-2.2f, 0.5f, 0}));
  other->transform().SetRotation(car->transform().rotation());
  Seconds(0.5);
  EXPECT_FALSE(ui->button_outcar->activeSelf());
  other->transform().SetPosition(car->transform().TransformPoint({-30, 0.5f, 0}));  // driven off
  Seconds(0.5);
  EXPECT_TRUE(ui->button_outcar->activeSelf());

  game::GameControl::manager->GetOutVehicle();
  for (int i = 0; i < 20 * 60 && driving->enabled(); ++i) Frames(1);
  // One more frame after the driving camera goes off, so the display can switch its panels before
  // they are checked.
  Frames(1);
  EXPECT_TRUE(ui->panels.playerControl->activeSelf());
  EXPECT_FALSE(ui->panels.vehicleControl->activeSelf());
  EXPECT_FALSE(ui->door_no_ext_collision->activeSelf());
}

TEST_F(DisplayTest, TheLongestRussianSpeedFitsItsLabel) {
  Load();
  Frames(1);
  eng::Text& label = *ui->vehicleUI.speedText;
  label.SetText("240 км/ч");
  // Checked before the size, since a measurement says little if the font lacks some of the
  // Cyrillic letters.
  EXPECT_EQ(label.missingGlyphCount(), 0);
  const eng::Rect box = label.GetComponent<eng::RectTransform>()->rect();
  EXPECT_LE(label.preferredSize().x, box.width);
  EXPECT_LE(label.preferredSize().y, box.height);
}

}  // namespace
