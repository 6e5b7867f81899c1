/*
 * Turns a table of eight outfits into pedestrian templates, and supplies the phone and bottle as
 * templates too. Each template carries a callback that receives a root object, and BuildPedestrian
 * then fills that root in a fixed order. The body comes first, because the behaviour and despawn
 * components added last are handed the rig's hip bone, its right hand and its renderer. Meshes and
 * materials of the hand props are function statics, shared by every copy.
 */
#include "content/people/pedestrians.h"

#include <array>
#include <memory>

#include "content/characters/character_build.h"
#include "content/characters/character_pose.h"
#include "content/characters/human_body.h"
#include "people/AICharacterControl.h"
#include "people/ThirdPersonCharacter.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "world/DestroySceneObject.h"

namespace content::people {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector3;

constexpr float kHeight = 1.8f;
// Serves both the capsule and the navigation agent. Give them different values and the agent plans
// its way for a body of another width than the one that collides.
constexpr float kRadius = 0.3f;

struct Outfit {
  bool woman;
  Color skin, hair, top, bottom, shoes;
};

// Four men and four women, each in their own clothes.
constexpr std::array<Outfit, 8> kOutfits{{
    {false, {0.87f, 0.68f, 0.54f, 1}, {0.12f, 0.09f, 0.07f, 1}, {0.78f, 0.2f, 0.16f, 1}, {0.2f, 0.22f, 0.3f, 1}, {0.1f, 0.1f, 0.1f, 1}},
    {true, {0.93f, 0.76f, 0.63f, 1}, {0.85f, 0.7f, 0.38f, 1}, {0.2f, 0.55f, 0.45f, 1}, {0.15f, 0.15f, 0.18f, 1}, {0.5f, 0.08f, 0.1f, 1}},
    {false, {0.55f, 0.38f, 0.26f, 1}, {0.08f, 0.06f, 0.05f, 1}, {0.92f, 0.88f, 0.8f, 1}, {0.36f, 0.3f, 0.22f, 1}, {0.32f, 0.2f, 0.12f, 1}},
    {true, {0.72f, 0.53f, 0.4f, 1}, {0.2f, 0.12f, 0.08f, 1}, {0.95f, 0.72f, 0.2f, 1}, {0.22f, 0.3f, 0.55f, 1}, {0.9f, 0.9f, 0.88f, 1}},
    {false, {0.93f, 0.78f, 0.66f, 1}, {0.45f, 0.3f, 0.15f, 1}, {0.25f, 0.28f, 0.32f, 1}, {0.55f, 0.5f, 0.42f, 1}, {0.2f, 0.14f, 0.1f, 1}},
    {true, {0.42f, 0.29f, 0.2f, 1}, {0.06f, 0.05f, 0.05f, 1}, {0.55f, 0.25f, 0.6f, 1}, {0.12f, 0.12f, 0.14f, 1}, {0.15f, 0.12f, 0.1f, 1}},
    {false, {0.8f, 0.6f, 0.46f, 1}, {0.6f, 0.58f, 0.55f, 1}, {0.35f, 0.5f, 0.25f, 1}, {0.3f, 0.3f, 0.34f, 1}, {0.4f, 0.26f, 0.14f, 1}},
    {true, {0.9f, 0.72f, 0.58f, 1}, {0.55f, 0.2f, 0.1f, 1}, {0.3f, 0.6f, 0.85f, 1}, {0.9f, 0.88f, 0.84f, 1}, {0.2f, 0.35f, 0.6f, 1}},
}};

// Starts from the standard man's or woman's build and overwrites only the five colours, so the
// rest of the build stays that of the shared one.
CharacterBuild BuildOf(const Outfit& o) {
  CharacterBuild b = o.woman ? WomanBuild() : ManBuild();
  b.look.skin = o.skin;
  b.look.hair = o.hair;
  b.look.top = o.top;
  b.look.bottom = o.bottom;
  b.look.shoes = o.shoes;
  return b;
}

std::vector<std::shared_ptr<eng::AudioClip>> Clips(std::initializer_list<const char*> names) {
  std::vector<std::shared_ptr<eng::AudioClip>> out;
  for (const char* n : names) out.push_back(eng::ClipLibrary::Get(n));
  return out;
}

void Locomotion(GameObject& root) {
  auto* walk = root.AddComponent<game::ThirdPersonCharacter>();
  walk->m_GroundCheckDistance = 0.2f;
  walk->m_StepInterval = 0.4f;
  walk->m_FootstepSounds = Clips({"step_street_1", "step_street_2"});
  walk->m_GroundstepSounds = Clips({"step_grass_1", "step_grass_2"});
  walk->m_FloorstepSounds = Clips({"step_floor_1", "step_floor_2"});
}

void Agent(GameObject& root) {
  auto* agent = root.AddComponent<eng::NavMeshAgent>();
  agent->speed = kAgentSpeed;
  agent->radius = kRadius;
  // The agent may halt half a unit short of its goal, more than its own radius of 0.3, so it need
  // not stand exactly on the point.
  agent->stoppingDistance = 0.5f;
  agent->acceleration = 4;
}

// The voice: quiet footsteps nearby, and the cry at death.
void Voice(GameObject& root) {
  auto* s = root.AddComponent<eng::AudioSource>();
  s->volume = 0.25f;
  s->spatialBlend = 1;
  s->minDistance = 1.5f;
  s->maxDistance = 25;
}

// The renderer whose visibility keeps a pedestrian: the skinned body's, or
// with no skinned model the first of the rig's shapes.
eng::Renderer* Torso(GameObject& root) {
  if (auto* body = root.GetComponentInChildren<eng::SkinnedMeshRenderer>(true)) return body;
  return root.GetComponentInChildren<eng::Renderer>(true);
}

void BuildPedestrian(GameObject& root, const Outfit& outfit) {
  root.tag = "Human";
  root.layer = kPedestrianLayer;
  // Must come before the lines below: they use the returned rig, and they fetch CharacterPose from
  // the root and write to it without a null check.
  CharacterRig* rig = AddHumanBody(root, BuildOf(outfit));
  root.GetComponent<CharacterPose>()->onlyWhenSeen = true;
  BoundByReach(root);
  auto* capsule = root.AddComponent<eng::CapsuleCollider>();
  capsule->SetRadius(kRadius);
  capsule->SetHeight(kHeight);
  // Half of 1.8 lifts the centre to 0.9, so the capsule runs from the root's origin at the feet up
  // to 1.8.
  capsule->SetCenter({0, kHeight / 2, 0});
  capsule->friction = 0;  // root motion sets the speed
  root.AddComponent<eng::Rigidbody>()->SetMass(70);
  Voice(root);
  Locomotion(root);
  Agent(root);
  auto* control = root.AddComponent<game::AICharacterControl>();
  // Despite its name, this field receives the hip bone and not the root object.
  control->playerRoot = rig->bone(Bone::Hips);
  control->my_right_hand = rig->rightHandProp;
  control->deathSoundClips = Clips({"cry_1", "cry_2"});
  control->phone_pref = PhoneTemplate();
  control->bootle_pref = BottleTemplate();
  auto* despawn = root.AddComponent<game::DestroySceneObject>();
  despawn->human = true;
  despawn->myRoot = &root;
  despawn->myBody = Torso(root);
}

// One part of a prop; every prop of a kind shares its meshes and materials.
void Part(GameObject& root, const std::shared_ptr<eng::Mesh>& mesh, const std::shared_ptr<eng::Material>& material,
          Vector3 at = {0, 0, 0}) {
  // A child of the prop's root, placed in the root's own space, so all parts move with the prop.
  GameObject* go = GameObject::Create(root.name + "_part", &root.transform());
  go->transform().SetLocalPosition(at);
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->mesh = mesh;
  r->material = material;
  r->castShadows = false;
}

}  // namespace

