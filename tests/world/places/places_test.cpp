// The small place components: the start's black fade, the fountain's jets
// by the camera's distance, per-layer view distances, the spinning marker,
// and hanging an object under another by name.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderers.h"
#include "platform/render/screen.h"
#include "platform/ui/image.h"
#include "world/Layer_Distance.h"
#include "world/Miss_check_rotate.h"
#include "world/Parent_to_SceneObject.h"
#include "world/blackout_display.h"
#include "world/fountain_distance.h"

namespace {

using eng::GameObject;
using eng::Ref;
using eng::Vector3;

// Each test gets a fresh engine, reset clock and camera, and moves time on in fixed 0.01 s frames
// through Until or engine->Frame, so every wait is a known number of frames and does not depend on
// the machine's speed.
class PlacesTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.01f;

  void SetUp() override {
    // Class values and the clock are static and outlive a single engine, so both are reset before
    // the new engine is built; otherwise one test's values would leak into the next.
    eng::ClassValues::ResetAll();
    eng::Time::Reset();
    eng::Screen::width = 1280;
    eng::Screen::height = 720;
    engine = std::make_unique<eng::Engine>();
    camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<eng::Camera>()->farClipPlane = 1000;
  }
  void TearDown() override { engine.reset(); }
  // Runs until the level time reaches t.
  void Until(double t) {
    while (eng::Time::timeSinceLevelLoad < t - 1e-6) engine->Frame(kDt);
  }

  // The fixture owns the engine; camera is a plain pointer that SetUp fills in once the engine
  // exists.
  std::unique_ptr<eng::Engine> engine;
  GameObject* camera = nullptr;
};

TEST_F(PlacesTest, TheStartFadeHoldsATenthFadesOutByAbout1_77sAndIsGoneAfter2s) {
  GameObject* go = GameObject::Create("blackout_display");
  auto* image = go->AddComponent<eng::Image>();
  image->color = {0, 0, 0, 1};
  go->AddComponent<game::blackout_display>();
  // The Ref tells when the object has been destroyed, which the raw pointer go cannot, so the last
  // two checks read the Ref.
  Ref<GameObject> fade = go;
  Until(0.1);
  EXPECT_FLOAT_EQ(image->color.a, 1) << "opaque until 0.1 s";
  Until(1.0);
  // Alpha falls by 0.6 a second once the 0.1 s hold ends: at 1.0 s it is 1 - 0.6 * 0.9 = 0.46, and
  // it reaches 0 at 0.1 + 1 / 0.6, about 1.77 s. One frame is worth 0.006, so the tolerance allows
  // about three frames.
  EXPECT_NEAR(image->color.a, 1 - 0.6f * 0.9f, 0.02f);
  EXPECT_EQ(image->color.r, 0) << "the colour stays";
  Until(1.74);
  EXPECT_GT(image->color.a, 0);
  Until(1.8);
  EXPECT_EQ(image->color.a, 0) << "clear at about 1.77 s, never below 0";
  Until(1.99);
  EXPECT_TRUE(fade);
  Until(2.05);
  EXPECT_FALSE(fade) << "removed once 2 s have passed";
}

TEST_F(PlacesTest, AFountainPlaysWithinFiftyTwoMetresOfTheCameraLookingEveryTwoSeconds) {
  struct Case {
    float distance;
    bool playing;
  };
  // 51.9 and 52 pin the limit from both sides: at exactly 52 the jets stay off.
  for (const Case& c : {Case{10, true}, Case{51.9f, true}, Case{52, false}, Case{80, false}}) {
    SCOPED_TRACE(c.distance);
    // Built as a scene builds it: the fields are set before the object wakes.
    engine->BeginCreation();
    GameObject* go = GameObject::Create("fountain");
    auto* jets = go->AddComponent<eng::ParticleSystem>();
    // With playOnAwake off, jets seen playing were started by the fountain component and not by
    // the particle system itself.
    jets->playOnAwake = false;
    go->AddComponent<game::fountain_distance>()->main_camera = camera;
    engine->EndCreation();
    camera->transform().SetPosition(Vector3{0, 0, c.distance});
    // Level time runs on from case to case, so the looks, due about 2 s and 4 s after creation,
    // are measured from here.
    const double start = eng::Time::timeSinceLevelLoad;
    Until(start + 1.9);
    EXPECT_FALSE(jets->isPlaying()) << "nothing before the first look";
    Until(start + 2.1);
    EXPECT_EQ(jets->isPlaying(), c.playing);
    // The camera moves to the other side of the line: the next look follows.
    camera->transform().SetPosition(Vector3{0, 0, c.playing ? 60.0f : 20.0f});
    Until(start + 4.1);
    EXPECT_EQ(jets->isPlaying(), !c.playing);
    eng::Destroy(go);
    engine->Frame(kDt);
  }
}

