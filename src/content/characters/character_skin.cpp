#include "content/characters/character_skin.h"

#include <array>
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

// The body's parts in one mesh on the same bones, each part's vertices on
// the layer of its number: with a layered material of the parts' looks a
// person draws, and casts its shadow, in one call.
std::shared_ptr<Mesh> MergedBody(const Model& model, const ModelNode& node) {
  auto merged = std::make_shared<Mesh>();
  Mesh& m = *merged;
  for (size_t k = 0; k < node.parts.size(); ++k) {
    const Mesh& part = *model.parts[size_t(node.parts[k])].mesh;
    const auto base = uint32_t(m.vertices.size());
    const size_t n = part.vertices.size();
    m.vertices.insert(m.vertices.end(), part.vertices.begin(), part.vertices.end());
    for (size_t i = 0; i < n; ++i) {
      m.normals.push_back(i < part.normals.size() ? part.normals[i] : Vector3{0, 1, 0});
      m.uv.push_back(i < part.uv.size() ? part.uv[i] : Vector2{0, 0});
      m.colors.push_back(i < part.colors.size() ? part.colors[i] : Color::White());
      m.boneIndices.push_back(i < part.boneIndices.size() ? part.boneIndices[i] : std::array<uint16_t, 4>{});
      m.boneWeights.push_back(i < part.boneWeights.size() ? part.boneWeights[i] : Vector4{1, 0, 0, 0});
    }
    m.layers.insert(m.layers.end(), n, float(k));
    for (uint32_t i : part.triangles) m.triangles.push_back(base + i);
  }
  return merged;
}

}  // namespace

bool AddSkinnedBody(GameObject& root, CharacterRig& rig, const CharacterBuild& build) {
  // Kept for the whole run: pedestrians come and go all the time.
  static std::map<std::string, std::pair<std::shared_ptr<const Model>, std::shared_ptr<Mesh>>> models;
  auto& [model, merged] = models[build.model];
  if (!model) model = Model::Load(DataFolder::File("models/" + build.model + ".glb"));
  const int node = model->empty() ? -1 : model->Find("Body");
  if (node < 0 || model->nodes[size_t(node)].skin < 0) return false;
  const ModelNode& body = model->nodes[size_t(node)];
  if (body.parts.size() > Material::kMaxLayers) return false;
  if (!merged) merged = MergedBody(*model, body);
  const ModelSkin& skin = model->skins[size_t(body.skin)];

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

  // One renderer: each part's material, tinted by the look, is a layer.
  auto* r = GameObject::Create("Body", &root.transform())->AddComponent<SkinnedMeshRenderer>();
  r->mesh = merged;
  r->SetBones(std::move(bones), std::move(inverseBinds));
  auto layered = Material::Make(Color::White());
  layered->name = "body";
  for (int p : body.parts) {
    const ModelPart& part = model->parts[size_t(p)];
    auto material = part.material >= 0 ? model->materials[size_t(part.material)]->Clone() : Material::Make({});
    material->color = Tint(material->name, build.look);
    layered->layers.push_back(std::move(material));
  }
  r->material = std::move(layered);
  return true;
}

}  // namespace content
