// The player's footsteps on the city's own grounds: the rooms far from town
// and the garage are tagged "Floor", and the player's character has a floor
// set of its own, so walking there sounds of floor, not of street or nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/city/city_builder.h"
#include "content/city_data/test_city_file.h"
#include "content/player/player_character.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/held_keys.h"
#include "platform/core/input/input.h"

namespace {

using eng::Vector3;

Vector3 Centre(const city::Rect& r, float y) { return {(r.minX + r.maxX) / 2, y, (r.minZ + r.maxZ) / 2}; }

TEST(FloorSteps, ThePlayerSoundsOfTheGroundItWalksOn) {
  eng::AudioSystem::SetHeadless(true);
  const auto data = city::CityData::Load(city::TestCityFile());
  ASSERT_TRUE(data);
  const float g = data->groundHeight;
  struct Case {
    const char* where;
    Vector3 at;
    const char* clips;
  } cases[] = {
      {"the first room", Centre(data->placements.interiors.at(0).floor, g), "step_floor_"},
      {"the garage", Centre(data->placements.garage.floor, g), "step_floor_"},
      {"the start square", data->placements.playerStart.pos, "step_street_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    eng::ClassValues::ResetAll();
    eng::Input::Reset();
    auto engine = std::make_unique<eng::Engine>();
    HeldKeys keys;
    engine->System<eng::InputSystem>().AddSource(&keys);
    engine->BeginCreation();
    city::BuildCity(*data);
    engine->EndCreation();
    eng::GameObject& player = content::MakePlayerCharacter(c.at + Vector3(0, 0.05f, 0));
    engine->RunSeconds(0.5);
    keys.Hold(eng::KeyCode::W);  // along +z, short of the room's wall
    // The clips started on the player's footstep voice, frame by frame.
    std::vector<std::string> played;
    auto& voices = player.GetComponent<eng::AudioSource>()->oneShots();
    std::vector<uint32_t> serials(voices.size(), 0);
    for (int frame = 0; frame < 72; ++frame) {
      engine->RunFrames(1);
      for (size_t i = 0; i < voices.size(); ++i) {
        if (voices[i].serial == serials[i]) continue;
        serials[i] = voices[i].serial;
        played.push_back(voices[i].clip ? voices[i].clip->name : "?");
      }
    }
    EXPECT_GE(played.size(), 2u) << "steps heard";
    for (const std::string& name : played) EXPECT_EQ(name.rfind(c.clips, 0), 0u) << name;
    engine->System<eng::InputSystem>().RemoveSource(&keys);
  }
}

}  // namespace
