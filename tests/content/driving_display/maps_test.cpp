// The mini-map turning with the view, and the big map: opened centred on
// the player at its start height, dragged by a finger or the mouse,
// closed by its button, M or Esc.
#include "display_fixture.h"
#include "content/world_scene/map_buttons.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "vehicle/MoveMap.h"

namespace {

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

// Drives the loaded display scene through its maps and compares marker, camera and image positions
// with known world points. Load() has to run first in each test, because it fills the two pointers
// the helpers and tests go through. OnScreen carries a world point through a map camera and then
// through the placement of the image showing it, so the tests judge what the player sees and not
// only the camera's pose. Drag and Key queue one input callback per step and run a frame after it,
// so the scene reacts to each step before the next arrives.
class MapsTest : public DisplayTest {
 protected:
  void Load() {
    DisplayTest::Load();
    // front() needs at least one MapButtons in the scene. Both pointers are fetched again on each
    // call, so a test that loads twice does not keep one into the earlier scene.
    buttons = eng::FindObjectsOfType<content::MapButtons>(true).front();
    bigCamera = ui->mapUI.bigMapView.get();
  }
  // Where a world point lands on the screen through a map camera and its image.
  static Vector2 OnScreen(const eng::Camera& view, const GameObject& image, const Vector3& world) {
    const Vector3 vp = view.WorldToViewportPoint(world);
    const eng::Placement where = image.GetComponent<eng::RectTransform>()->placement();
    // The viewport point is a fraction of the image's own rectangle: with a rectangle from (-100,
    // -50) sized 200 by 100, the viewport centre (0.5, 0.5) becomes local (0, 0), and toScreen
    // then applies the image's placement on the screen.
    return where.toScreen.Apply(where.rect.min() + Vector2(vp.x, vp.y) * where.rect.size());
  }
  static Vector2 Centre(const GameObject& image) {
    return image.GetComponent<eng::RectTransform>()->screenRect().center();
  }
  Vector3 Marker() const { return game::GameUI::instPlayerIcon->transform().position(); }
  Vector3 BigAt() const { return bigCamera->transform().position(); }
  // Press, move and release each get their own frame, and the whole offset comes in the single
  // move. The touch branch keeps one finger number throughout, so the three events belong to the
  // same finger.
  void Drag(Vector2 from, Vector2 by, bool mouse) {
    if (mouse) {
      input.next.push_back([=](eng::InputEvents& e) { e.MouseMoved(from); e.MouseButton(0, true); });
      Frames(1);
      input.next.push_back([=](eng::InputEvents& e) { e.MouseMoved(from + by); });
      Frames(1);
      input.next.push_back([=](eng::InputEvents& e) { e.MouseButton(0, false); });
      Frames(1);
    } else {
      input.next.push_back([=](eng::InputEvents& e) { e.TouchBegan(3, from); });
      Frames(1);
      input.next.push_back([=](eng::InputEvents& e) { e.TouchMoved(3, from + by); });
      Frames(1);
      input.next.push_back([=](eng::InputEvents& e) { e.TouchEnded(3, from + by); });
      Frames(1);
    }
  }
  // The release gets a frame of its own, so that a second press of the same key counts as a new
  // press.
  void Key(eng::KeyCode k) {
    input.next.push_back([=](eng::InputEvents& e) { e.KeyDown(k); });
    Frames(1);
    input.next.push_back([=](eng::InputEvents& e) { e.KeyUp(k); });
    Frames(1);
  }
  bool BigShown() const { return ui->panels.bigMap->activeSelf(); }

