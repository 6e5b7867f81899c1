/*
 * Seats a character rig in a car and, on the figure's first frame, replaces its separate renderers
 * with one static mesh. AddSeatedDriver assembles the figure under the car's sitPoint and switches
 * its limb bodies off; SeatedPose::Start then poses it, bakes each part and removes itself.
 * CarComponents links the two halves: it gives the seat, and takes the figure and the baked look.
 */
#include "content/vehicles/seated_driver.h"

#include <array>

#include "content/characters/car_poses.h"
#include "content/characters/character_pose.h"
#include "content/characters/character_rig.h"
#include "content/characters/ragdoll.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "vehicle/CarComponents.h"

namespace content {
namespace {

// A skinned part as it is drawn now, as a plain mesh in the figure's space,
// the colour of its material (of each vertex's layer, when layered) in its
// vertices.
std::shared_ptr<eng::Mesh> Baked(const eng::SkinnedMeshRenderer& part, const eng::Matrix4& toFigure) {
  std::array<eng::Matrix4, eng::SkinnedMeshRenderer::kMaxBones> bones;
  part.SkinMatrices(bones);
  const eng::Mesh& src = *part.mesh;
  const eng::Material& look = *part.material;
  auto m = std::make_shared<eng::Mesh>();
  m->Append(src, eng::Matrix4(1.0f), look.color);
  m->colors.resize(m->vertices.size(), look.color);
  for (size_t i = 0; i < m->vertices.size(); ++i) {
    const size_t layer = i < src.layers.size() ? size_t(src.layers[i]) : 0;
    // A vertex with no layer entry counts as layer 0; an index past the material's layers keeps
    // the plain colour.
    if (layer < look.layers.size()) m->colors[i] = m->colors[i] * look.layers[layer]->color;
    // Starts from zero because the weighted bones are summed: weights 0.75 and 0.25 give 0.75 of
    // one matrix plus 0.25 of the other.
    eng::Matrix4 skin(0.0f);
    if (i < src.boneWeights.size())
      for (int k = 0; k < 4; ++k)
        if (src.boneWeights[i][k] > 0 && src.boneIndices[i][k] < part.boneCount())
          skin += src.boneWeights[i][k] * bones[src.boneIndices[i][k]];
    // A vertex without weights follows the part's own transform; the zero matrix would collapse it
    // onto the figure's origin.
    if (i >= src.boneWeights.size()) skin = part.transform().localToWorldMatrix();
    m->vertices[i] = src.vertices[i];
    const eng::Matrix4 to = toFigure * skin;
    m->vertices[i] = eng::Vector3(to * eng::Vector4(m->vertices[i], 1));
    if (i < m->normals.size()) m->normals[i] = eng::Vec3::Normalized(glm::mat3(to) * m->normals[i]);
  }
  // The pose is now in the vertices and the layers in the colours, so the skinning data has no
  // further use.
  m->boneWeights.clear();
  m->boneIndices.clear();
  m->layers.clear();
  m->MarkChanged();
  return m;
}

void AddLook(eng::GameObject& look, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material) {
  auto* r = look.AddComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(material);
}

// On the first frame, when the pose component has its rig: sits the figure
// down and bakes its look into one plain mesh (each skinned part as posed,
// and any simple shapes), every part's colour carried by its vertices, so it
// draws in one call without skinning or bones.
class SeatedPose : public eng::Component {
 public:
  void Start() override {
    // Posing comes first, as the bake reads the bones where they stand.
    if (auto* pose = GetComponent<CharacterPose>()) pose->Apply(DriveCarPose(0));
    const eng::Matrix4 toFigure = transform().worldToLocalMatrix();
    eng::GameObject* look = eng::GameObject::Create("seated_look", &transform());
    auto baked = std::make_shared<eng::Mesh>();
    for (eng::MeshRenderer* part : gameObject().GetComponentsInChildren<eng::MeshRenderer>()) {
      if (&part->gameObject() == look) continue;
      if (auto* skinned = dynamic_cast<eng::SkinnedMeshRenderer*>(part))
        baked->Append(*Baked(*skinned, toFigure), eng::Matrix4(1.0f));
      else
        baked->Append(*part->mesh, toFigure * part->transform().localToWorldMatrix(), part->material->color);
      part->SetEnabled(false);
    }
    // White leaves the vertex colours as they are, so the drivers can share this one material.
    static const auto white = eng::Material::Make({1, 1, 1, 1});
    if (!baked->vertices.empty()) AddLook(*look, baked, white);
    if (auto* car = transform().root().gameObject().GetComponent<game::CarComponents>()) car->driverSeatedLook = look;
    eng::Destroy(this);
  }
};

// The cycles of 2, 5 and 3 repeat together after 30 looks. Look 7 gives a woman (7 % 2 = 1),
// tops[2] and skins[1]. The look must not be negative, since its remainders index the tables.
CharacterBuild DriverBuild(int look) {
  static const eng::Color tops[] = {{0.2f, 0.38f, 0.7f, 1}, {0.6f, 0.15f, 0.15f, 1}, {0.85f, 0.85f, 0.8f, 1},
                                    {0.2f, 0.45f, 0.3f, 1}, {0.25f, 0.25f, 0.27f, 1}};
  static const eng::Color skins[] = {{0.87f, 0.68f, 0.54f, 1}, {0.62f, 0.43f, 0.3f, 1}, {0.95f, 0.8f, 0.68f, 1}};
  CharacterBuild b = look % 2 ? WomanBuild() : ManBuild();
  b.look.top = tops[look % 5];
  b.look.skin = skins[look % 3];
  return b;
}

}  // namespace

void AddSeatedDriver(eng::GameObject& car, int look) {
  auto* components = car.GetComponent<game::CarComponents>();
  eng::GameObject* figure = eng::GameObject::Create("driver", components->sitPoint.get());
  BuildCharacterRig(*figure, DriverBuild(look));
  figure->AddComponent<CharacterPose>();
  figure->AddComponent<Ragdoll>();
  figure->AddComponent<SeatedPose>();
  // Comes after the figure is put together, so that limb bodies made by the calls above are found.
  for (eng::Rigidbody* limb : figure->GetComponentsInChildren<eng::Rigidbody>(true)) limb->SetEnabled(false);
  components->driver = &figure->transform();
}

}  // namespace content
