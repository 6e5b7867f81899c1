/*
 * Turns a fixed table of named recipes into shared audio clips, each made at most once. Get makes
 * a single clip on demand, while MakeAll fills in whatever is still absent. Both work on one cache
 * under one mutex, and both go through Make.
 */
#include "platform/audio/clip_library.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/audio/clip_recipes.h"
#include "platform/core/parallel_for.h"
#include "platform/core/log.h"

namespace eng::ClipLibrary {

namespace {
struct Recipe {
  std::string_view name;
  std::function<synth::Buffer()> make;
  bool loop;
};

// Built on the first call and never changed, so references and pointers to its entries stay valid.
// The names view string literals, which lets the cache use them as keys without copying.
const std::vector<Recipe>& Recipes() {
  using namespace recipes;
  static const std::vector<Recipe> list = {
      {"engine_loop", EngineLoop, true},
      {"horn", Horn, false},
      {"click", Click, false},
      {"coin", Coin, false},
      {"crash", Crash, false},
      {"crash_metal", CrashMetal, false},
      {"crash_wood", CrashWood, false},
      {"skid", Skid, true},
      {"roll_street", RollStreet, true},
      {"roll_grass", RollGrass, true},
      {"step_street_1", [] { return StepStreet(0); }, false},
      {"step_street_2", [] { return StepStreet(1); }, false},
      {"step_grass_1", [] { return StepGrass(0); }, false},
      {"step_grass_2", [] { return StepGrass(1); }, false},
      {"step_floor_1", [] { return StepFloor(0); }, false},
      {"step_floor_2", [] { return StepFloor(1); }, false},
      {"door_open", DoorOpen, false},
      {"door_close", DoorClose, false},
      {"nitro", Nitro, false},
      {"notify", Notify, false},
      {"purchase", Purchase, false},
      {"install", Install, false},
      {"spray_paint", SprayPaint, false},
      {"ring", Ring, false},
      {"buy_house", BuyHouse, false},
      {"sea", Sea, true},
      {"cry_1", [] { return Cry(0); }, false},
      {"cry_2", [] { return Cry(1); }, false},
  };
  return list;
}

std::shared_ptr<AudioClip> Make(const Recipe& r) {
  return AudioClip::FromFloats(std::string(r.name), synth::kRate, r.make(), r.loop);
}

// A static inside a function is built on first use, so Get also works when called during another
// file's static initialisation.
std::mutex& CacheMutex() {
  static std::mutex mutex;
  return mutex;
}
std::map<std::string_view, std::shared_ptr<AudioClip>>& Cache() {
  static std::map<std::string_view, std::shared_ptr<AudioClip>> cache;
  return cache;
}
}  // namespace

// The lock is held while the clip is made, so a second thread asking for the same name waits and
// receives the same clip.
std::shared_ptr<AudioClip> Get(std::string_view name) {
  std::lock_guard lock(CacheMutex());
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  // The key is r.name, not the caller's name, whose text may be gone after the call.
  for (const Recipe& r : Recipes())
    if (r.name == name) return cache.emplace(r.name, Make(r)).first->second;
  // Unknown names are not cached, so each request logs again.
  Log("audio: no clip named " + std::string(name));
  return nullptr;
}

// Holds the lock throughout, so work run in parallel here must not call Get, which would wait for
// it forever.
void MakeAll() {
  std::lock_guard lock(CacheMutex());
  auto& cache = Cache();
  std::vector<const Recipe*> missing;
  for (const Recipe& r : Recipes())
    if (!cache.count(r.name)) missing.push_back(&r);
  // Each recipe is made from its own noise seeds: the clips are the same
  // whichever thread makes them.
  std::vector<std::shared_ptr<AudioClip>> made(missing.size());
  // Each index writes only its own slot in made, so the threads need no lock among themselves; the
  // map is filled afterwards on the calling thread.
  ParallelFor(missing.size(), [&](size_t i) { made[i] = Make(*missing[i]); });
  for (size_t i = 0; i < missing.size(); ++i) cache.emplace(missing[i]->name, made[i]);
}

// Follows the order of the recipe table, so reordering that table reorders this list.
const std::vector<std::string_view>& Names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const Recipe& r : Recipes()) out.push_back(r.name);
    return out;
  }();
  return names;
}

}  // namespace eng::ClipLibrary
