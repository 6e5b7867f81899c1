/*
 * Places the car parts that lie in the city and supplies the sound prefab they carry. BuildDrops
 * makes one object per entry of the city data, with the trigger on the object itself and the model
 * and halo as children. RingSound returns one static prefab, so its address can be kept by every
 * drop.
 */
#include "content/garage/garage_drops.h"

#include "content/test_scene/scene_motion.h"
#include "content/vehicles/car_tuning_parts.h"
#include "garage/Drop_object.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

namespace content::garage {

const eng::Prefab& RingSound() {
  static const eng::Prefab ring{"ring_sound_destroy", [](eng::GameObject& root) {
    auto* s = root.AddComponent<eng::AudioSource>();
    s->clip = eng::ClipLibrary::Get("ring");
    s->spatialBlend = 1;
    s->minDistance = 4;
    s->playOnAwake = true;
    // The delay comes from the clip, so a 1.5 s ring lives 1.6 s and its end is not cut off. The
    // clip must exist, as its length is read here.
    eng::Destroy(&root, s->clip->length() + 0.1f);
  }};
  return ring;
}

void BuildDrops(const city::CityData& city) {
  auto* group = eng::GameObject::Create("Drop_controller");
  group->AddComponent<game::Drop_controller>();
  // Both materials are shared by all drops, so changing one changes the look of every drop.
  auto glow = eng::Material::Make({0.95f, 0.75f, 0.2f, 1});
  glow->smoothness = 0.8f;
  glow->emission = {0.45f, 0.32f, 0.05f, 1};
  auto halo = eng::Material::Make({1, 0.85f, 0.3f, 0.35f});
  halo->transparent = true;
  halo->emission = {0.6f, 0.45f, 0.1f, 1};
  for (const city::Drop& d : city.placements.drops) {
    eng::GameObject* go = eng::GameObject::Create(d.name, &group->transform());
    go->transform().SetPosition(d.pos);
    auto* drop = go->AddComponent<game::Drop_object>();
    drop->idetificator = d.id;
    drop->ring_sound_destroy = &RingSound();
    auto* trigger = go->AddComponent<eng::SphereCollider>();
    trigger->SetRadius(1.2f);
    // With radius 1.2 the trigger reaches from 0.4 below the drop's position to 2.0 above it.
    trigger->SetCenter({0, 0.8f, 0});
    trigger->SetTrigger(true);

    // The item itself, gold and turning slowly over a soft halo.
    eng::GameObject* look = eng::GameObject::Create("look", &go->transform());
    look->transform().SetLocalPosition({0, 0.8f, 0});
    // Only this child turns, one round in 6 s; the trigger and halo stay still.
    look->AddComponent<Spinner>()->degreesPerSecond = {0, 60, 0};
    // The name decides the look: one without "wheel" in it is shown as a spoiler.
    const bool wheel = d.name.find("wheel") != std::string::npos;
    if (wheel) {
      eng::GameObject& model = WheelModel(*look, "model", 1, true);
      for (auto* r : model.GetComponentsInChildren<eng::MeshRenderer>()) r->material = glow;
    } else {
      auto spoilers = AddSpoilers(*look, {0, -0.2f, 0}, glow, [](int) { return std::string("model"); });
      // Picks the second spoiler of the set to stand for any spoiler drop.
      spoilers[1]->SetActive(true);
    }
    eng::GameObject* ring = eng::GameObject::Create("halo", &go->transform());
    ring->transform().SetLocalPosition({0, 0.05f, 0});
    auto* r = ring->AddComponent<eng::MeshRenderer>();
    r->mesh = eng::Mesh::Cylinder(1.0f, 0.02f, 32);
    r->material = halo;
    r->castShadows = false;
  }
}

}  // namespace content::garage
