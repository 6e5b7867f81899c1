// The player's car body from its model: a handful of renderers, skinned to
// the car's own hinges, each element carrying only its own panel.
#include <gtest/gtest.h>

#include "content/vehicles/car_shell.h"
#include "content/vehicles/saloon_car.h"
#include "platform/core/core_fixture.h"
#include "platform/core/data_folder.h"
#include "platform/core/prefab.h"
#include "platform/render/model.h"
#include "platform/render/skinned_mesh_renderer.h"

using namespace eng;
using namespace content;

// Checks that the car's body mesh follows the car's own hinge transforms, by comparing skinned
// vertex positions in world space. MakeCar builds a car for the first two tests, one checking the
// rest pose and the pivots, the other turning one hinge at a time against recorded rest positions.
// The last test asks for a model that does not exist.
class CarShellTest : public CoreTest {
 protected:
  GameObject& MakeCar() {
    Engine::Get().BeginCreation();
    // Off the origin and turned 30 degrees, so mixing up car space and world space shows as a
    // distance.
    GameObject* car = Instantiate(SaloonCar(), {5, 0.6f, -3}, Quat::Euler(0, 30, 0));
    Engine::Get().EndCreation();
    return *car;
  }
};

TEST_F(CarShellTest, TheCarDrawsInAFewRenderersBoundToItsOwnHinges) {
  GameObject& car = MakeCar();
  EXPECT_LE(car.GetComponentsInChildren<MeshRenderer>().size(), 12u) << "one per material and wheel";

  auto* body = car.transform().Find("body")->gameObject().GetComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(body);
  for (size_t i = 0; i < body->mesh->vertices.size(); i += 7)
    EXPECT_LT(Vec3::Distance(body->SkinnedVertex(i), car.transform().TransformPoint(body->mesh->vertices[i])), 1e-4f)
        << "at rest every vertex is drawn where the model put it";

  // The model cuts its panels about the pivots the car turns them on.
  auto model = Model::Load(DataFolder::File("models/car.glb"));
  for (const char* hinge : {"car_bonnet", "car_baggage", "car_FR_door", "car_BR_door", "car_BL_door",
                            "car_driver_door", "steering_wheel"}) {
    const int joint = model->Find(hinge);
    ASSERT_GE(joint, 0) << hinge;
    // Column 3 of the joint's matrix is its translation, held to within 1 cm of the hinge's place
    // under the car.
    EXPECT_LT(Vec3::Distance(Vector3(model->ModelMatrix(joint)[3]), car.transform().Find(hinge)->localPosition()),
              0.01f)
        << hinge;
  }
}

TEST_F(CarShellTest, AnOpenedElementMovesItsOwnPanelAndNothingElse) {
  GameObject& car = MakeCar();
  auto* body = car.transform().Find("body")->gameObject().GetComponent<SkinnedMeshRenderer>();
  std::vector<Vector3> rest;
  for (size_t i = 0; i < body->mesh->vertices.size(); ++i) rest.push_back(body->SkinnedVertex(i));
  struct Case {
    const char* element;
    Vector3 open;
  };
  for (const Case& c : {Case{"car_FR_door", {0, -70, 0}}, Case{"car_driver_door", {0, 70, 0}},
                        Case{"car_bonnet", {50, 0, 0}}, Case{"car_baggage", {-60, 0, 0}}}) {
    SCOPED_TRACE(c.element);
    Transform* element = car.transform().Find(c.element);
    element->SetLocalEulerAngles(c.open);
    size_t moved = 0, stayed = 0, carried = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
      // A vertex belongs to the element if its first bone is that element's transform.
      const bool own = body->bones()[body->mesh->boneIndices[i][0]].get() == element;
      const float d = Vec3::Distance(body->SkinnedVertex(i), rest[i]);
      if (own) {
        ++carried;
        // At 70 degrees a point moves about 1.15 times its distance from the hinge axis, so those
        // within some 4 cm of it do not count as moved.
        moved += d > 0.05f;
      } else {
        stayed += d < 1e-4f;
      }
    }
    EXPECT_GT(carried, 20u) << "the element has a panel of its own";
    EXPECT_GT(moved, carried * 3 / 4) << "its panel swings with it (all but the hinge line)";
    EXPECT_EQ(stayed, rest.size() - carried) << "nothing else moves";
    // Shut again before the next case, because the rest positions were taken with everything
    // closed.
    element->SetLocalEulerAngles({0, 0, 0});
  }
}

TEST_F(CarShellTest, AMissingModelShowsAPlaceholder) {
  GameObject* car = GameObject::Create("car");
  AddCarShell(*car, "no_such_car", CarMaterials::Make({1, 0, 0, 1}));
  // The placeholder is a child named after the requested model.
  EXPECT_TRUE(car->transform().Find("no_such_car_placeholder"));
  EXPECT_FALSE(car->transform().Find("body"));
}