  content::MapButtons* buttons = nullptr;
  eng::Camera* bigCamera = nullptr;
};

TEST_F(MapsTest, TheMarkerAndTheMiniMapCameraFollowThePlayerAndTheView) {
  Load();
  Frames(3);
  GameObject& player = walking->target->gameObject();
  player.transform().SetRotation(eng::Quat::Euler(0, 35, 0));
  // The player and the view get different yaws, 35 and -70, so a marker that followed the view or
  // a mini-map that followed the player would fail.
  mainCamera->transform().SetRotation(eng::Quat::Euler(20, -70, 0));
  // Called directly instead of running a frame, so nothing else in the scene can move the player
  // or the camera between the rotations set above and the checks below.
  ui->Update();
  const Vector3 p = player.transform().position();
  const float plane = ui->mapUI.mapPlane->position().y;
  EXPECT_FLOAT_EQ(plane, -66);
  const eng::Transform& marker = game::GameUI::instPlayerIcon->transform();
  EXPECT_LT(eng::Quat::Angle(marker.rotation(), eng::Quat::Euler(90, 35, 0)), 0.05f);
  EXPECT_LT(eng::Vec3::Distance(marker.position(), {p.x, plane + 5, p.z}), 1e-3f);
  const eng::Transform& mini = ui->mapUI.miniMapView->transform();
  // The camera looks straight down and stands half a turn from the view, at 110 degrees here.
  // Whether ahead then appears upwards also depends on the image's placement, which the next test
  // includes.
  EXPECT_LT(eng::Quat::Angle(mini.rotation(), eng::Quat::Euler(90, -70 + 180, 0)), 0.05f);
  EXPECT_LT(eng::Vec3::Distance(mini.position(), {p.x, plane + 60, p.z}), 1e-3f);
  EXPECT_TRUE(ui->mapUI.miniMapView->enabled());
  EXPECT_FALSE(bigCamera->enabled()) << "the big map draws only while shown";
}

TEST_F(MapsTest, OnTheMiniMapWhatLiesAheadOfTheViewIsUpAndItsRightIsRight) {
  Load();
  Frames(3);
  for (float yaw : {0.0f, 70.0f, -150.0f}) {
    SCOPED_TRACE(yaw);
    mainCamera->transform().SetRotation(eng::Quat::Euler(15, yaw, 0));
    ui->Update();
    const Vector3 p = walking->target->position();
    // Only the yaw goes into these points; the view's pitch of 15 degrees must not affect the map.
    const Vector3 ahead = p + eng::Quat::Euler(0, yaw, 0) * Vector3{0, 0, 50};
    const Vector3 right = p + eng::Quat::Euler(0, yaw, 0) * Vector3{50, 0, 0};
    const GameObject& image = *Named("miniMapView");
    const Vector2 c = Centre(image), a = OnScreen(*ui->mapUI.miniMapView, image, ahead),
                  r = OnScreen(*ui->mapUI.miniMapView, image, right);
    // A clear offset along one axis and almost none along the other rules out a map that is
    // mirrored or turned by a quarter.
    EXPECT_GT(a.y - c.y, 20) << "ahead shows above the centre";
    EXPECT_NEAR(a.x, c.x, 2);
    EXPECT_GT(r.x - c.x, 20) << "the right shows on the right";
    EXPECT_NEAR(r.y, c.y, 2);
  }
}

TEST_F(MapsTest, TheBigMapOpensAtItsStartHeightCentredOnTheMarkerEvenOnTheFirstFrame) {
  Load();
  // Read before the map is opened, so a height changed by opening or by following the marker would
  // show.
  const float start = BigAt().y;
  buttons->OpenBigMap();  // before the map's first frame
  Frames(1);
  EXPECT_FLOAT_EQ(BigAt().y, start);
  EXPECT_TRUE(bigCamera->enabled());
  buttons->CloseBigMap();
  Frames(1);
  EXPECT_FALSE(bigCamera->enabled());

  // A tap on the mini-map, then M, from a fresh start.
  Load();
  const Vector2 mini = Centre(*ui->panels.miniMap);
  input.next.push_back([=](eng::InputEvents& e) { e.TouchBegan(1, mini); });
  Frames(1);
  input.next.push_back([=](eng::InputEvents& e) { e.TouchEnded(1, mini); });
  Frames(1);
  ASSERT_TRUE(BigShown());
  EXPECT_FALSE(ui->panels.miniMap->activeSelf());
  EXPECT_FLOAT_EQ(BigAt().y, start);
  EXPECT_NEAR(BigAt().x, Marker().x, 1e-3f);
  EXPECT_NEAR(BigAt().z, Marker().z, 1e-3f);
  // 2.5 m a pixel: as far as the drag moves it.
  EXPECT_FLOAT_EQ(bigCamera->orthographicSize, 1.25f * 720);
  EXPECT_EQ(bigCamera->targetTexture->height(), 720);

  // The tap above left the map open, so M closes it, M opens it and Escape closes it. The second
  // Escape finds it closed and must not open it.
  const struct { eng::KeyCode key; bool shown; } keys[] = {
      {eng::KeyCode::M, false}, {eng::KeyCode::M, true}, {eng::KeyCode::Escape, false}, {eng::KeyCode::Escape, false}};
  for (const auto& k : keys) {
    Key(k.key);
    EXPECT_EQ(BigShown(), k.shown);
    EXPECT_EQ(ui->panels.miniMap->activeSelf(), !k.shown);
  }
}

TEST_F(MapsTest, ADragMovesTheMapUnderThePointerAndTheNextContinuesFromThere) {
  for (bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "mouse" : "finger");
    Load();
    Frames(2);
    buttons->OpenBigMap();
    Frames(1);
    const Vector3 opened = BigAt();
    Drag({600, 300}, {40, 0}, mouse);
    EXPECT_NEAR(BigAt().x, opened.x - 100, 1e-2f) << "40 pixels right: the view moves 100 m west";
    EXPECT_NEAR(BigAt().z, opened.z, 1e-2f);
    EXPECT_FLOAT_EQ(BigAt().y, opened.y);
    // This drag starts 100 pixels right of and above the last one's start. Taking that jump for
    // movement would shift the view by some 250 m, so the old pointer position must not carry
    // over.
    Drag({700, 400}, {0, -20}, mouse);
    EXPECT_NEAR(BigAt().x, opened.x - 100, 1e-2f);
    EXPECT_NEAR(BigAt().z, opened.z + 50, 1e-2f) << "dragged down: the view moves north";
  }
}

TEST_F(MapsTest, ReopeningAfterWalkingRecentresAndNorthIsUp) {
  Load();
  Frames(2);
  buttons->OpenBigMap();
  Frames(1);
  // Leaves the view well off the marker (80 pixels are 200 m), so the reopened map can be centred
  // only by centring itself again.
  Drag({600, 300}, {80, 30}, false);
  buttons->CloseBigMap();
  GameObject& player = walking->target->gameObject();
  player.transform().SetPosition(player.transform().position() + Vector3{-120, 0, 60});
  Frames(2);
  buttons->OpenBigMap();
  Frames(1);
  EXPECT_NEAR(BigAt().x, Marker().x, 1e-3f);
  EXPECT_NEAR(BigAt().z, Marker().z, 1e-3f);

  const GameObject& image = *Named("bigMapImage");
  const Vector2 marker = OnScreen(*bigCamera, image, Marker());
  const Vector2 north = OnScreen(*bigCamera, image, Marker() + Vector3{0, 0, 100});
  const Vector2 east = OnScreen(*bigCamera, image, Marker() + Vector3{100, 0, 0});
  // At 2.5 m a pixel, 100 / 2.5 = 40. The image's placement is part of the sum, so this also ties
  // the camera's scale to the image's size on the screen.
  EXPECT_NEAR(north.y - marker.y, 40, 0.1f) << "100 m is 40 pixels, above";
  EXPECT_NEAR(east.x - marker.x, 40, 0.1f);
}

}  // namespace
