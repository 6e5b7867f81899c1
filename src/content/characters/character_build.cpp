/*
 * Fills in the measurements from which the rig takes its bone offsets and collider sizes; whatever
 * a build does not set keeps the defaults of CharacterLook and CharacterBuild.
 */
#include "content/characters/character_build.h"

namespace content {

CharacterBuild ManBuild() {
  CharacterBuild b;
  // The hips stand at 0.08 + 0.44 + 0.45 = 0.97 m. Designated initialisers must follow the order
  // of BodyShape's fields.
  b.shape = {.ankle = 0.08f, .shin = 0.44f, .thigh = 0.45f, .footLength = 0.26f,
             .hipWidth = 0.095f, .pelvis = 0.1f, .waist = 0.17f, .chest = 0.24f,
             .neck = 0.09f, .headRadius = 0.115f, .shoulderWidth = 0.2f,
             .shoulderDrop = 0.05f, .upperArm = 0.29f, .forearm = 0.26f, .hand = 0.085f,
             .girth = 1.0f};
  return b;  // the default look: blue shirt, dark trousers, short brown hair
}

CharacterBuild WomanBuild() {
  CharacterBuild b;
  b.shape = {.ankle = 0.08f, .shin = 0.41f, .thigh = 0.42f, .footLength = 0.22f,
             .hipWidth = 0.1f, .pelvis = 0.09f, .waist = 0.15f, .chest = 0.22f,
             .neck = 0.09f, .headRadius = 0.106f, .shoulderWidth = 0.165f,
             .shoulderDrop = 0.045f, .upperArm = 0.27f, .forearm = 0.24f, .hand = 0.075f,
             .girth = 0.86f};
  b.look.skin = {0.93f, 0.74f, 0.62f, 1};
  b.look.hair = {0.55f, 0.33f, 0.12f, 1};
  b.look.top = {0.82f, 0.2f, 0.3f, 1};
  b.look.bottom = {0.22f, 0.22f, 0.35f, 1};
  b.look.shoes = {0.45f, 0.1f, 0.12f, 1};
  b.look.skirt = true;
  b.look.longHair = true;
  // Selects the mesh skinned to these proportions, so the shape and the model have to change
  // together.
  b.model = "woman";
  return b;
}

}  // namespace content
