#pragma once
// A street prop (a bin, a sign, a fence piece) that stands fixed until a car,
// or with humans_s a walker, runs into it: then it takes a physical body of
// mass_object, plays DestroySound on a "DestroySound1" object attached to it,
// leaves extra_template behind once if asked, fades over its last fadeTime
// seconds and is removed destroytime seconds after the hit. The body marks a
// prop already hit, so the hit happens at most once.
//
// Hits come from collisions and from trigger colliders on the prop: a
// trigger slightly larger than the solid collider loosens the prop before a
// fast car meets it, so the car pushes a loose body rather than a fixed one.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace eng {
class AudioClip;
class GameObject;
class MeshRenderer;
struct Prefab;
}  // namespace eng

namespace game {

// A look on the prop's object that hears of the hit: a prop drawn merged
// with its resting neighbours shows its own renderers from then on.
class PropRestLook : public eng::Component {
 public:
  virtual void Loosened() = 0;
};

struct PropTally {
  int hit = 0, removed = 0;
};

class Rigidbody_forObjects_and_destroy : public eng::Component {
 public:
  bool vehicle_s = false;
  bool humans_s = false;
  float destroytime = 0;
  float mass_object = 1;
  std::shared_ptr<eng::AudioClip> DestroySound;
  eng::Ref<eng::GameObject> DestroyAudio;
  bool extra_instantiate = false;
  const eng::Prefab* extra_template = nullptr;
  float fadeTime = 1;  // the last seconds before removal, over which the prop fades out

  static constexpr float kSoundMinDistance = 5;

  // Props hit, and hit props removed at their time, since the program
  // started (the run report's figures).
  static inline PropTally tally;

  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnDestroy() override;

 private:
  void Touched(const eng::GameObject& other);
  void Hit();
  eng::Routine FadeOut();
  bool Loose() const;

  double removeAt_ = -1;  // when a hit prop goes
  std::vector<eng::MeshRenderer*> fading_;
  std::vector<float> alphas_;
};

}  // namespace game
