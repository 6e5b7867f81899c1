/*
 * Fills a scene with lit shapes, lamps, a fountain and an orbiting camera, then adds the UI.
 * RegisterTestScenes gives BuildTestScene to the scene manager, and BuildTestScene sets the
 * lighting and calls one helper per group of objects. The helpers create objects straight in the
 * engine and share no state; they are tied only by positions that must line up.
 */
#include "content/test_scene/test_scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/test_scene/scene_helpers.h"
#include "content/test_scene/scene_motion.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"

namespace content {

using namespace eng;

namespace {

// The listener rides on the camera object, so sounds are heard from wherever the orbit carries it.
Camera* AddMainCamera(Color background) {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  auto* cam = go->AddComponent<Camera>();
  cam->backgroundColor = background;
  go->AddComponent<AudioListener>();
  return cam;
}

void AddSun() {
  GameObject* go = GameObject::Create("Sun");
  go->transform().SetEulerAngles({48, -35, 0});
  auto* sun = go->AddComponent<Light>();
  sun->type = LightType::Directional;
  sun->color = {1.0f, 0.95f, 0.85f, 1};
  sun->intensity = 1.1f;
  sun->shadows = true;
}

void AddPointLight(const Vector3& p, Color c, float range) {
  GameObject* go = GameObject::Create("Lamp");
  go->transform().SetPosition(p);
  auto* l = go->AddComponent<Light>();
  l->type = LightType::Point;
  l->color = c;
  l->range = range;
  l->intensity = 1.5f;
}

// Road and beach are thin boxes raised by half their height, so they rest on the grass at 0 with
// tops at 0.04 and 0.03, and do not fight the ground plane for depth.
void AddGround() {
  AddShape("Ground", Mesh::Plane(120, 120), Textured({0.42f, 0.62f, 0.3f, 1}, TextureKind::Grass, 0.25f, 0.05f),
           {0, 0, 0});
  AddShape("Road", Mesh::Box({8, 0.04f, 120}), Textured({0.42f, 0.42f, 0.44f, 1}, TextureKind::Asphalt, 0.2f, 0.1f),
           {-12, 0.02f, 0});
  AddShape("Beach", Mesh::Box({14, 0.03f, 40}), Textured({0.93f, 0.84f, 0.62f, 1}, TextureKind::Sand, 0.2f, 0.05f),
           {20, 0.015f, 10});
}

void AddBuildings() {
  AddShape("Tower", Mesh::Box({8, 18, 8}), Textured({0.86f, 0.83f, 0.78f, 1}, TextureKind::Windows, 1.0f / 3, 0.4f),
           {-24, 9, 16});
  AddShape("Brick house", Mesh::Box({9, 6, 7}), Textured({0.8f, 0.42f, 0.32f, 1}, TextureKind::Brick, 0.4f),
           {-24, 3, -2});
  // A 4-sided cone is a pyramid, and the 45 degree turn lines its base up with the walls. Corners
  // on a 6.5 radius give a base about 9.2 wide, which covers the 9 by 7 house; the house top is at
  // 3 + 6 / 2 = 6.
  AddShape("Roof", Mesh::Cone(6.5f, 3, 4), Material::Make({0.35f, 0.3f, 0.32f, 1}), {-24, 6, -2}, {0, 45, 0});
}

// A block of crates merged into one mesh: one draw call however many.
void AddCrateStack() {
  auto batch = std::make_shared<Mesh>();
  const auto crate = Mesh::Box({1, 1, 1});
  const Color tints[3] = {{1, 0.85f, 0.6f, 1}, {0.85f, 0.7f, 0.5f, 1}, {0.95f, 0.78f, 0.55f, 1}};
  // Integer division steps the height down: columns x = 0 and 1 are 3 crates high, 2 and 3 are 2
  // high, which makes 30 crates over the 3 rows.
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3 - x / 2; ++y)
      for (int z = 0; z < 3; ++z) {
        Matrix4 m = glm::translate(Matrix4(1.0f), Vector3{x * 1.05f, 0.5f + y, z * 1.05f});
        // The rotation multiplies on the right of the translation, so a crate turns about its own
        // centre before it moves into place; at x = 3, z = 2 it turns 27 degrees. The angle leaves
        // y out, so stacked crates stay aligned.
        m = glm::rotate(m, float(x * 7 + z * 3) * Mathf::Deg2Rad, Vector3{0, 1, 0});
        batch->Append(*crate, m, tints[(x + y + z) % 3]);
      }
  AddShape("Crates", batch, Textured({0.9f, 0.7f, 0.45f, 1}, TextureKind::Stripes, 1, 0.1f), {8, 0, -6});
}

void AddShapes() {
  struct Shape {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    Color color;
    Vector3 position;
    float smoothness;
  };
  // Heights are chosen so that shapes stand on the ground: centred meshes sit at half their
  // height, while the cone goes at 0.
  const Shape shapes[] = {
      {"Red box", Mesh::Box({2, 2, 2}), {0.85f, 0.2f, 0.18f, 1}, {-5, 1, 2}, 0.5f},
      {"Blue box", Mesh::Box({1.5f, 3, 1.5f}), {0.2f, 0.4f, 0.85f, 1}, {4, 1.5f, 1}, 0.6f},
      {"Sphere", Mesh::Sphere(1.2f, 32), {0.95f, 0.75f, 0.2f, 1}, {-2, 1.2f, 10}, 0.8f},
      {"Cylinder", Mesh::Cylinder(0.8f, 2.5f, 32), {0.3f, 0.75f, 0.5f, 1}, {6, 1.25f, 9}, 0.4f},
      {"Capsule", Mesh::Capsule(0.5f, 2, 24), {0.75f, 0.4f, 0.85f, 1}, {-8, 1, 9}, 0.5f},
      {"Cone", Mesh::Cone(1, 2.5f, 32), {0.95f, 0.5f, 0.15f, 1}, {10, 0, 3}, 0.3f},
  };
  for (const auto& s : shapes) {
    auto m = Material::Make(s.color);
    m->smoothness = s.smoothness;
    AddShape(s.name, s.mesh, m, s.position);
  }
  auto checker = AddShape("Spinning checker box", Mesh::Box({1.5f, 1.5f, 1.5f}),
                          Textured({0.95f, 0.95f, 0.95f, 1}, TextureKind::Checker, 1, 0.3f), {0, 3.2f, -3});
  checker->gameObject().AddComponent<Spinner>()->degreesPerSecond = {20, 40, 0};
  auto glass = Material::Make({0.6f, 0.85f, 1.0f, 0.35f});
  glass->smoothness = 0.9f;
  AddShape("Glass", Mesh::Box({3, 2.5f, 0.3f}), glass, {2, 1.25f, -1});
}

void AddFountain() {
  const Vector3 f = test_scene::kFountain;
  AddShape("Basin", Mesh::Cylinder(2.2f, 0.6f, 40), Textured({0.75f, 0.74f, 0.72f, 1}, TextureKind::Noise, 1), f + Vector3{0, 0.3f, 0});
  auto water = Textured({0.3f, 0.55f, 0.8f, 1}, TextureKind::Water, 0.5f, 0.9f);
  // The water spans 0.555 to 0.605, just above the basin's top at 0.6, and its smaller radius
  // leaves 0.2 of rim showing.
  AddShape("Water", Mesh::Cylinder(2.0f, 0.05f, 40), water, f + Vector3{0, 0.58f, 0});
  GameObject* go = GameObject::Create("Fountain");
  go->transform().SetPosition(f + Vector3{0, 0.7f, 0});
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->startColor = {0.75f, 0.9f, 1.0f, 0.8f};
  // At 90 a second living 1.6 seconds, about 144 particles are in the air at once.
  ps->rate = 90;
  ps->lifetime = 1.6f;
  ps->startSpeed = 6;
  ps->startSize = 0.3f;
  ps->gravity = 1;
  ps->spread = 10;
}

}  // namespace

void BuildTestScene() {
  RenderSettings::ambientLight = {0.55f, 0.6f, 0.7f, 1};
  RenderSettings::fogColor = {0.78f, 0.85f, 0.92f, 1};
  RenderSettings::fogDensity = 0.008f;
  Camera* cam = AddMainCamera({0.36f, 0.58f, 0.88f, 1});
  cam->gameObject().AddComponent<OrbitCamera>();
  cam->farClipPlane = 400;
  AddSun();
  AddPointLight({-3, 2.5f, 6}, {1.0f, 0.6f, 0.25f, 1}, 8);
  AddPointLight({4, 2.5f, 7}, {0.3f, 0.6f, 1.0f, 1}, 7);
  AddGround();
  AddBuildings();
  AddCrateStack();
  AddShapes();
  AddFountain();
  BuildTestSceneUi();
}

void RegisterTestScenes() {
  SceneManager::Register(test_scene::kBuildIndex, "Render test scene", BuildTestScene);
}

}  // namespace content
