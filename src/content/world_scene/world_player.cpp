// The player on foot at the city's start point: the player character template.
#include "content/player/player_character.h"
#include "content/world_scene/world_parts.h"

namespace content::world {

eng::GameObject& BuildPlayer(const city::Pose& start) { return MakePlayerCharacter(start.pos, start.yaw); }

}  // namespace content::world
