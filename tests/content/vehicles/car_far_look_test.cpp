// A traffic car far from the main camera draws its whole body in one call,
// and near it again as itself, with its own paint and lamps throughout.
#include <gtest/gtest.h>

#include "content/vehicles/car_far_look.h"
#include "content/vehicles/traffic_car.h"
#include "platform/core/core_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"

using namespace eng;
using namespace content;

namespace {

// Drives a traffic car between its near and far looks by moving one camera tagged MainCamera along
// z, and compares what its renderers hold before and after. Drawn supplies the draw count: enabled
// renderers whose mesh has triangles. Check takes its near figures first, since the later far and
// near-again checks are measured against them. The second test runs no frames and only compares
// the merged mesh with the parts it was built from.
size_t Drawn(GameObject& car) {
  size_t n = 0;
  for (auto* r : car.GetComponentsInChildren<MeshRenderer>()) n += r->enabled() && !r->mesh->triangles.empty();
  return n;
}

}  // namespace

class CarFarLookTest : public CoreTest {
 protected:
  // A car of the kind at x along the street, and the main camera at z
  // metres from it along its length.
  void Check(TrafficBody kind, float x);
  GameObject* eye = nullptr;
};

TEST_F(CarFarLookTest, AFarTrafficCarDrawsInOneCallAndNearAsItself) {
  eye = GameObject::Create("eye");
  eye->tag = "MainCamera";
  eye->AddComponent<Camera>();
  float x = 0;
  for (TrafficBody kind : {TrafficBody::Saloon, TrafficBody::Hatchback, TrafficBody::Van}) {
    SCOPED_TRACE(int(kind));
    Check(kind, x);
    // The cars stand at x 0, 1000 and 2000, so those left from earlier rounds are far from the one
    // being checked.
    x += 1000;
  }
}

void CarFarLookTest::Check(TrafficBody kind, float x) {
  Engine::Get().BeginCreation();
  GameObject* car = Instantiate(TrafficCar(kind), {x, 0, 0}, Quat::Euler(0, 0, 0));
  Engine::Get().EndCreation();
  // Physics must not move the car, or the distances set through z would drift.
  car->GetComponent<Rigidbody>()->SetKinematic(true);
  // The frame after the move lets the car respond to the new camera place before anything is read.
  auto at = [&](float z) {
    eye->transform().SetPosition({x, 2, z});
    Frames(1);
  };
  at(-10);
  auto* far = car->GetComponent<CarFarLook>();
  ASSERT_TRUE(far);
  auto& body = *car->transform().Find("body")->gameObject().GetComponent<SkinnedMeshRenderer>();
  const size_t near = Drawn(*car);
  EXPECT_GE(near, 7u) << "one draw per material and the driver";
  // Copies, not references: the body's mesh and material are replaced in the far look and compared
  // with these at the end.
  const auto nearMesh = body.mesh;
  const auto paint = body.material;
  const Vector3 nearLo = body.boundsMin(), nearHi = body.boundsMax();

  at(-100);
  ASSERT_TRUE(far->far());
  EXPECT_EQ(Drawn(*car), 1u);
  EXPECT_EQ(body.mesh, far->farMesh);
  const Material& look = *body.material;
  ASSERT_EQ(look.layers.size(), far->parts.size());
  EXPECT_EQ(look.layers[0], paint) << "the car's own paint";
  // Layer i matches part i. A transparent part must get another, opaque material, while an opaque
  // part must share the very same material object.
  for (size_t i = 1; i < look.layers.size(); ++i) {
    EXPECT_FALSE(look.layers[i]->transparent) << "glass drawn opaque, layer " << i;
    if (!far->parts[i]->material->transparent) {
      EXPECT_EQ(look.layers[i], far->parts[i]->material) << "a lamp's glow goes on showing, layer " << i;
    }
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(body.boundsMin()[k], nearLo[k], 1e-4f) << "culled and seen as before, axis " << k;
    EXPECT_NEAR(body.boundsMax()[k], nearHi[k], 1e-4f) << "axis " << k;
  }

  // Only meaningful straight after the far step, as it shows the far look being kept on the way
  // in.
  at(-67);
  EXPECT_TRUE(far->far()) << "between the two distances it stays as it was";
  at(-50);
  EXPECT_FALSE(far->far());
  EXPECT_EQ(Drawn(*car), near);
  EXPECT_EQ(body.mesh, nearMesh);
  EXPECT_EQ(body.material, paint);
}

TEST_F(CarFarLookTest, AFarCarsMeshHoldsEveryPartOnItsOwnLayer) {
  Engine::Get().BeginCreation();
  GameObject* car = Instantiate(TrafficCar(TrafficBody::Van), {0, 0, 0}, Quat::Euler(0, 0, 0));
  Engine::Get().EndCreation();
  const auto& far = *car->GetComponent<CarFarLook>();
  const Mesh& m = *far.farMesh;
  const size_t n = m.vertices.size();
  for (size_t size : {m.normals.size(), m.colors.size(), m.uv.size(), m.boneIndices.size(), m.boneWeights.size(),
                      m.layers.size()})
    EXPECT_EQ(size, n);
  // Index in the merged mesh of the current part's first vertex. With parts of 100 and 40
  // vertices, vertex 5 of the second is number 105.
  size_t first = 0, triangles = 0;
  for (size_t p = 0; p < far.parts.size(); ++p) {
    const Mesh& part = *far.parts[p]->mesh;
    for (size_t i = 0; i < part.vertices.size(); ++i) {
      ASSERT_EQ(m.layers[first + i], float(p));
      ASSERT_EQ(m.vertices[first + i], part.vertices[i]);
      ASSERT_EQ(m.boneIndices[first + i], part.boneIndices[i]) << "skinned to the same bones";
    }
    first += part.vertices.size();
    triangles += part.triangles.size();
  }
  EXPECT_EQ(first, n);
  EXPECT_EQ(m.triangles.size(), triangles);
}
