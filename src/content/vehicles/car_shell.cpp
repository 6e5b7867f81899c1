/*
 * Turns a car model's shell mesh into skinned renderers, one object per matching material part,
 * all driven by the same bones. AddCarShell supplies the saloon's slot table; AddSkinnedShell
 * resolves the skin's joints to objects under the car, takes their current pose as the rest pose,
 * then creates the renderers. Joint objects that already exist therefore have to be at rest when
 * it runs.
 */
#include "content/vehicles/car_shell.h"

#include <vector>

#include "platform/core/data_folder.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/model.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace content {
namespace {

using eng::GameObject;
using eng::Transform;

Transform& Joint(GameObject& car, const eng::Model& model, int node) {
  const std::string& name = model.nodes[size_t(node)].name;
  if (name == "car") return car.transform();
  if (Transform* t = car.transform().Find(name)) return *t;
  GameObject* made = GameObject::Create(name, &car.transform());
  // Column 3 of the node's matrix is its translation; any rotation in the model is dropped.
  made->transform().SetLocalPosition(eng::Vector3(model.ModelMatrix(node)[3]));
  return made->transform();
}

}  // namespace

bool AddSkinnedShell(GameObject& car, const eng::Model& model, std::span<const ShellSlot> slots) {
  const int shell = model.empty() ? -1 : model.Find("car_shell");
  // A readable model without a skinned "car_shell" node comes here too and is instantiated whole.
  if (shell < 0 || model.nodes[size_t(shell)].skin < 0) {
    model.Instantiate(&car.transform());
    return false;
  }
  // The model is made in the car's own space, so each joint binds where it
  // stands now, at rest.
  const eng::ModelSkin& skin = model.skins[size_t(model.nodes[size_t(shell)].skin)];
  std::vector<eng::Ref<Transform>> bones;
  std::vector<eng::Matrix4> inverseBinds;
  const eng::Matrix4 toCar = car.transform().worldToLocalMatrix();
  for (int joint : skin.joints) {
    Transform& bone = Joint(car, model, joint);
    bones.emplace_back(&bone);
    // Takes car space to bone space, the car's own placement cancelling out: for an unturned,
    // unscaled hinge at (0.92, 0.22, 0.9) it shifts vertices by (-0.92, -0.22, -0.9).
    inverseBinds.push_back(glm::inverse(toCar * bone.localToWorldMatrix()));
  }
  for (int p : model.nodes[size_t(shell)].parts) {
    const eng::ModelPart& part = model.parts[size_t(p)];
    if (part.material < 0) continue;
    const auto& material = model.materials[size_t(part.material)];
    // The loop does not stop at a match: a material named by two slots is drawn twice, and one
    // named by none is not drawn.
    for (const ShellSlot& slot : slots) {
      if (material->name != slot.material) continue;
      GameObject* go = GameObject::Create(slot.object, &car.transform());
      auto* r = go->AddComponent<eng::SkinnedMeshRenderer>();
      r->mesh = part.mesh;
      r->SetBones(bones, inverseBinds);
      r->castShadows = slot.castsShadow;
      r->material = slot.replace ? slot.replace : material;
    }
  }
  return true;
}

void AddCarShell(GameObject& car, const std::string& file, const CarMaterials& materials) {
  // The lamps, the glass and the interior (in the trim) lie inside the
  // outline that the paint casts.
  const ShellSlot slots[] = {
      {"paint", "body", true, materials.paint},        {"trim", "trim", false, nullptr},
      {"windows", "windows", false, materials.glass},  {"front_glass", "front_glass", false, materials.glass},
      {"head_lamps", "headlights", false, nullptr},    {"tail_lamps", "tail_lights", false, nullptr},
  };
  AddSkinnedShell(car, *eng::Model::Load(eng::DataFolder::File("models/" + file + ".glb")), slots);
}

}  // namespace content