std::vector<eng::Prefab> PedestrianTemplates() {
  std::vector<eng::Prefab> out;
  // Names count from 1: k = 0 gives Pedestrian_1 and k = 7 gives Pedestrian_8. Each callback holds
  // its own copy of the outfit.
  for (size_t k = 0; k < kOutfits.size(); ++k)
    out.push_back({"Pedestrian_" + std::to_string(k + 1),
                   [outfit = kOutfits[k]](GameObject& root) { BuildPedestrian(root, outfit); }});
  return out;
}

eng::Prefab PhoneTemplate() {
  // Statics are made on the first call and outlive the returned template, so its callback can use
  // them without capturing anything.
  static const auto body = eng::Mesh::Box({0.07f, 0.14f, 0.009f});
  static const auto screen = eng::Mesh::Box({0.062f, 0.125f, 0.002f});
  static const auto dark = eng::Material::Make({0.08f, 0.08f, 0.1f, 1});
  static const auto lit = eng::Material::Make({0.35f, 0.55f, 0.8f, 1});
  // The screen spans z -0.006 to -0.004 and the case ends at -0.0045, so the screen stands 0.0015
  // proud and the two faces never coincide.
  return {"phone", [](GameObject& root) {
            Part(root, body, dark);
            Part(root, screen, lit, {0, 0, -0.005f});
          }};
}

eng::Prefab BottleTemplate() {
  static const auto body = eng::Mesh::Cylinder(0.032f, 0.2f, 12);
  static const auto neck = eng::Mesh::Cylinder(0.012f, 0.07f, 8);
  static const auto glass = eng::Material::Make({0.2f, 0.45f, 0.2f, 0.85f});
  // The body's top is at 0.1 and the neck starts at 0.13 - 0.035 = 0.095, a small overlap that
  // leaves no gap.
  return {"bottle", [](GameObject& root) {
            Part(root, body, glass);
            Part(root, neck, glass, {0, 0.13f, 0});
          }};
}

}  // namespace content::people
