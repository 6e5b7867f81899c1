#pragma once
// Body measurements and colours of a person. ManBuild and WomanBuild are
// the two characters; pedestrians vary their colours.
#include <string>

#include "platform/render/color.h"

namespace content {

struct BodyShape {
  float ankle, shin, thigh;       // heights of the leg segments, metres
  float footLength, hipWidth;     // hipWidth: from the middle to each hip joint
  float pelvis, waist, chest;     // hips to spine, spine to chest, chest to neck
  float neck, headRadius;
  float shoulderWidth, shoulderDrop;  // middle to each shoulder; below the neck
  float upperArm, forearm, hand;
  float girth;                    // scales every limb's thickness
  float hipsHeight() const { return ankle + shin + thigh; }
};

struct CharacterLook {
  eng::Color skin{0.87f, 0.68f, 0.54f, 1};
  eng::Color hair{0.25f, 0.16f, 0.09f, 1};
  eng::Color top{0.2f, 0.38f, 0.7f, 1};
  eng::Color bottom{0.18f, 0.2f, 0.28f, 1};
  eng::Color shoes{0.12f, 0.1f, 0.09f, 1};
  bool skirt = false;     // legs bare below it
  bool longHair = false;
};

struct CharacterBuild {
  BodyShape shape;
  CharacterLook look;
  std::string model = "man";  // data/models/<model>.glb, skinned to the shape's skeleton
};

CharacterBuild ManBuild();
CharacterBuild WomanBuild();

}  // namespace content
