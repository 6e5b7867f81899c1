// The car-finder offer and the lost-car prompt, the finder itself (points
// strictly between 10 and 40 m from the camera), its error panel, the horn
// after a teleport, the withheld button, the minimap icon and the horn button.
#include "flow/UIGame_promt.h"
#include "flow/save_keys.h"
#include "world_fixture.h"

using eng::Prefs;
using eng::Vector3;
using game::UIGame_promt;

class CarFinderTest : public WorldControllerTest {
 protected:
  // The finder measures from the camera, so its place is fixed here and the points are laid out
  // around it.
  static constexpr Vector3 kCamera{700, 21, 1000};

  // The move comes after Build, so the world starts with its usual places and only the first
  // check, two seconds in, sees the distance.
  void BuildFarFromTheCar() {
    Build();
    camera->transform().SetPosition(kCamera);
    player->transform().SetPosition(kCamera + Vector3{0, -1, 2});  // 200 m from the car
  }
  // The offset is from the camera, so its length is the very distance the finder tests: {10, 0, 0}
  // lies at exactly 10 m. The yaw is the heading the car takes over when it lands there.
  eng::Transform* Point(const Vector3& offset, float yaw = 0) {
    auto* go = eng::GameObject::Create("teleport point");
    go->transform().SetPosition(kCamera + offset);
    go->transform().SetEulerAngles({0, yaw, 0});
    gc->teleport_points.emplace_back(&go->transform());
    return &go->transform();
  }
  bool ButtonShown() const { return gc->button_find_teleport_car->activeSelf(); }
  bool PanelShown() const { return gc->ui_panel_error_find_car->activeSelf(); }
  bool FlashShown() const { return gc->minimap_car_backflash->activeSelf(); }
};

TEST_F(CarFinderTest, FarFromTheCarTheButtonIsOfferedAndTheLostCarPromptRaisedOncePerGame) {
  BuildFarFromTheCar();
  // The check runs every 2 s, so 1.95 s falls just before the first one and another 0.1 s just
  // after it.
  Seconds(1.95);
  EXPECT_FALSE(ButtonShown());
  Seconds(0.1);
  EXPECT_TRUE(ButtonShown());
  EXPECT_TRUE(UIGame_promt::prompt_active);
  EXPECT_TRUE(UIGame_promt::prompt_stopactive);
  EXPECT_EQ(UIGame_promt::prompt_nomber, 6);
  EXPECT_TRUE(Prefs::HasKey(keys::lostMyCarPrompt_save));
  // Cleared by hand so that a second raise would show. The next check still finds the player far
  // away, and the stored key is what marks the prompt as used.
  UIGame_promt::prompt_active = UIGame_promt::prompt_stopactive = false;
  Seconds(2.0);
  EXPECT_FALSE(UIGame_promt::prompt_active) << "once per game";
  player->transform().SetPosition(CarAt() + Vector3{0, 0, 79});
  Seconds(2.0);
  EXPECT_FALSE(ButtonShown()) << "within 80 m";
}

TEST_F(CarFinderTest, ALowStoredPlayerHeightWithholdsTheOffer) {
  Prefs::SetFloat(keys::player_posY, 14.0f);  // the field reads 14.5
  Prefs::SetInt(keys::player_incar, 0);
  // The player is moved to a height of 20 here, yet the offer stays withheld: the check goes by
  // the height field read from the store, which the position pass does not refresh until 2.5 s.
  BuildFarFromTheCar();
  Seconds(2.05);
  EXPECT_FALSE(ButtonShown());
  EXPECT_FALSE(UIGame_promt::prompt_active);
  EXPECT_FALSE(Prefs::HasKey(keys::lostMyCarPrompt_save));
}

