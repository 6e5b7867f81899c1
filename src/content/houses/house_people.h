#pragma once
// The people of the houses: the agent in his suit and the three sellers,
// standing persons of the shared rig, solid to walkers.
#include <string_view>

#include "content/characters/character_build.h"
#include "platform/core/math/math.h"

namespace eng {
class GameObject;
}

namespace content::houses {

CharacterBuild AgentBuild();
CharacterBuild SellerBuild(int house);  // 1 … 3

// Stands `build` at `local` under `parent`, facing `yaw`.
eng::GameObject& Person(eng::GameObject& parent, std::string_view name, const CharacterBuild& build,
                        eng::Vector3 local, float yaw);

}  // namespace content::houses
