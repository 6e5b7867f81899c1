/*
 * Fills in a car's driving settings and gives its root six audio sources. Both entry points write
 * into objects the caller already holds, and neither relies on the other having run. The ground
 * table and the individual sources come from two file-local helpers.
 */
#include "content/vehicles/car_parts.h"

#include <string>
#include <vector>

#include "content/vehicles/saloon_car.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/game_object.h"
#include "vehicle/VehicleControl.h"

namespace content {
namespace {

using eng::Color;
using eng::GameObject;

// All four kinds share the skid clip; Stone and Floor reuse the street's rolling sound, and only
// Grass sets `grounded`.
std::vector<game::HitGround> GroundKinds() {
  auto ground = [](std::string tag, bool loose, const char* roll, Color c) {
    game::HitGround g;
    g.tag = std::move(tag);
    g.grounded = loose;
    g.brakeSound = eng::ClipLibrary::Get("skid");
    g.groundSound = eng::ClipLibrary::Get(roll);
    g.brakeColor = c;
    return g;
  };
  return {ground("Street", false, "roll_street", {0.35f, 0.35f, 0.35f, 0.6f}),
          ground("Stone", false, "roll_street", {0.55f, 0.55f, 0.5f, 0.6f}),
          ground("Grass", true, "roll_grass", {0.45f, 0.38f, 0.2f, 0.7f}),
          ground("Floor", false, "roll_street", {0.6f, 0.6f, 0.6f, 0.5f})};
}

eng::AudioSource* Sound(GameObject& root, const char* clip, bool loop) {
  auto* s = root.AddComponent<eng::AudioSource>();
  s->clip = eng::ClipLibrary::Get(clip);
  s->loop = loop;
  // A looping source starts by itself; the one-shot clips wait until something plays them.
  s->playOnAwake = loop;
  s->spatialBlend = 1.0f;
  s->minDistance = 3.0f;
  s->maxDistance = 120.0f;
  return s;
}

}  // namespace

void SaloonDriving(game::VehicleControl& car) {
  game::CarSetting& s = car.carSetting;
  s.hitGround = GroundKinds();
  s.carPower = 60.0f;
  s.LimitForwardSpeed = 100.0f;
  // The address stays valid because TyreDust returns a reference to a function-local static.
  car.carParticles.brakeParticleTemplate = &TyreDust();
}

void AddCarSounds(GameObject& root, game::CarSounds& snd, float hornPitch) {
  snd.IdleEngine = Sound(root, "engine_loop", true);
  snd.crash = Sound(root, "crash", false);
  snd.horn = Sound(root, "horn", false);
  snd.horn->pitch = hornPitch;
  snd.nitro = Sound(root, "nitro", false);
  snd.openDoor = Sound(root, "door_open", false);
  snd.closeDoor = Sound(root, "door_close", false);
}

}  // namespace content