TEST_F(CarFinderTest, OnlyPointsStrictlyBetweenTenAndFortyMetresFromTheCameraAreCandidates) {
  BuildFarFromTheCar();
  // The first four points must be refused: two lie exactly on the limits, one is too near and one
  // too far. The two after them are 5 cm inside the limits, at 10.05 m and 39.95 m.
  Point({10, 0, 0});
  Point({0, 0, -40});
  Point({0, 0, 5});
  Point({0, 0, 60});
  const Vector3 a = Point({10.05f, 0, 0}, 30)->position();
  const Vector3 b = Point({0, 0, 39.95f}, 120)->position();
  bool sawA = false, sawB = false;
  // If both points are equally likely, twenty draws miss one of them about twice in a million
  // runs.
  for (int i = 0; i < 20; ++i) {
    // The car is put back before each draw, so a call that failed to move it would be seen at
    // neither point.
    car->transform().SetPosition({696, 20, 800});
    gc->ButtonTeleportMainCar();
    const Vector3 at = CarAt();
    const bool onA = eng::Vec3::Distance(at, a) < 1e-3f, onB = eng::Vec3::Distance(at, b) < 1e-3f;
    ASSERT_TRUE(onA || onB) << at.x << " " << at.z;
    ExpectYaw(Yaw(car), onA ? 30.0f : 120.0f);
    sawA |= onA;
    sawB |= onB;
  }
  EXPECT_TRUE(sawA && sawB) << "chosen at random among the candidates";
  // The candidate list is scratch space for one search. Left filled, it would carry old candidates
  // into the next call, after the camera had moved.
  EXPECT_TRUE(gc->near_teleport_points.empty());
  EXPECT_FALSE(gc->panelErrorFindCarActive);
}

TEST_F(CarFinderTest, WithNoCandidateTheErrorPanelShowsForFiveSecondsAndTheCarStays) {
  BuildFarFromTheCar();
  // Both points sit exactly on a limit, 10 m and 40 m, so the list of points is not empty but the
  // list of candidates is.
  Point({10, 0, 0});
  Point({-40, 0, 0});
  const Vector3 car0 = CarAt();
  gc->ButtonTeleportMainCar();
  Frames(1);
  EXPECT_TRUE(PanelShown());
  ExpectNear(CarAt(), car0);
  Seconds(4.9);
  EXPECT_TRUE(PanelShown());
  Seconds(0.2);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(gc->panelErrorFindCarActive);
  EXPECT_FALSE(gc->horn->isPlaying());
}

// Times run from the start: the teleport comes at 2.05 s, the horn at 3.05 s, the flash ends at
// 7.05 s and the button is withheld until 12.05 s. As the offer is only made at the checks every 2
// s, the one at 12 s falls just short and the button returns at 14 s.
TEST_F(CarFinderTest, AfterATeleportTheHornPlaysOnceAfterOneSecondAndTheButtonIsWithheldTenSeconds) {
  BuildFarFromTheCar();
  Point({20, 0, 0});
  Seconds(2.05);
  ASSERT_TRUE(ButtonShown());
  gc->ButtonTeleportMainCar();
  ExpectNear(CarAt(), kCamera + Vector3{20, 0, 0});
  Seconds(0.95);
  EXPECT_FALSE(gc->horn->isPlaying());
  EXPECT_TRUE(FlashShown());
  Seconds(0.1);
  EXPECT_TRUE(gc->horn->isPlaying());
  Seconds(1.0);
  EXPECT_FALSE(ButtonShown()) << "the check at 4 s finds the car near";
  // Walk far off again: the offer waits until the 10 s are up.
  player->transform().SetPosition(CarAt() + Vector3{0, 0, 200});
  Seconds(3.1);
  EXPECT_FALSE(FlashShown()) << "the flash lasts 5 s";
  Seconds(4.6);  // 9.75 s after the teleport; the check at 12 s still comes within the 10 s
  EXPECT_FALSE(ButtonShown());
  Seconds(2.4);  // the check at 14 s
  EXPECT_TRUE(ButtonShown());
}

TEST_F(CarFinderTest, TheMinimapIconFollowsTheCarTurnsWithTheCameraAndShowsOnlyOnFoot) {
  Build();
  // The camera is tilted by 10 degrees as well as turned by 30, and only the turn may reach the
  // icon.
  camera->transform().SetLocalEulerAngles({10, 30, 0});
  car->transform().SetPosition({500, 20, 600});
  Frames(1);
  ExpectNear(gc->minimap_car_icon->transform().localPosition(), {500, -62.3f, 600});
  ExpectYaw(gc->minimap_car_icon->transform().localEulerAngles().y, 30);
  EXPECT_TRUE(gc->minimap_car_icon->activeSelf());
  // An enabled vehicle camera is what tells the controller that the player is driving, so
  // switching it on is enough to hide the icon on the next frame.
  game::AIContoller::manager->vehicleCamera->SetEnabled(true);
  Frames(1);
  EXPECT_FALSE(gc->minimap_car_icon->activeSelf());
}

TEST_F(CarFinderTest, TheHornButtonPlaysWhileHeld) {
  Build();
  gc->HornOn();
  // This is a sound source apart from the one played after a teleport, so the two can be checked
  // independently.
  EXPECT_TRUE(gc->horn_2->isPlaying());
  gc->HornOff();
  EXPECT_FALSE(gc->horn_2->isPlaying());
}
