/*
 * Sets the looks of the houses' people and stands them in the scene. The build functions start
 * from the common man or woman and replace only some colours, so the rest stays as the base gives
 * it. Person then turns a build into a body under a parent, with a capsule to bump into.
 */
#include "content/houses/house_people.h"

#include <string>

#include "content/characters/character_pose.h"
#include "content/characters/human_body.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"

namespace content::houses {

CharacterBuild AgentBuild() {
  CharacterBuild b = ManBuild();
  b.look.top = {0.16f, 0.18f, 0.24f, 1};  // a dark suit
  b.look.bottom = {0.14f, 0.15f, 0.2f, 1};
  b.look.hair = {0.12f, 0.1f, 0.09f, 1};
  b.look.skin = {0.8f, 0.6f, 0.47f, 1};
  return b;
}

// House 2 gets a woman and house 1 an older-looking man; any other number falls to the last man,
// who keeps the base hair.
CharacterBuild SellerBuild(int house) {
  if (house == 2) {
    CharacterBuild b = WomanBuild();
    b.look.top = {0.2f, 0.45f, 0.5f, 1};
    b.look.bottom = {0.2f, 0.2f, 0.22f, 1};
    return b;
  }
  CharacterBuild b = ManBuild();
  if (house == 1) {
    b.look.top = {0.35f, 0.5f, 0.25f, 1};  // a country jacket
    b.look.bottom = {0.4f, 0.32f, 0.22f, 1};
    b.look.hair = {0.6f, 0.58f, 0.55f, 1};
  } else {
    b.look.top = {0.75f, 0.55f, 0.2f, 1};  // a caretaker's jumper
    b.look.bottom = {0.25f, 0.27f, 0.3f, 1};
  }
  return b;
}

eng::GameObject& Person(eng::GameObject& parent, std::string_view name, const CharacterBuild& build,
                        eng::Vector3 local, float yaw) {
  eng::GameObject* go = eng::GameObject::Create(std::string(name), &parent.transform());
  go->transform().SetLocalPosition(local);
  go->transform().SetLocalRotation(eng::Quat::Euler(0, yaw, 0));
  AddHumanBody(*go, build);
  BoundByReach(*go);
  // They stand idle: out of every view their bones need no posing.
  go->GetComponent<CharacterPose>()->onlyWhenSeen = true;
  auto* body = go->AddComponent<eng::CapsuleCollider>();
  body->SetRadius(0.3f);
  body->SetHeight(1.75f);
  // Half the height of 1.75, so the capsule's foot rests at the person's origin.
  body->SetCenter({0, 0.875f, 0});
  return *go;
}

}  // namespace content::houses
