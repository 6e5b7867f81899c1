#include "people/CreateAI.h"

#include "people/AIContoller.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/colliders.h"

namespace game {
namespace {

constexpr float kHumanClearance = 25;  // no pedestrian appears this near a person or a car

}  // namespace

void CreateAI::Awake() {
  AICScript = AIContoller::manager;
  found_.reserve(2048);  // a 25 m search in town meets many city parts
}

void CreateAI::Update() {
  HumansPass();
  VehiclesPass();
}

void CreateAI::HumansPass() {
  if (!createHumans || !AICScript || AICScript->humansTemplates.empty()) return;
  if (humanTimer == 0) {
    const auto& templates = AICScript->humansTemplates;
    CeateAIHuman(templates[size_t(eng::Random::Range(0, int(templates.size())))]);
    humanTimer = InstantiateTime;
  } else {
    humanTimer = eng::Mathf::MoveTowards(humanTimer, 0, eng::Time::deltaTime);
  }
}

void CreateAI::CeateAIHuman(const eng::Prefab& human) {
  const eng::Vector3 guess = transform().position() + eng::Random::InsideUnitSphere() * kReach;
  // At the cap nothing is made whatever the searches find, so they are
  // spared; the place is drawn either way.
  AIContoller& population = *AICScript;
  if (population.currentHumans >= population.maxHumans) return;
  eng::NavMeshHit hit;
  if (!eng::NavMesh::SamplePosition(guess, hit, kReach, eng::NavMesh::AllAreas)) return;
  eng::Physics::OverlapSphere(hit.position, kHumanClearance, found_);
  for (const eng::Collider* c : found_)
    if (c->CompareTag("Human") || c->CompareTag("Vehicle")) return;
  eng::GameObject* made = eng::Instantiate(human, hit.position, eng::Quat::identity);
  population.TakeSlot(*made, true);
}

}  // namespace game
