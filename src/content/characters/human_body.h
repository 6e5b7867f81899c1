#pragma once
// A complete animated person on root: the rig, an Animator playing the
// human controller, the pose component and the ragdoll springs. Walking,
// driving and behaviour components are added by the templates that use it.
#include "content/characters/character_build.h"
#include "content/characters/character_rig.h"

namespace eng {
class GameObject;
}

namespace content {

CharacterRig* AddHumanBody(eng::GameObject& root, const CharacterBuild& build);

// Culling bounds round the hips as far as a limb reaches, for every body
// part under root: one bone's pose instead of every bone's each frame the
// person moves.
void BoundByReach(eng::GameObject& root);

}  // namespace content
