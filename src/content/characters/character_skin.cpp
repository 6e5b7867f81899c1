#include "content/characters/character_skin.h"

#include <map>
#include <string>

#include "platform/core/data_folder.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/model.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace content {
using namespace eng;

namespace {

Color Tint(const std::string& material, const CharacterLook& look) {
  if (material == "skin") return look.skin;
  if (material == "hair") return look.hair;
  if (material == "top") return look.top;
  if (material == "bottom") return look.bottom;
  if (material == "shoes") return look.shoes;
  return Color::White();
}

// The body's parts in one mesh for the shadow pass, which needs nothing but
// where the vertices go: a person casts in one draw.
std::shared_ptr<Mesh> ShadowMesh(const Model& model, const ModelNode& node) {
  auto merged = std::make_shared<Mesh>();
  for (int p : node.parts) {
    const Mesh& part = *model.parts[size_t(p)].mesh;
    const auto base = uint32_t(merged->vertices.size());
    merged->vertices.insert(merged->vertices.end(), part.vertices.begin(), part.vertices.end());
    merged->boneIndices.insert(merged->boneIndices.end(), part.boneIndices.begin(), part.boneIndices.end());
    merged->boneWeights.insert(merged->boneWeights.end(), part.boneWeights.begin(), part.boneWeights.end());
    for (uint32_t i : part.triangles) merged->triangles.push_back(base + i);
  }
  return merged;
}

}  // namespace

bool AddSkinnedBody(GameObject& root, CharacterRig& rig, const CharacterBuild& build) {
  // Kept for the whole run: pedestrians come and go all the time.
  static std::map<std::string, std::pair<std::shared_ptr<const Model>, std::shared_ptr<Mesh>>> models;
  auto& [model, shadow] = models[build.model];
  if (!model) model = Model::Load(DataFolder::File("models/" + build.model + ".glb"));
  const int node = model->empty() ? -1 : model->Find("Body");
  if (node < 0 || model->nodes[size_t(node)].skin < 0) return false;
  if (!shadow) shadow = ShadowMesh(*model, model->nodes[size_t(node)]);
  const ModelSkin& skin = model->skins[size_t(model->nodes[size_t(node)].skin)];

  // Each joint is the rig's bone of its name; the bind matrices come from
  // the rig standing at rest now, so the mesh sits on the bones as built.
  std::vector<Ref<Transform>> bones;
  std::vector<Matrix4> inverseBinds;
  const Matrix4 toRoot = root.transform().worldToLocalMatrix();
  for (int joint : skin.joints) {
    Transform* bone = nullptr;
    for (int b = 0; b < kBoneCount && !bone; ++b)
      if (rig.bones[size_t(b)]->gameObject().name == model->nodes[size_t(joint)].name) bone = rig.bones[size_t(b)].get();
    if (!bone) return false;
    bones.emplace_back(bone);
    inverseBinds.push_back(glm::inverse(toRoot * bone->localToWorldMatrix()));
  }

  GameObject* body = GameObject::Create("Body", &root.transform());
  for (int p : model->nodes[size_t(node)].parts) {
    const ModelPart& part = model->parts[size_t(p)];
    auto* r = body->AddComponent<SkinnedMeshRenderer>();
    r->mesh = part.mesh;
    r->SetBones(bones, inverseBinds);
    if (p == model->nodes[size_t(node)].parts.front())
      r->shadowMesh = shadow;
    else
      r->castShadows = false;
    auto material = part.material >= 0 ? model->materials[size_t(part.material)]->Clone() : Material::Make({});
    material->color = Tint(material->name, build.look);
    r->material = std::move(material);
  }
  return true;
}

}  // namespace content
