/*
 * Gives locomotion tests a ready walker and the means to step it and count its footsteps. SetUp
 * starts the engine, connects the key source and lays a "Street" ground; MakeWalker then builds
 * the person, with the components named by the test added last. Movement comes either from Walk,
 * through a MoveDriver, or from an input component that reads the keys.
 */
#pragma once
// A walking person on a flat, tagged ground: capsule, rigid body, audio
// source, the animated human body and ThirdPersonCharacter, stepped headless.
#include <memory>
#include <string>
#include <vector>

#include "content/characters/human_body.h"
#include "people/ThirdPersonCharacter.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core_fixture.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/GameControl.h"
#include "platform/core/held_keys.h"

class WalkerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    engine->System<eng::InputSystem>().AddSource(&keys);
    ground = MakeGround("Street", {0, 0, 0});
  }
  void TearDown() override {
    // The input system was given a pointer to a member of this fixture, so it is withdrawn while
    // the engine still exists.
    engine->System<eng::InputSystem>().RemoveSource(&keys);
    CoreTest::TearDown();
  }

  eng::GameObject* MakeGround(const std::string& tag, eng::Vector3 centre) {
    auto* g = eng::GameObject::Create("ground " + tag);
    g->tag = tag;
    g->AddComponent<eng::BoxCollider>()->SetSize({20, 1, 20});
    // The box is 1 m high and sunk by half of that, so its top lies at the height of the given
    // centre.
    g->transform().SetPosition(centre + eng::Vector3{0, -0.5f, 0});
    return g;
  }

  static std::shared_ptr<eng::AudioClip> Clip(const std::string& name) {
    auto c = std::make_shared<eng::AudioClip>();
    c->name = name;
    c->samples.assign(4410, 0);
    return c;
  }

  // Builds the walker as a template would; extra components come from add.
  template <class... Extra>
  game::ThirdPersonCharacter* MakeWalker(eng::Vector3 at = {0, 0, 0}) {
    // All parts are added and set before EndCreation, so no component begins with a half-built
    // person or default settings.
    engine->BeginCreation();
    person = eng::GameObject::Create("walker");
    person->transform().SetPosition(at);
    auto* capsule = person->AddComponent<eng::CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.3f);
    // Half the height, which puts the capsule's foot at the person's origin.
    capsule->SetCenter({0, 0.9f, 0});
    body = person->AddComponent<eng::Rigidbody>();
    body->SetMass(70);
    audio = person->AddComponent<eng::AudioSource>();
    content::AddHumanBody(*person, content::ManBuild());
    character = person->AddComponent<game::ThirdPersonCharacter>();
    character->m_GroundCheckDistance = 0.3f;
    character->m_StepInterval = 0.5f;
    // The order matters to the tests: the first clip counts as the one just played, so the first
    // step sounds another.
    character->m_FootstepSounds = {Clip("street_1"), Clip("street_2")};
    character->m_GroundstepSounds = {Clip("grass_1"), Clip("grass_2"), Clip("grass_3")};
    character->m_FloorstepSounds = {Clip("floor_1")};  // too few to sound
    (person->AddComponent<Extra>(), ...);
    engine->EndCreation();
    // The animator is not added here by name; it comes with the human body.
    animator = person->GetComponent<eng::Animator>();
    return character;
  }

  // One-shots started on the walker's source so far, by clip name.
  std::vector<std::string> StepsPlayed() const {
    std::vector<std::string> names;
    for (auto& v : audio->oneShots())
      for (uint32_t i = 0; i < v.serial; ++i) names.push_back(v.clip ? v.clip->name : "?");
    // The serial counts the starts on a voice, so a voice gives one name per start. The list is
    // grouped by voice and not by time.
    return names;
  }
  size_t StepCount() const {
    size_t n = 0;
    for (auto& v : audio->oneShots()) n += v.serial;
    return n;
  }

  // Moves the walker with `move` every physics step, for `seconds`.
  void Walk(eng::Vector3 move, float seconds, bool crouch = false, bool jump = false);

  HeldKeys keys;
  eng::GameObject* ground = nullptr;
  // These point to the walker made last and are null until MakeWalker has run.
  eng::GameObject* person = nullptr;
  eng::Rigidbody* body = nullptr;
  eng::AudioSource* audio = nullptr;
  eng::Animator* animator = nullptr;
  game::ThirdPersonCharacter* character = nullptr;
};

// Calls Move from FixedUpdate, as the player's input component does.
class MoveDriver : public eng::Component {
 public:
  eng::Vector3 move{0, 0, 0};
  bool crouch = false, jump = false;
  void FixedUpdate() override {
    GetComponent<game::ThirdPersonCharacter>()->Move(move, crouch, jump);
    // A jump lasts for one physics step, while move and crouch stay until they are changed.
    jump = false;
  }
};

// Defined after MoveDriver because it needs the whole type, and inline because several test files
// include this header. The person must have been made with a MoveDriver.
inline void WalkerTest::Walk(eng::Vector3 move, float seconds, bool crouch, bool jump) {
  auto* d = person->GetComponent<MoveDriver>();
  d->move = move;
  d->crouch = crouch;
  d->jump = jump;
  engine->RunSeconds(seconds);
}
