#pragma once
// Pedestrians of the city's templates on a small walkable street tagged
// "Street" (a 60 x 20 m slab with the walkable mesh on it), stepped headless
// with a fixed clock and seed, and test cars: heavy bodies tagged "Vehicle"
// that keep an exact velocity.
#include <memory>

#include "content/people/pedestrians.h"
#include "people/AICharacterControl.h"
#include "people/AIContoller.h"
#include "people/ThirdPersonCharacter.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/core/core_fixture.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

// Holds its body at a set velocity; heavy enough that a person barely slows it.
class TestCar : public eng::Component {
 public:
  eng::Vector3 velocity{0, 0, 0};
  void FixedUpdate() override { GetComponent<eng::Rigidbody>()->SetVelocity(velocity); }
};

// A 1.8 x 1.4 x 4 m box tagged "Vehicle" at `at`, moving at velocity.
inline eng::GameObject& MakeTestCar(eng::Vector3 at, eng::Vector3 velocity) {
    auto* car = eng::GameObject::Create("test car");
    car->tag = "Vehicle";
    car->transform().SetPosition(at);
    car->AddComponent<eng::BoxCollider>()->SetSize({1.8f, 1.4f, 4});
    auto* body = car->AddComponent<eng::Rigidbody>();
    body->SetMass(1e6f);
    body->SetUseGravity(false);
    body->SetFreezeRotation(true, true, true);
    car->AddComponent<TestCar>()->velocity = velocity;
    return *car;
}

class PedestrianTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    eng::AudioSystem::SetHeadless(true);
    eng::Random::InitState(7);
    auto* street = eng::GameObject::Create("street");
    street->tag = "Street";
    street->AddComponent<eng::BoxCollider>()->SetSize({60, 1, 20});
    street->transform().SetPosition({0, -0.5f, 0});
    eng::NavMeshSource source;
    source.AddRect(-30, -10, 30, 10, 0, eng::NavArea::Walkable);
    ASSERT_TRUE(eng::NavMesh::LoadOrBuild(source, eng::NavMeshBuildSettings{}, {}));
  }
  void TearDown() override {
    eng::NavMesh::Clear();
    CoreTest::TearDown();
  }

  // A pedestrian of template k standing at `at`, facing yaw; its first frame
  // has not run yet (talking fields may still be set).
  game::AICharacterControl& MakePedestrian(eng::Vector3 at = {0, 0, 0}, float yaw = 0, int k = 0) {
    eng::GameObject* go = eng::Instantiate(content::people::PedestrianTemplates()[size_t(k)], at,
                                           eng::Quat::Euler(0, yaw, 0));
    return *go->GetComponent<game::AICharacterControl>();
  }

  eng::GameObject& MakeCar(eng::Vector3 at, eng::Vector3 velocity = {0, 0, 0}) { return MakeTestCar(at, velocity); }

  static eng::Animator& Anim(game::AICharacterControl& p) { return *p.m_Animator; }
  static eng::Vector3 Pos(const game::AICharacterControl& p) { return p.transform().position(); }
};
