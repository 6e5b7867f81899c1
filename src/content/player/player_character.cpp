/*
 * Turns a root object into the player's character. BuildPlayer adds the body, physics, footstep
 * source, locomotion, input, obstacle and trigger, and then DriveVehicle, which is handed pointers
 * to components made before it. PlayerCharacter wraps these steps in a template, and
 * MakePlayerCharacter instantiates that template at a position and heading.
 */
#include "content/player/player_character.h"

#include <memory>
#include <vector>

#include "content/characters/human_body.h"
#include "people/ThirdPersonCharacter.h"
#include "people/ThirdPersonUserControl.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/DriveVehicle.h"

namespace content {
namespace {

using eng::GameObject;
using eng::Vector3;

// At 0.9, half the height, the capsule runs from the root's origin at the feet to 1.8. The
// obstacle and the trigger share this centre.
constexpr Vector3 kCentre{0, player::kHeight / 2, 0};

std::vector<std::shared_ptr<eng::AudioClip>> Clips(const char* first, const char* second) {
  return {eng::ClipLibrary::Get(first), eng::ClipLibrary::Get(second)};
}

eng::AudioSource* Voice(GameObject& on, float volume) {
  auto* s = on.AddComponent<eng::AudioSource>();
  s->volume = volume;
  s->spatialBlend = 1;
  s->minDistance = 2;
  s->maxDistance = 40;
  return s;
}

game::ThirdPersonCharacter* Locomotion(GameObject& root) {
  auto* walk = root.AddComponent<game::ThirdPersonCharacter>();
  walk->m_GroundCheckDistance = 0.2f;
  // The airborne extra gravity is a plain force, which adds little to a body
  // of the character's mass, so the take-off speed alone sets the height:
  // 4.5 m/s clears about a metre, a jump a person could make.
  walk->m_JumpPower = 4.5f;
  walk->m_StepInterval = 0.4f;
  walk->m_FootstepSounds = Clips("step_street_1", "step_street_2");
  walk->m_GroundstepSounds = Clips("step_grass_1", "step_grass_2");
  walk->m_FloorstepSounds = Clips("step_floor_1", "step_floor_2");
  return walk;
}

// The sea ambience, on its own node so the footsteps keep the root's source.
eng::AudioSource* SeaAmbience(GameObject& root) {
  GameObject* go = GameObject::Create("sea_ambience", &root.transform());
  auto* sea = go->AddComponent<eng::AudioSource>();
  sea->clip = eng::ClipLibrary::Get("sea");
  sea->loop = true;
  sea->volume = 0.6f;
  return sea;
}

void TriggerVolume(GameObject& root) {
  // A separate child, so that the root's capsule stays solid while this sphere only triggers. It
  // carries the tag itself, and its radius of 0.25 keeps it within the capsule's 0.3.
  GameObject* go = GameObject::Create("player_trigger", &root.transform());
  go->tag = "Player";
  go->transform().SetLocalPosition(kCentre);
  auto* sphere = go->AddComponent<eng::SphereCollider>();
  sphere->SetRadius(player::kTriggerRadius);
  sphere->SetTrigger(true);
}

void BuildPlayer(GameObject& root, const PlayerOptions& options) {
  root.name = "Player";
  root.tag = "Player";
  AddHumanBody(root, options.woman ? WomanBuild() : ManBuild());
  BoundByReach(root);

  auto* capsule = root.AddComponent<eng::CapsuleCollider>();
  capsule->SetRadius(player::kRadius);
  capsule->SetHeight(player::kHeight);
  capsule->SetCenter(kCentre);
  capsule->friction = 0;  // root motion sets the speed; no sticking to walls
  auto* body = root.AddComponent<eng::Rigidbody>();
  body->SetMass(70);

  Voice(root, 0.5f);  // footsteps
  auto* walk = Locomotion(root);
  auto* input = root.AddComponent<game::ThirdPersonUserControl>();
  auto* obstacle = root.AddComponent<eng::NavMeshObstacle>();
  obstacle->center = kCentre;
  obstacle->radius = player::kRadius;
  obstacle->height = player::kHeight;
  TriggerVolume(root);

  auto* drive = root.AddComponent<game::DriveVehicle>();
  // The list holds the body, capsule, obstacle, locomotion and input, so all five must exist by
  // now. The footstep source and the trigger child are not in it.
  drive->characterComponents = {body, capsule, obstacle, walk, input};
  drive->_seazone_track = SeaAmbience(root);
}

}  // namespace

eng::Prefab PlayerCharacter(const PlayerOptions& options) {
  // Options are captured by value: the default argument is a temporary that is gone once this
  // call's expression ends.
  return {"PlayerCharacter", [options](GameObject& root) { BuildPlayer(root, options); }};
}

GameObject& MakePlayerCharacter(const Vector3& at, float yaw, const PlayerOptions& options) {
  return *eng::Instantiate(PlayerCharacter(options), at, eng::Quat::Euler(0, yaw, 0));
}

}  // namespace content
