/*
 * Sets up the bins, signs and fences that can be knocked over. KindOf maps a prop's name to its
 * shape, look and reaction, and Build makes one object for each known prop, with colliders, two
 * versions of its look and the breaking component. One version is merged into the shared batches
 * for the resting prop; the other is the object's own renderers, which start switched off.
 * RestingPropLook holds both.
 */
#include "content/props/breakable_props.h"

#include <memory>
#include <vector>

#include "content/city/city_data.h"
#include "content/city/city_materials.h"
#include "content/city/prop_shapes.h"
#include "content/city/static_batcher.h"
#include "content/layers.h"
#include "content/props/resting_prop_look.h"
#include "content/props/rubbish.h"
#include "platform/audio/clip_library.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "world/Rigidbody_forObjects_and_destroy.h"

namespace content::props {
namespace {

using city::Surface;
using eng::Color;
using eng::GameObject;
using eng::Mesh;
using eng::Vector3;

eng::Matrix4 At(const Vector3& p, const Vector3& scale) {
  // A vertex is scaled first and moved afterwards, so `p` is not affected by the scale.
  return glm::scale(glm::translate(eng::Matrix4(1.0f), p), scale);
}

// One part of a prop's look: a mesh about the prop's centre in one material.
struct Part {
  Surface surface;
  std::shared_ptr<Mesh> mesh;
};

// Bakes place, size and tint into a new mesh, so the unit shapes can be reused and the part needs
// no transform of its own.
std::shared_ptr<Mesh> Placed(const Mesh& src, const Vector3& at, const Vector3& scale, const Color& tint) {
  auto m = std::make_shared<Mesh>();
  m->Append(src, At(at, scale), tint);
  return m;
}

// How each kind looks, reacts and sounds. Meshes are about the centre of the
// prop's shape, which is the object's origin and so its centre of mass.
struct Kind {
  const city::BreakableShape* shape;
  std::vector<Part> parts;
  // Goes to the breaking component's humans_s; true for the bin alone.
  bool humans;
  float mass, destroytime;
  const char* sound;
  bool rubbish;
};

const Kind* KindOf(const std::string& name) {
  // Unit shapes to be scaled: the bin's 0.3, 0.9, 0.3 makes a drum of radius 0.3 and height 0.9.
  static const auto drum = Mesh::Cylinder(1.0f, 1.0f, 16);
  static const auto pole = Mesh::Cylinder(0.09f, 1.0f, 8);
  static const auto cube = Mesh::Box({1, 1, 1});
  static const Kind bin{&city::kBinShape,
                        {{Surface::Metal, Placed(*drum, {0, 0, 0}, {0.3f, 0.9f, 0.3f}, {0.3f, 0.5f, 0.35f, 1})}},
                        true, 6, 6, "crash_metal", true};
  // Sign parts are written as heights above the ground, and subtracting this moves them to the
  // shape's centre. The pole covers 0 to 2.4 and the plate 2.15 to 2.85, so they overlap.
  static const float signMid = city::kSignShape.height / 2;
  static const Kind sign{&city::kSignShape,
                         {{Surface::Metal, Placed(*pole, {0, 1.2f - signMid, 0}, {0.6f, 2.4f, 0.6f}, {})},
                          {Surface::Marking,
                           Placed(*cube, {0, 2.5f - signMid, 0}, {0.7f, 0.7f, 0.05f}, {0.2f, 0.4f, 0.85f, 1})}},
                         false, 5, 7, "crash_metal", false};
  static const Kind fence{&city::kFenceShape,
                          {{Surface::Wood, Placed(*cube, {0, 0, 0}, {3.0f, 1.0f, 0.08f}, {0.9f, 0.9f, 0.9f, 1})}},
                          false, 4, 8, "crash_wood", false};
  if (name == "bin") return &bin;
  if (name == "sign") return &sign;
  if (name == "fence") return &fence;
  return nullptr;
}

void AddColliders(GameObject& go, const city::BreakableShape& s) {
  auto* solid = go.AddComponent<eng::BoxCollider>();
  solid->SetSize({s.width, s.height, s.depth});
  auto* near = go.AddComponent<eng::BoxCollider>();
  // The trigger is shortened from below only. With a height of 1 and a floor of 0.2, h is 0.8 and
  // the centre 0.1, so it spans -0.3 to 0.5 and its top stays level with the solid box.
  const float h = s.height - kTriggerFloor;
  near->SetSize({s.width + 2 * kTriggerMargin, h, s.depth + 2 * kTriggerMargin});
  near->SetCenter({0, (s.height - h) / 2, 0});
  near->SetTrigger(true);
}

void AddLook(GameObject& go, const Kind& k, city::StaticBatcher& cells, int layer) {
  auto* look = go.AddComponent<RestingPropLook>();
  // Read once for the batches, so the object must already stand in its final place; Build
  // positions it before calling this.
  const eng::Matrix4 world = go.transform().localToWorldMatrix();
  for (const Part& p : k.parts) {
    GameObject* part = GameObject::Create("look", &go.transform());
    part->layer = layer;
    auto* r = part->AddComponent<eng::MeshRenderer>();
    r->mesh = p.mesh;
    r->material = city::MaterialFor(p.surface);
    r->SetEnabled(false);
    look->own.push_back(r);
    // Pushed in step with `own`, so the same index in both lists means the same part.
    look->rest.push_back(cells.Add(p.surface, *p.mesh, world));
  }
}

// The props under a new root, their resting looks added to `cells`.
GameObject& Build(const city::CityData& d, eng::Transform* parent, city::StaticBatcher& cells, BreakableStats& st) {
  GameObject* root = GameObject::Create("BreakableProps", parent);
  constexpr int kLayer = layers::kSmallProps;  // the main camera drops them sooner
  cells.SetLayer(kLayer, city::StaticBatcher::kSmallCell);
  for (const city::Prop& p : d.props) {
    const Kind* k = KindOf(p.kind);
    // Kinds without an entry, such as fountains, are passed over and not counted.
    if (!k) continue;
    GameObject* go = GameObject::Create(p.kind, &root->transform());
    go->layer = kLayer;
    // City positions are on the ground while the shape is about its centre, hence the lift by half
    // its height.
    go->transform().SetPositionAndRotation(p.pose.pos + Vector3{0, k->shape->height / 2, 0},
                                           eng::Quat::Euler(0, p.pose.yaw, 0));
    AddColliders(*go, *k->shape);
    AddLook(*go, *k, cells, kLayer);
    auto* prop = go->AddComponent<game::Rigidbody_forObjects_and_destroy>();
    prop->vehicle_s = true;
    prop->humans_s = k->humans;
    prop->destroytime = k->destroytime;
    prop->mass_object = k->mass;
    prop->DestroySound = eng::ClipLibrary::Get(k->sound);
    prop->extra_instantiate = k->rubbish;
    prop->extra_template = k->rubbish ? &Rubbish() : nullptr;
    ++st.props;
  }
  // Puts the batcher back on layer 0, since it may be the caller's and take other geometry next.
  cells.SetLayer(0);
  return *root;
}

}  // namespace

BreakableStats BuildBreakableProps(const city::CityData& d, eng::Transform* parent, city::StaticBatcher& cells) {
  BreakableStats st;
  // The batches are left unflushed for the owner of `cells`, so only the prop count is filled in
  // here.
  Build(d, parent, cells, st);
  return st;
}

BreakableStats BuildBreakableProps(const city::CityData& d, eng::Transform* parent) {
  BreakableStats st;
  city::StaticBatcher cells;
  GameObject& root = Build(d, parent, cells, st);
  // Flushing has to wait until Build has added every resting look.
  st.batches = cells.Flush(&root.transform());
  return st;
}

}  // namespace content::props