TEST_F(PlacesTest, LayerDistancesOnTheCameraHideASmallLayerBeyondItsDistanceOnly) {
  auto* distances = camera->AddComponent<game::Layer_Distance>();
  distances->distances[14] = 50;
  // Returns the renderer, since visibility is asked of it. A box reaches only 0.1 either side of
  // its centre, so those at 49 and 51 lie wholly on one side of the 50 limit.
  auto box = [](float z, int layer) {
    GameObject* go = GameObject::Create("box");
    go->layer = layer;
    go->transform().SetPosition({0, 0, z});
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = eng::Mesh::Box({0.2f, 0.2f, 0.2f});
    r->material = eng::Material::Make({1, 1, 1, 1});
    return r;
  };
  auto* near = box(49, 14);
  auto* far = box(51, 14);
  auto* other = box(51, 0);
  engine->Frame(kDt);
  // The second frame keeps the check independent of whether, within one frame, the distances are
  // handed over before or after visibility is worked out.
  engine->Frame(kDt);
  EXPECT_TRUE(near->isVisible());
  EXPECT_FALSE(far->isVisible());
  EXPECT_TRUE(other->isVisible()) << "a layer left at 0 keeps the far plane";
  distances->distances[14] = 60;  // handed over again every frame
  engine->Frame(kDt);
  engine->Frame(kDt);
  EXPECT_TRUE(far->isVisible());
}

TEST_F(PlacesTest, AMarkerSpinsAtItsSpeedAboutTheVertical) {
  for (float speed : {50.0f, -120.0f}) {
    SCOPED_TRACE(speed);
    GameObject* go = GameObject::Create("mission_round");
    auto* spin = go->AddComponent<game::Miss_check_rotate>();
    spin->spin_speed = speed;
    engine->Frame(kDt);
    // Measured after the first frame, so start-up does not count: the next 100 frames of 0.01 s
    // make one second, and the angle must change by the speed itself, 50 or -120 degrees.
    const float from = spin->rotate_y;
    for (int i = 0; i < 100; ++i) engine->Frame(kDt);
    EXPECT_NEAR(spin->rotate_y - from, speed, 0.01f * std::abs(speed));
    const Vector3 ahead = go->transform().rotation() * Vector3{0, 0, 1};
    EXPECT_NEAR(ahead.y, 0, 1e-5f) << "about the vertical only";
    // atan2 gives a heading between -180 and 180 degrees, while rotate_y may lie outside that
    // range; remainder folds it back, so 200 compares as -160.
    EXPECT_NEAR(glm::degrees(std::atan2(ahead.x, ahead.z)), std::remainder(spin->rotate_y, 360.0f), 0.01f);
  }
}

TEST_F(PlacesTest, AnObjectHangsUnderTheNamedOneKeepingItsWorldPoseOrStaysWithALogLine) {
  GameObject* parent = GameObject::Create("Pickups");
  // The parent is moved, turned and scaled so that a coin keeping its local pose instead of its
  // world pose would show: (3, 1, 7) would land at (24, 4, -10).
  parent->transform().SetPosition({10, 2, -4});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* coin = GameObject::Create("moneta");
  coin->transform().SetPosition({3, 1, 7});
  coin->AddComponent<game::Parent_to_SceneObject>()->Parent_name = "Pickups";
  GameObject* lost = GameObject::Create("moneta");
  lost->transform().SetPosition({-3, 1, 7});
  lost->AddComponent<game::Parent_to_SceneObject>()->Parent_name = "Nowhere";
  // Capture must start before the frame in which the components look up their parents, and the log
  // is read before capture stops.
  eng::log::StartCapture();
  engine->Frame(kDt);
  const bool logged = eng::log::Contains("Parent_to_SceneObject") && eng::log::Contains("Nowhere");
  eng::log::StopCapture();
  EXPECT_EQ(coin->transform().parent(), &parent->transform());
  EXPECT_NEAR(glm::distance(coin->transform().position(), Vector3(3, 1, 7)), 0, 1e-4f);
  EXPECT_EQ(lost->transform().parent(), nullptr);
  EXPECT_NEAR(glm::distance(lost->transform().position(), Vector3(-3, 1, 7)), 0, 1e-4f);
  EXPECT_TRUE(logged);
}

}  // namespace
