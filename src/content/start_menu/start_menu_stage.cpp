// The menu's stage: a floor, a back wall, two podiums under warm lamps, the
// man and the woman of the shared rig on them, and the menu camera with its
// five viewpoints. Both drift views look at the stage from the front left
// with yaws well inside 0…360, as the drift lerps the angles read back.
#include "content/characters/character_build.h"
#include "content/characters/human_body.h"
#include "content/start_menu/start_menu_parts.h"
#include "content/test_scene/scene_helpers.h"
#include "flow/Start_game.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace content::start_menu {
namespace {

using eng::GameObject;
using eng::Vector3;

struct Viewpoint {
  const char* name;
  Vector3 position, euler;
};
// The choice view and both close-ups share one rotation: the move to a
// close-up changes only the position.
constexpr Vector3 kChoiceEuler{6, 0, 0};
constexpr Viewpoint kDrift0{"camera_default_point0", {-3.4f, 2.2f, -5.4f}, {11, 28, 0}};
constexpr Viewpoint kDrift1{"camera_default_point1", {-1.6f, 1.9f, -6.6f}, {8, 12, 0}};
constexpr Viewpoint kChoice{"camera_choosemenu_point", {0, 1.45f, -4.4f}, kChoiceEuler};
constexpr float kManX = -0.85f, kWomanX = 0.85f;
// The chosen one stands left of the middle, the name panel on the right.
constexpr Viewpoint kManClose{"camera_man_point", {kManX + 0.6f, 1.4f, -2.1f}, kChoiceEuler};
constexpr Viewpoint kWomanClose{"camera_woman_point", {kWomanX + 0.6f, 1.4f, -2.1f}, kChoiceEuler};

eng::Transform& Point(const Viewpoint& v) {
  GameObject* go = GameObject::Create(v.name);
  go->transform().SetPosition(v.position);
  go->transform().SetLocalEulerAngles(v.euler);
  return go->transform();
}

void Lamp(const Vector3& at, eng::Color colour, float intensity) {
  GameObject* go = GameObject::Create("Lamp");
  go->transform().SetPosition(at);
  auto* l = go->AddComponent<eng::Light>();
  l->type = eng::LightType::Point;
  l->color = colour;
  l->range = 9;
  l->intensity = intensity;
  auto glow = eng::Material::Make({1, 0.92f, 0.75f, 1});
  glow->emission = {1, 0.85f, 0.6f, 1};
  AddShape("Lamp shade", eng::Mesh::Sphere(0.14f, 16), glow, at);
}

void Room() {
  GameObject* sun = GameObject::Create("Key light");
  sun->transform().SetEulerAngles({42, 30, 0});
  auto* key = sun->AddComponent<eng::Light>();
  key->type = eng::LightType::Directional;
  key->color = {1, 0.93f, 0.84f, 1};
  key->intensity = 0.7f;
  key->shadows = true;
  eng::RenderSettings::ambientLight = {0.32f, 0.33f, 0.4f, 1};
  eng::RenderSettings::fogDensity = 0;
  AddShape("Floor", eng::Mesh::Plane(24, 24), Textured({0.5f, 0.46f, 0.44f, 1}, eng::TextureKind::Checker, 0.5f, 0.35f),
           {0, 0, 0});
  AddShape("Back wall", eng::Mesh::Box({16, 6, 0.3f}), Textured({0.3f, 0.34f, 0.45f, 1}, eng::TextureKind::Brick, 0.5f),
           {0, 3, 3.5f});
  auto podium = Textured({0.85f, 0.82f, 0.78f, 1}, eng::TextureKind::Noise, 1, 0.5f);
  for (float x : {kManX, kWomanX}) AddShape("Podium", eng::Mesh::Cylinder(0.6f, 0.12f, 40), podium, {x, 0.06f, 0});
  Lamp({-2.6f, 3.2f, -1.2f}, {1, 0.86f, 0.68f, 1}, 1.4f);
  Lamp({2.6f, 3.2f, -1.2f}, {1, 0.86f, 0.68f, 1}, 1.4f);
  Lamp({0, 4.2f, 2.6f}, {0.7f, 0.78f, 1, 1}, 1.0f);
}

GameObject& Character(const char* name, const CharacterBuild& build, float x) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition({x, 0.12f, 0});
  go->transform().SetEulerAngles({0, 180, 0});  // facing the camera
  AddHumanBody(*go, build);
  return *go;
}

}  // namespace

void BuildStage(game::Start_game& menu) {
  Room();
  GameObject& man = Character("MainCharacter_man", ManBuild(), kManX);
  GameObject& woman = Character("MainCharacter_woman", WomanBuild(), kWomanX);
  menu.MainCharacter_man = &man;
  menu.MainCharacter_woman = &woman;
  menu.Animator_man = man.GetComponent<eng::Animator>();
  menu.Animator_woman = woman.GetComponent<eng::Animator>();

  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().SetPosition(kDrift0.position);
  camera->transform().SetLocalEulerAngles(kDrift0.euler);  // the drift starts from point 0's view
  camera->AddComponent<eng::Camera>()->backgroundColor = {0.08f, 0.09f, 0.12f, 1};
  camera->AddComponent<eng::AudioListener>();
  menu.Main_camera = camera;
  menu.camera_default_point0 = &Point(kDrift0);
  menu.camera_default_point1 = &Point(kDrift1);
  menu.camera_choosemenu_point = &Point(kChoice);
  menu.camera_man_point = &Point(kManClose);
  menu.camera_woman_point = &Point(kWomanClose);
}

}  // namespace content::start_menu
