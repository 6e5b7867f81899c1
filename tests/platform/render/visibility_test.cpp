// Renderer::isVisible from the frustum and per-layer cull distances, headless.
#include "platform/render/render_system.h"
#include "render_fixture.h"

using eng::Vector3;

struct VisibilityCase {
  const char* name;
  Vector3 position;
  int layer;
  float layerCullDistance;  // for that layer; 0 = far plane
  bool visible;
};

class VisibilityTest : public RenderTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityTest, FrustumAndCullDistance) {
  const auto& c = GetParam();
  camera->layerCullDistances[size_t(c.layer)] = c.layerCullDistance;
  auto* r = Box(c.position, c.layer);
  engine->RunFrames(1);
  EXPECT_EQ(r->isVisible(), c.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VisibilityTest,
    ::testing::Values(VisibilityCase{"InFront", {0, 0, 10}, 0, 0, true},
                      VisibilityCase{"Behind", {0, 0, -10}, 0, 0, false},
                      VisibilityCase{"FarOutToTheSide", {100, 0, 10}, 0, 0, false},
                      VisibilityCase{"BeyondFarPlane", {0, 0, 600}, 0, 0, false},
                      VisibilityCase{"BeyondLayerDistance", {0, 0, 150}, 8, 100, false},
                      VisibilityCase{"WithinLayerDistance", {0, 0, 90}, 8, 100, true},
                      VisibilityCase{"OtherLayerKeepsFarPlane", {0, 0, 150}, 3, 0, true},
                      VisibilityCase{"StraddlingNearPlane", {0, 0, 0.2f}, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, CullingMaskDisabledCameraAndSecondCamera) {
  auto* r = Box({0, 0, 10}, 5);
  camera->cullingMask = ~(1 << 5);
  engine->RunFrames(1);
  EXPECT_FALSE(r->isVisible()) << "layer 5 is masked out";

  // A second camera looking back sees a box behind the first.
  auto* back = Box({0, 0, -10});
  GameObject* go = GameObject::Create("Rear camera");
  go->transform().SetEulerAngles({0, 180, 0});
  auto* rear = go->AddComponent<eng::Camera>();
  engine->RunFrames(1);
  EXPECT_TRUE(back->isVisible());

  rear->SetEnabled(false);
  engine->RunFrames(1);
  EXPECT_FALSE(back->isVisible()) << "a disabled camera sees nothing";
}

TEST_F(RenderTest, MovingAndDisabledRenderersUpdateEachFrame) {
  auto* r = Box({0, 0, 10});
  engine->RunFrames(1);
  ASSERT_TRUE(r->isVisible());
  r->transform().SetPosition({0, 0, -10});
  engine->RunFrames(1);
  EXPECT_FALSE(r->isVisible());
  r->transform().SetPosition({0, 0, 10});
  r->SetEnabled(false);
  engine->RunFrames(1);
  EXPECT_FALSE(r->isVisible());
  EXPECT_EQ(engine->System<eng::RenderSystem>().stats().visibleRenderers, 0);
}

TEST_F(RenderTest, SettledRenderersAreSeenAgainWhenTheyMoveTheirParentOrTheirMesh) {
  // Long still, so all of them sit in the grid's cells by now.
  auto* parked = Box({0, 0, 10});
  auto* child = Box({0, 0, 0});
  child->transform().SetParent(&parked->transform(), false);
  child->transform().SetLocalPosition({0, 0, 5});
  auto* behind = Box({0, 0, -30});
  auto* wide = Box({300, 0, 10});  // its centre far to the side, in a cell of its own
  wide->transform().SetLocalScale({640, 1, 1});
  engine->RunFrames(120);
  EXPECT_TRUE(parked->isVisible());
  EXPECT_TRUE(child->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_TRUE(wide->isVisible()) << "its cell's bounds reach the view";

  parked->transform().SetPosition({0, 0, -20});  // takes its child behind the camera too
  behind->transform().SetPosition({0, 0, 30});
  engine->RunFrames(1);
  EXPECT_FALSE(parked->isVisible());
  EXPECT_FALSE(child->isVisible());
  EXPECT_TRUE(behind->isVisible());

  // A mesh edited in place moves the bounds as well.
  engine->RunFrames(120);
  for (auto& v : behind->mesh->vertices) v.z -= 80;  // now 50 behind the camera
  behind->mesh->MarkChanged();
  engine->RunFrames(1);
  EXPECT_FALSE(behind->isVisible());
  EXPECT_EQ(engine->System<eng::RenderSystem>().stats().visibleRenderers, 1);
}

TEST_F(RenderTest, ARendererTurningOnTheSpotKeepsOneBoxForTheWholeTurnUntilItMoves) {
  // A long thin bar off the pivot's axis, like a coin on a spinning pickup.
  auto* pivot = GameObject::Create("pivot");
  pivot->transform().SetPosition({0, 0, 20});
  pivot->transform().SetTurnsOnTheSpot(true);
  auto* bar = Box({0, 0, 0});
  bar->transform().SetParent(&pivot->transform(), false);
  bar->transform().SetLocalPosition({3, 1, 0});
  bar->transform().SetLocalScale({4, 0.5f, 0.5f});
  engine->RunFrames(1);
  const Vector3 lo = bar->boundsMin(), hi = bar->boundsMax();
  for (float yaw = 0; yaw < 360; yaw += 15) {
    pivot->transform().SetRotation(eng::Quat::Euler(0, yaw, 0));
    engine->RunFrames(1);
    EXPECT_EQ(bar->boundsMin(), lo);
    EXPECT_EQ(bar->boundsMax(), hi);
    const eng::Matrix4& m = bar->transform().localToWorldMatrix();
    for (int i = 0; i < 8; ++i) {
      const Vector3 corner(m * eng::Vector4(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1));
      EXPECT_TRUE(glm::all(glm::lessThanEqual(lo, corner + 1e-4f)) && glm::all(glm::lessThanEqual(corner, hi + 1e-4f)))
          << "yaw " << yaw << " corner " << i;
    }
  }
  // The box is the swept ring round the axis, not a box of the whole scene.
  EXPECT_NEAR(hi.x, 5.00625f, 1e-4f);  // the far corners' reach: |(5, 0.25)|
  EXPECT_NEAR(lo.y, 0.75f, 1e-5f);
  EXPECT_TRUE(bar->isVisible());

  // Settled while turning, then moved behind the camera: seen to move.
  engine->RunFrames(60);
  pivot->transform().SetPosition({0, 0, -20});
  engine->RunFrames(1);
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(RenderTest, CameraProjectionHelpers) {
  camera->transform().SetPosition({0, 2, 0});
  EXPECT_EQ(eng::Camera::main(), camera);
  const Vector3 centre = camera->WorldToScreenPoint({0, 2, 10});
  EXPECT_NEAR(centre.x, 640, 1e-3);
  EXPECT_NEAR(centre.y, 360, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-4);
  // +X is to the right and +Y up on screen.
  EXPECT_GT(camera->WorldToScreenPoint({1, 2, 10}).x, 640);
  EXPECT_GT(camera->WorldToScreenPoint({0, 3, 10}).y, 360);

  const eng::Ray ray = camera->ScreenPointToRay({640, 360});
  EXPECT_NEAR(ray.direction.z, 1, 1e-4);
  const Vector3 p{3, 4, 20};
  const Vector3 s = camera->WorldToScreenPoint(p);
  const eng::Ray through = camera->ScreenPointToRay({s.x, s.y});
  const Vector3 towards = eng::Vec3::Normalized(p - through.origin);
  EXPECT_NEAR(glm::dot(towards, through.direction), 1, 1e-4);

  camera->orthographic = true;
  camera->orthographicSize = 5;
  EXPECT_TRUE(camera->IsVisible({4, 6, 10}, {5, 6.5f, 11}));
  EXPECT_FALSE(camera->IsVisible({-1, 7.5f, 10}, {1, 8, 11})) << "above the view's half height";
}
