#include "camera_fixture.h"
#include "platform/core/input/cursor.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/GameControl.h"
#include "vehicle/PlayerCamera.h"
#include "vehicle/RearLookAt.h"

using namespace eng;
using game::PlayerCamera;

class PlayerCameraTest : public CameraTest {
 protected:
  void Build(const Vector3& cameraEuler = {0, 0, 0}) {
    character = Node("character", {0, 0, 0});
    cam = Node("Main Camera", {0, 1, -3}, cameraEuler)->AddComponent<PlayerCamera>();
    cam->target = &character->transform();
    cam->lineOfSightMask = LayerMask::All;
    Frames(1);
  }
  // Distance of the camera from the look point, less the fixed 0.1 m the
  // camera sits ahead of the orbit.
  float Orbit() const {
    return Vec3::Distance(cam->transform().position(),
                          character->transform().position() + cam->targetPos) + 0.1f;
  }

  GameObject* character = nullptr;
  PlayerCamera* cam = nullptr;
};

TEST(PlayerCameraClampAngle, WrapsOnceThenClampsToTheLimits) {
  struct Case { float angle, expected; };
  for (Case c : {Case{370, 10}, Case{-370, -10}, Case{725, 60}, Case{100, 60}, Case{-50, -40},
                 Case{20, 20}, Case{360, 60}}) {
    EXPECT_FLOAT_EQ(PlayerCamera::ClampAngle(c.angle, -40, 60), c.expected) << c.angle;
  }
}

TEST_F(PlayerCameraTest, StartsFromTheCamerasOwnYawAndSignedPitch) {
  Build({-10, 30, 0});
  EXPECT_NEAR(cam->x, 30.0f, 1e-3f);
  EXPECT_NEAR(cam->y, -10.0f, 1e-3f) << "looking slightly up stays looking up";
}

TEST_F(PlayerCameraTest, FirstFrameAppliesTheCursorSetting) {
  auto* c = Node("Main Camera", {0, 1, -3})->AddComponent<PlayerCamera>();
  c->visibleMouseCursor = false;
  EXPECT_TRUE(Cursor::visible);
  Frames(1);
  EXPECT_FALSE(Cursor::visible);
}

TEST_F(PlayerCameraTest, LookingUpPullsTheOrbitInByOneMetrePerThirtyDegrees) {
  struct Case { float pitch, distance; };
  for (Case c : {Case{-40, 2.5f - 40.0f / 30.0f}, Case{-15, 2.0f}, Case{0, 2.5f}, Case{30, 2.5f},
                 Case{370, 2.5f}}) {
    SCOPED_TRACE(c.pitch);
    TearDown();
    SetUp();
    Build();
    cam->y = c.pitch;
    Seconds(3);
    EXPECT_NEAR(cam->distance, c.distance, 1e-3f);
    EXPECT_NEAR(Orbit(), c.distance, 1e-3f);
  }
}

TEST_F(PlayerCameraTest, APitchOf370IsWrappedTo10BeforeClamping) {
  Build();
  cam->y = 370;
  Frames(1);
  EXPECT_FLOAT_EQ(cam->y, 10.0f);
  cam->yMaxLimit = 5;
  cam->y = 370;
  Frames(1);
  EXPECT_FLOAT_EQ(cam->y, 5.0f);
}

TEST_F(PlayerCameraTest, DragAxesFollowTheHubsControlMode) {
  struct Case { game::ControlMode mode; const char* axis; float yawChange; };
  for (Case c : {Case{game::ControlMode::touch, "Camera X", 3.0f},
                 Case{game::ControlMode::simple, "Camera X", 0.0f},
                 Case{static_cast<game::ControlMode>(0), "Camera X", 0.0f}}) {
    SCOPED_TRACE(c.yawChange);
    TearDown();
    SetUp();
    GameObject::Create("GameControl")->AddComponent<game::GameControl>()->controlMode = c.mode;
    Build();
    const float x0 = cam->x;
    Input::SetVirtualAxis(c.axis, 1.0f);  // 1 × xSpeed 150 × 0.02 per frame
    Frames(1);
    Input::SetVirtualAxis(c.axis, 0.0f);
    EXPECT_NEAR(cam->x - x0, c.yawChange, 1e-4f);
  }
}

// Deviation of the camera's yaw, pitch and roll from the wanted orbit.
struct Sway { float yaw = 0, pitch = 0, roll = 0; };

TEST_F(PlayerCameraTest, SwaysWithTheCharactersSpeedOnly) {
  struct Case { float speed; float minYaw; };
  for (Case c : {Case{0, 0}, Case{10, 1.0f}}) {
    SCOPED_TRACE(c.speed);
    TearDown();
    SetUp();
    Build();
    auto* body = character->AddComponent<Rigidbody>();
    character->AddComponent<SphereCollider>();
    body->SetUseGravity(false);
    body->SetVelocity({c.speed, 0, 0});
    Seconds(1);
    Sway most;
    for (int i = 0; i < 240; ++i) {
      Frames(1);
      const Vector3 e = cam->transform().eulerAngles();
      most.yaw = std::max(most.yaw, std::abs(Mathf::DeltaAngle(cam->x, e.y)));
      most.pitch = std::max(most.pitch, std::abs(Mathf::DeltaAngle(cam->y, e.x)));
      most.roll = std::max(most.roll, std::abs(Mathf::DeltaAngle(0, e.z)));
    }
    // Up to ±0.5 × speed degrees in yaw, ±0.25 × speed in pitch and roll.
    EXPECT_LE(most.yaw, 0.5f * c.speed + 1e-3f);
    EXPECT_LE(most.pitch, 0.25f * c.speed + 1e-3f);
    EXPECT_LE(most.roll, 0.25f * c.speed + 1e-3f);
    EXPECT_GE(most.yaw, c.minYaw);
  }
}

