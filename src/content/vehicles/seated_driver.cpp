#include "content/vehicles/seated_driver.h"

#include "content/characters/car_poses.h"
#include "content/characters/character_pose.h"
#include "content/characters/character_rig.h"
#include "content/characters/ragdoll.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "vehicle/CarComponents.h"

namespace content {
namespace {

// On the first frame, when the pose component has its rig: sits the figure
// down and merges its limbs into one mesh, so it draws in one call.
class SeatedPose : public eng::Component {
 public:
  void Start() override {
    if (auto* pose = GetComponent<CharacterPose>()) pose->Apply(DriveCarPose(0));
    const eng::Matrix4 toFigure = glm::inverse(transform().localToWorldMatrix());
    auto merged = std::make_shared<eng::Mesh>();
    std::shared_ptr<eng::Material> material;
    for (eng::MeshRenderer* limb : gameObject().GetComponentsInChildren<eng::MeshRenderer>()) {
      merged->Append(*limb->mesh, toFigure * limb->transform().localToWorldMatrix());
      material = limb->material;
      limb->SetEnabled(false);
    }
    eng::GameObject* look = eng::GameObject::Create("seated_look", &transform());
    auto* r = look->AddComponent<eng::MeshRenderer>();
    r->mesh = merged;
    r->material = material;
    if (auto* car = transform().root().gameObject().GetComponent<game::CarComponents>()) car->driverSeatedLook = look;
    eng::Destroy(this);
  }
};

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
  for (eng::Rigidbody* limb : figure->GetComponentsInChildren<eng::Rigidbody>(true)) limb->SetEnabled(false);
  components->driver = &figure->transform();
}

}  // namespace content
