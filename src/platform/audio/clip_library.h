#pragma once
// Every sound of the game, synthesised by code the first time it is asked
// for and cached for the rest of the program.
//
// Names: "engine_loop", "horn", "click", "coin", "crash", "crash_metal",
// "crash_wood", "skid",
// "roll_street", "roll_grass", "step_street_1", "step_street_2",
// "step_grass_1", "step_grass_2", "step_floor_1", "step_floor_2",
// "door_open", "door_close", "nitro", "notify", "purchase", "install",
// "spray_paint", "ring", "buy_house", "sea", "cry_1", "cry_2".
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace eng::ClipLibrary {

// The clip of that name, or null (and a log line) for an unknown name.
std::shared_ptr<AudioClip> Get(std::string_view name);
// Every name Get knows, in a fixed order.
const std::vector<std::string_view>& Names();
// Makes every clip not made yet, side by side on several threads, so that a
// start which needs most of them waits for the longest, not for them all.
void MakeAll();

}  // namespace eng::ClipLibrary
