/*
 * Runs the car camera through real frames and checks where it ends up, in the chase view and in
 * the numbered fixed views. Build makes the car, its camera and the hub; the tests then step the
 * view by hub call or key, or change the scene, and read the camera's transform. Switch ties these
 * together: 0 is the chase view, and n follows cameraSwitchView[n - 1]. Turning is eased, so
 * checks of a final pose first wait two or three seconds, while checks of the easing look after
 * one frame.
 */
#include "camera_fixture.h"
#include "people/AIContoller.h"
#include "platform/core/input/scripted_input.h"
#include "vehicle/GameControl.h"
#include "vehicle/VehicleCamera.h"

using namespace eng;
using game::VehicleCamera;

class VehicleCameraTest : public CameraTest {
 protected:
  // A car at `at` with a windscreen and `views` fixed views, the driving
  // camera following it, and the command hub that steps the views.
  void Build(int views, const Vector3& at = {0, 0, 0}, const Vector3& euler = {0, 0, 0}) {
    car = Node("car", at, euler);
    glass = Node("front_glass", at + Vector3(0, 1, 1), euler, car);
    cam = Node("Main Camera", {0, 0, 0})->AddComponent<VehicleCamera>();
    cam->target = &car->transform();
    cam->car_front_glass = glass;
    cam->lineOfSightMask = LayerMask::All;
    // View n stands at index n - 1 and faces 90 × (n - 1) degrees, so neighbouring views differ in
    // both place and heading and can't be mistaken for each other.
    for (int i = 0; i < views; ++i)
      cam->cameraSwitchView.push_back(
          &Node("view", at + Vector3(0.5f * i, 1, -1.0f * i), {0, 90.0f * i, 0}, car)->transform());
    // The fixture never hands the hub a camera; the population's vehicleCamera is the only
    // reference to it set here.
    auto* population = GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
    population->vehicleCamera = cam;
    hub = GameObject::Create("GameControl")->AddComponent<game::GameControl>();
    Frames(1);
  }
  Vector3 CamPos() const { return cam->transform().position(); }

  GameObject* car = nullptr;
  GameObject* glass = nullptr;
  VehicleCamera* cam = nullptr;
  game::GameControl* hub = nullptr;
};

TEST_F(VehicleCameraTest, ViewButtonCyclesThroughFixedViewsAndHidesTheWindscreenInTheFirst) {
  Build(3);
  struct Press { int view; bool glassShown; };
  for (Press p : {Press{1, false}, Press{2, true}, Press{3, true}, Press{0, true}, Press{1, false}}) {
    hub->CameraSwitch();
    Seconds(2);
    ASSERT_EQ(cam->Switch, p.view);
    EXPECT_EQ(glass->activeSelf(), p.glassShown) << "view " << p.view;
    // The chase view has no node, and the index below would be -1.
    if (p.view == 0) continue;
    const Transform& view = *cam->cameraSwitchView[p.view - 1];
    EXPECT_LT(Vec3::Distance(CamPos(), view.position()), 1e-4f) << "view " << p.view;
    EXPECT_LT(Quat::Angle(cam->transform().rotation(), view.rotation()), 0.5f) << "view " << p.view;
  }
}

TEST_F(VehicleCameraTest, FixedViewTurnsTowardsTheViewNodeRatherThanJumping) {
  Build(3);
  hub->CameraSwitch();
  hub->CameraSwitch();  // view 2 is turned 90 degrees from the chase view
  const Quaternion before = cam->transform().rotation();
  const Quaternion wanted = cam->cameraSwitchView[1]->rotation();
  Frames(1);
  const float turned = Quat::Angle(before, cam->transform().rotation());
  // A frame covers 5/60 of the angle left: with about 90 degrees to go, some 7.5 degrees.
  EXPECT_NEAR(turned, Quat::Angle(before, wanted) * 5.0f / 60.0f, 0.5f);
}

TEST_F(VehicleCameraTest, TheCKeyStepsViewsByTheSameRule) {
  Build(1);
  ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse("0.0 key c down\n0.1 key c up\n0.2 key c down\n0.3 key c up\n", error));
  engine->System<InputSystem>().AddSource(&script);
  // Stops between the first release at 0.1 s and the second press at 0.2 s; the next wait runs
  // past both.
  Seconds(0.15);
  EXPECT_EQ(cam->Switch, 1);
  Seconds(0.2);
  EXPECT_EQ(cam->Switch, 0) << "past the only fixed view back to the chase view";
  // The script is a local and the engine outlives this body until TearDown, so the input system
  // must let go of its address here.
  engine->System<InputSystem>().RemoveSource(&script);
}

TEST_F(VehicleCameraTest, WithoutFixedViewsOnlyTheChaseViewExists) {
  Build(0);
  hub->CameraSwitch();
  Frames(1);
  EXPECT_EQ(cam->Switch, 0);
  EXPECT_TRUE(glass->activeSelf());
}

// View 3 no longer exists once one view is left; the camera falls back to 0, not to the last view
// remaining.
TEST_F(VehicleCameraTest, HandingOverACarWithFewerViewsBringsTheChaseViewBack) {
  Build(3);
  for (int i = 0; i < 3; ++i) hub->CameraSwitch();
  ASSERT_EQ(cam->Switch, 3);
  cam->cameraSwitchView.resize(1);
  Frames(1);
  EXPECT_EQ(cam->Switch, 0);
}

TEST_F(VehicleCameraTest, ChaseViewSettlesOnTheCarsYawAndPitchPlusAngle) {
  Build(0, {10, 0, 5}, {-5, 90, 0});
  const float yawAfterOneFrame = cam->transform().eulerAngles().y;
  EXPECT_GT(yawAfterOneFrame, 0.5f);
  EXPECT_LT(yawAfterOneFrame, 45.0f) << "the yaw is smoothed, not copied";
  Seconds(3);
  const Vector3 e = cam->transform().eulerAngles();
  // DeltaAngle compares around the circle, so a pitch read back as 355 still matches -5.
  EXPECT_NEAR(Mathf::DeltaAngle(e.x, -5.0f + cam->Angle), 0.0f, 0.05f);
  EXPECT_NEAR(Mathf::DeltaAngle(e.y, 90.0f), 0.0f, 0.05f);
  EXPECT_NEAR(Mathf::DeltaAngle(e.z, 0.0f), 0.0f, 0.05f);
  const Vector3 lookPoint = Vector3(10, 0, 5) + Vector3(0, cam->height, 0);
  const Vector3 back = cam->transform().rotation() * Vec3::back;
  EXPECT_LT(Vec3::Distance(CamPos(), lookPoint + back * cam->distance), 1e-3f);
}

// The chase ray runs from the look point (0, 1, 0) straight back along −Z.
TEST_F(VehicleCameraTest, SomethingSolidBehindTheCarPullsTheCameraToItsSurface) {
  struct Case { const char* what; bool wall; bool trigger; float expectedZ; };
  for (Case c : {Case{"open road", false, false, -5.0f}, Case{"wall 3 m back", true, false, -3.0f},
                 Case{"trigger volume 3 m back", true, true, -5.0f}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (c.wall) WallBehind(-3.0f, c.trigger);
    Build(0);
    // With no pitch the ray is level: the height stays at 1 and z alone shows how far back the
    // camera got.
    cam->Angle = 0;
    Seconds(3);
    EXPECT_NEAR(CamPos().z, c.expectedZ, 0.03f);
    EXPECT_NEAR(CamPos().y, 1.0f, 0.01f);
  }
}
