#pragma once
// The simple shapes that dress each bone, with their colours baked into the
// mesh. Meshes are shared by every character of the same build while any of
// them lives.
#include <memory>

#include "content/characters/character_build.h"
#include "content/characters/character_rig.h"
#include "platform/render/mesh.h"

namespace content {

std::shared_ptr<eng::Mesh> BoneMesh(Bone bone, const CharacterBuild& build);

}  // namespace content
