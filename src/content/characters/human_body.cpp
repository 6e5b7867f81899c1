/*
 * Assembles a person from rig, animator, pose and ragdoll components, and switches skinned
 * renderers to cheaper bounds.
 */
#include "content/characters/human_body.h"

#include "content/characters/character_pose.h"
#include "content/characters/human_animator_controller.h"
#include "content/characters/ragdoll.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace content {

CharacterRig* AddHumanBody(eng::GameObject& root, const CharacterBuild& build) {
  CharacterRig* rig = BuildCharacterRig(root, build);
  root.AddComponent<eng::Animator>()->SetController(HumanAnimatorController());
  root.AddComponent<CharacterPose>();
  root.AddComponent<Ragdoll>();
  return rig;
}

void BoundByReach(eng::GameObject& root) {
  // Reaches only renderers that exist now, inactive ones included, so call it after the skinned
  // body has been added.
  for (auto* r : root.GetComponentsInChildren<eng::SkinnedMeshRenderer>(true)) r->boundsFromReach = true;
}

}  // namespace content
