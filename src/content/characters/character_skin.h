#pragma once
// The person's skinned model on the rig's bones: data/models/man.glb or
// woman.glb, its parts (skin, hair, top, bottom, shoes) merged into one
// mesh drawn in one call, each part on a layer of its material, tinted by
// the look so every person can wear their own colours.
#include "content/characters/character_build.h"
#include "content/characters/character_rig.h"

namespace eng {
class GameObject;
}

namespace content {

// False when the model cannot be read (the log says why); the rig's simple
// shapes then dress the bones instead.
bool AddSkinnedBody(eng::GameObject& root, CharacterRig& rig, const CharacterBuild& build);

}  // namespace content
