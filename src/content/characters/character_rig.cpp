/*
 * Builds a person's skeleton as a tree of game objects, one per bone, placed by RestPosition from
 * the body's measurements. Bones with a mass also get a kinematic body and a disabled collider.
 * The look comes from one skinned mesh or, failing that, from a separate mesh on each bone.
 * CharacterPose later turns these bones and offsets the hips from the same rest positions.
 */
#include "content/characters/character_rig.h"

#include <string>

#include "content/characters/character_shapes.h"
#include "content/characters/character_skin.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderers.h"

namespace content {
using namespace eng;

namespace {
// The table is indexed by the numeric value of Bone, so its rows must stay in the order of that
// enum.
struct BoneInfo {
  const char* name;
  Bone parent;
  float mass;  // 0: no body of its own (moves with its parent)
};
// In parent-before-child order; the parent of Hips is the character itself.
constexpr BoneInfo kBones[kBoneCount] = {
    {"Hips", Bone::Count, 12},        {"Spine", Bone::Hips, 0},
    {"Chest", Bone::Spine, 16},       {"Neck", Bone::Chest, 0},
    {"Head", Bone::Neck, 5},          {"UpperArm_L", Bone::Chest, 2.5f},
    {"LowerArm_L", Bone::UpperArmL, 1.8f}, {"Hand_L", Bone::LowerArmL, 0},
    {"UpperArm_R", Bone::Chest, 2.5f}, {"LowerArm_R", Bone::UpperArmR, 1.8f},
    {"Hand_R", Bone::LowerArmR, 0},    {"UpperLeg_L", Bone::Hips, 8},
    {"LowerLeg_L", Bone::UpperLegL, 4}, {"Foot_L", Bone::LowerLegL, 0},
    {"UpperLeg_R", Bone::Hips, 8},     {"LowerLeg_R", Bone::UpperLegR, 4},
    {"Foot_R", Bone::LowerLegR, 0},
};

// A disabled collider matching the bone's main shape, for the ragdoll.
void AddLimbBody(GameObject& go, Bone b, const BodyShape& s, float mass) {
  auto* body = go.AddComponent<Rigidbody>();
  body->SetMass(mass);
  // Kinematic, so the bones follow the pose; CharacterPose stops posing as soon as the hips body
  // is not.
  body->SetKinematic(true);
  Collider* collider = nullptr;
  const float g = s.girth;
  auto capsule = [&](float radius, float length) {
    auto* c = go.AddComponent<CapsuleCollider>();
    c->SetRadius(radius);
    // Centred halfway down the bone, the height passes each end by half a radius: a 0.45 m thigh
    // with radius 0.075 gets 0.525 m.
    c->SetHeight(length + radius);
    c->SetCenter({0, -length / 2, 0});
    return c;
  };
  switch (b) {
    case Bone::Hips: {
      auto* c = go.AddComponent<BoxCollider>();
      c->SetSize({2 * s.hipWidth + 0.12f * g, 0.22f, 0.2f * g});
      collider = c;
      break;
    }
    case Bone::Chest: {
      auto* c = go.AddComponent<BoxCollider>();
      c->SetSize({2 * s.shoulderWidth, s.chest + s.waist * 0.5f, 0.22f * g});
      // Reaches from half a waist below the chest bone up to the neck, since the spine has no
      // body: for the man from -0.085 to 0.24 m.
      c->SetCenter({0, s.chest / 2 - s.waist * 0.25f, 0});
      collider = c;
      break;
    }
    case Bone::Head: {
      auto* c = go.AddComponent<SphereCollider>();
      c->SetRadius(s.headRadius);
      c->SetCenter({0, s.headRadius, 0});
      collider = c;
      break;
    }
    case Bone::UpperArmL: case Bone::UpperArmR: collider = capsule(0.05f * g, s.upperArm); break;
    // The hand has no body of its own, so the forearm's capsule covers it too.
    case Bone::LowerArmL: case Bone::LowerArmR: collider = capsule(0.045f * g, s.forearm + s.hand); break;
    case Bone::UpperLegL: case Bone::UpperLegR: collider = capsule(0.075f * g, s.thigh); break;
    // With the masses in the table only the lower legs get here; another bone given a mass would
    // also receive this shin-sized capsule.
    default: collider = capsule(0.06f * g, s.shin + s.ankle * 0.5f); break;
  }
  collider->SetEnabled(false);
}
}  // namespace

// Offsets are in the parent bone's frame: the trunk stacks upwards, arms and legs hang down -Y,
// and left is -X. With no rotations the ankle ends at hipsHeight - thigh - shin, which is the
// ankle height.
Vector3 CharacterRig::RestPosition(Bone b) const {
  const BodyShape& s = shape;
  switch (b) {
    case Bone::Hips: return {0, s.hipsHeight(), 0};
    case Bone::Spine: return {0, s.pelvis, 0};
    case Bone::Chest: return {0, s.waist, 0};
    case Bone::Neck: return {0, s.chest, 0};
    case Bone::Head: return {0, s.neck, 0};
    case Bone::UpperArmL: return {-s.shoulderWidth, s.chest - s.shoulderDrop, 0};
    case Bone::UpperArmR: return {s.shoulderWidth, s.chest - s.shoulderDrop, 0};
    case Bone::LowerArmL: case Bone::LowerArmR: return {0, -s.upperArm, 0};
    case Bone::HandL: case Bone::HandR: return {0, -s.forearm, 0};
    case Bone::UpperLegL: return {-s.hipWidth, 0, 0};
    case Bone::UpperLegR: return {s.hipWidth, 0, 0};
    case Bone::LowerLegL: case Bone::LowerLegR: return {0, -s.thigh, 0};
    case Bone::FootL: case Bone::FootR: return {0, -s.shin, 0};
    case Bone::Count: break;
  }
  return Vec3::zero;
}

// CharacterPose looks up the rig and its hips body once, in Awake, so the rig has to be complete
// before then.
CharacterRig* BuildCharacterRig(GameObject& root, const CharacterBuild& build) {
  // Neighbouring limb colliders overlap at the joints and would push each other apart; the rule
  // holds for the whole layer, so limbs of different characters ignore each other as well.
  Physics::IgnoreLayerCollision(kLimbLayer, kLimbLayer);
  auto* rig = root.AddComponent<CharacterRig>();
  // Must be set before the loop, as RestPosition reads it.
  rig->shape = build.shape;
  for (int i = 0; i < kBoneCount; ++i) {
    const BoneInfo& info = kBones[i];
    const Bone b = static_cast<Bone>(i);
    // Bone::Count marks the bone without a parent bone; other parents are already in rig->bones
    // because their rows come first.
    Transform* parent = info.parent == Bone::Count ? &root.transform() : rig->bone(info.parent);
    GameObject* go = GameObject::Create(info.name, parent);
    go->layer = kLimbLayer;
    go->transform().SetLocalPosition(rig->RestPosition(b));
    rig->bones[i] = &go->transform();
    if (info.mass > 0) AddLimbBody(*go, b, build.shape, info.mass);
  }
  // Needs the finished bones; when it returns false, every bone gets its own mesh instead.
  if (!AddSkinnedBody(root, *rig, build)) {
    auto material = Material::Make(Color::White());  // the shapes carry their colours
    for (int i = 0; i < kBoneCount; ++i) {
      auto* renderer = rig->bones[size_t(i)]->gameObject().AddComponent<MeshRenderer>();
      renderer->mesh = BoneMesh(static_cast<Bone>(i), build);
      renderer->material = material;
    }
  }
  GameObject* prop = GameObject::Create("RightHandProp", rig->bone(Bone::HandR));
  // Slightly over halfway down the hand, 0.051 m below the wrist for the man, so that a held
  // object follows the hand bone.
  prop->transform().SetLocalPosition({0, -build.shape.hand * 0.6f, 0.02f});
  rig->rightHandProp = &prop->transform();
  return rig;
}

}  // namespace content