TEST_F(PlayerCameraTest, SomethingSolidBehindTheCharacterPullsTheCameraIn) {
  WallBehind(-1.5f, false);
  Build();
  Seconds(3);
  // The orbit stops at the wall; the camera sits 0.1 m ahead of that.
  EXPECT_NEAR(cam->transform().position().z, -1.4f, 0.03f);
}

// A car-sized box behind the character, its top above the look point: the
// level line of sight meets it 0.6 m out, so the orbit rises over it (first
// clear at 40 degrees) instead of pulling in, and comes back down once the
// box is gone.
TEST_F(PlayerCameraTest, ALowObstacleCloseBehindLiftsTheOrbitOverItUntilItGoes) {
  GameObject* box = Node("car", {0, 0.5f, -1.5f});
  box->AddComponent<BoxCollider>()->SetSize({4, 1, 1.8f});
  Build();
  cam->targetOffset = {0, 0.5f, 0};
  Seconds(3);
  const Vector3 look = character->transform().position() + cam->targetPos;
  EXPECT_GT(cam->transform().position().y, 1.0f) << "above the box";
  EXPECT_GT(Vec3::Distance(cam->transform().position(), look), cam->nearestOrbit);
  EXPECT_NEAR(cam->lift, 40, 1e-3f);
  Destroy(box);
  Seconds(2);
  EXPECT_NEAR(cam->transform().position().y, 0.5f, 0.01f) << "level again";
  EXPECT_NEAR(cam->transform().position().z, -2.4f, 0.01f);
}

// A wall to the left of a view that grazes it: the camera stops where the
// view meets the wall, and keeps 0.1 m off it rather than touching it.
TEST_F(PlayerCameraTest, AGrazedWallLeavesTheCameraATenthOfAMetreOffIt) {
  GameObject* wall = Node("wall", {-0.7f, 1, -2});
  wall->AddComponent<BoxCollider>()->SetSize({1, 6, 10});
  Build({0, 5, 0});
  Seconds(3);
  const Vector3 at = cam->transform().position();
  EXPECT_NEAR(at.x, -0.1f, 1e-3f);
  // The view meets the wall 0.2 / tan 5° back; the camera stands 0.1 m ahead of that.
  EXPECT_NEAR(at.z, -0.2f / std::tan(5 * Mathf::Deg2Rad) + 0.1f, 0.01f) << "where the view meets the wall";
  EXPECT_EQ(cam->lift, 0);
}

TEST_F(CameraTest, RearLookAtTurnsAlongTheLineFromTheTargetShiftedByTheOffset) {
  struct Case { Vector3 offset, forward; };
  for (Case c : {Case{{0, 0, 0}, {0, 0, 1}}, Case{{0, 0, -4}, {0, 0, -1}}, Case{{2, 0, -2}, {1, 0, 0}}}) {
    GameObject* parent = Node("car", {5, 0, 5}, {0, 45, 0});
    GameObject* head = Node("head", {0, 0, 0}, {}, parent);
    head->transform().SetLocalPosition({0, 1, 0});
    GameObject* mirror = Node("mirror", {0, 0, 0}, {}, parent);
    mirror->transform().SetLocalPosition({0, 1, 2});
    auto* look = mirror->AddComponent<game::RearLookAt>();
    look->target = &head->transform();
    look->position = c.offset;
    Frames(1);
    const Vector3 localForward = mirror->transform().localRotation() * Vec3::forward;
    EXPECT_LT(Vec3::Distance(localForward, c.forward), 1e-4f);
  }
}

// Dragging shifts the look-at point a little the way of the drag: sideways
// along the camera's right by a fifth of the horizontal drag (at most 0.4 m),
// down by a fifth of the vertical one (at most 0.2 m); letting go brings it
// back. The drag's turning is switched off, so only the shift moves the camera.
TEST_F(PlayerCameraTest, DraggingLeadsTheLookPointTheWayOfTheDrag) {
  struct Case { float ax, ay, side, up; };
  for (Case c : {Case{1, 0, 0.2f, 0.5f}, Case{5, 0, 0.4f, 0.5f}, Case{-1, -0.5f, -0.2f, 0.6f},
                 Case{0, 2, 0, 0.3f}}) {
    SCOPED_TRACE(::testing::Message() << c.ax << ", " << c.ay);
    TearDown();
    SetUp();
    GameObject::Create("GameControl")->AddComponent<game::GameControl>()->controlMode = game::ControlMode::touch;
    Build({0, 30, 0});
    cam->xSpeed = cam->ySpeed = 0;
    cam->targetOffset = {0, 0.5f, 0};
    Seconds(2);
    const Vector3 still = cam->transform().position(), right = cam->transform().right();
    Input::SetVirtualAxis("Camera X", c.ax);
    Input::SetVirtualAxis("Camera Y", c.ay);
    Seconds(2);
    EXPECT_NEAR(Vec3::Dot(cam->targetPos, right), c.side, 1e-3f);
    EXPECT_NEAR(cam->targetPos.y, c.up, 1e-3f);
    const Vector3 moved = cam->transform().position() - still;
    EXPECT_NEAR(Vec3::Dot(moved, right), c.side, 1e-3f) << "the camera moves with the look point";
    EXPECT_NEAR(moved.y, c.up - 0.5f, 1e-3f);
    Input::SetVirtualAxis("Camera X", 0);
    Input::SetVirtualAxis("Camera Y", 0);
    Seconds(2);
    EXPECT_NEAR(Vec3::Distance(cam->transform().position(), still), 0, 1e-3f) << "and back once let go";
  }
}
