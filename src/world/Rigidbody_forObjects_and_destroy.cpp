/*
 * Both contact callbacks lead through Touched to Hit, which makes the prop loose, schedules its
 * removal and starts the sound and the fade. The added Rigidbody doubles as the "already hit"
 * flag, so no separate one is kept. OnDestroy closes the count that Hit opened.
 */
#include "world/Rigidbody_forObjects_and_destroy.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/class_values.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/time.h"
#include "platform/physics/collision.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderers.h"

namespace game {
namespace {
eng::ClassValues::Registrar g_reset([] { Rigidbody_forObjects_and_destroy::tally = {}; });
}  // namespace

bool Rigidbody_forObjects_and_destroy::Loose() const { return GetComponent<eng::Rigidbody>() != nullptr; }

void Rigidbody_forObjects_and_destroy::OnCollisionEnter(const eng::Collision& collision) {
  Touched(*collision.gameObject);
}

void Rigidbody_forObjects_and_destroy::OnTriggerEnter(eng::Collider& other) { Touched(other.gameObject()); }

void Rigidbody_forObjects_and_destroy::Touched(const eng::GameObject& other) {
  // A prop must not have a Rigidbody of its own beforehand: Loose would be true from the start and
  // no contact would count.
  if (vehicle_s && other.tag == "Vehicle" && !Loose()) Hit();
  if (humans_s && (other.tag == "Player" || other.tag == "Human") && !Loose()) Hit();
}

void Rigidbody_forObjects_and_destroy::Hit() {
  // The body comes first, so from here on Loose is true and further contacts are ignored.
  gameObject().AddComponent<eng::Rigidbody>()->SetMass(mass_object);
  eng::Destroy(&gameObject(), destroytime);
  // Kept for OnDestroy, which compares it with the clock to tell a removal on time from an early
  // one.
  removeAt_ = eng::Time::time + destroytime;
  ++tally.hit;

  eng::GameObject* sound = eng::GameObject::Create("DestroySound1", &transform());
  sound->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  auto* source = sound->AddComponent<eng::AudioSource>();
  source->minDistance = kSoundMinDistance;
  source->spatialBlend = 1;
  source->clip = DestroySound;
  source->loop = false;
  source->Play();
  DestroyAudio = sound;

  if (extra_instantiate && extra_template) {
    eng::Instantiate(*extra_template, transform().position(), transform().rotation());
    extra_instantiate = false;
  }
  if (auto* look = GetComponent<PropRestLook>()) look->Loosened();
  StartCoroutine(FadeOut());
}

void Rigidbody_forObjects_and_destroy::OnDestroy() {
  // A reload takes hit props down before their time: those are not counted.
  if (removeAt_ >= 0 && eng::Time::time >= removeAt_ - 1e-3) ++tally.removed;
}

eng::Routine Rigidbody_forObjects_and_destroy::FadeOut() {
  // The fade never outlasts the prop. With destroytime 10 and fadeTime 1 it waits 9 s and fades
  // for 1 s; with destroytime 0.5 it fades for 0.5 s at once.
  const float fade = std::clamp(fadeTime, 0.0f, destroytime);
  const double gone = eng::Time::time + destroytime;
  co_await eng::WaitForSeconds(destroytime - fade);
  // Leaving here also keeps the division by fade below from dividing by zero.
  if (fade <= 0) co_return;
  fading_ = gameObject().GetComponentsInChildren<eng::MeshRenderer>();
  for (eng::MeshRenderer* r : fading_) {
    eng::Material& m = r->materialInstance();
    m.transparent = true;
    // The starting alphas are kept so that a part already see-through fades from its own value:
    // 0.4 becomes 0.2 halfway, not 0.5.
    alphas_.push_back(m.color.a);
  }
  for (;;) {
    const float left = std::clamp(float(gone - eng::Time::time) / fade, 0.0f, 1.0f);
    for (size_t i = 0; i < fading_.size(); ++i) fading_[i]->materialInstance().color.a = alphas_[i] * left;
    co_await eng::NextFrame();
  }
}

}  // namespace game
