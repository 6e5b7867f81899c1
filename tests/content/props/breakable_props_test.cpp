// The city's breakable props: each bin, sign and fence piece its own prop
// with the values of its kind; a car at 60 goes through one keeping its
// speed; a hit prop leaves its cell's merged mesh and draws itself.
#include "content/props/breakable_props.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "content/city/city_data.h"
#include "content/city/city_materials.h"
#include "content/props/resting_prop_look.h"
#include "content/test_track/test_track.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderers.h"
#include "vehicle/GameControl.h"
#include "world/Rigidbody_forObjects_and_destroy.h"

namespace {

using content::props::RestingPropLook;
using eng::Vector3;
using game::Rigidbody_forObjects_and_destroy;

// Factor from velocity to the speed figure these tests use: 60 on this scale is 60 / 2.7, about
// 22.2 m/s.
constexpr float kSpeedUnit = 2.7f;

// Gives each test its own engine. Class values, input and the scene registry are reached through
// static calls, not through the engine, so they are reset before a new one is made.
class BreakablePropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ClassValues::ResetAll();
    eng::Input::Reset();
    eng::AudioSystem::SetHeadless(true);
    eng::SceneManager::ClearRegistry();
    engine = std::make_unique<eng::Engine>();
  }
  void TearDown() override {
    engine.reset();
    // The registry may still hold a builder that captured a finished test's locals by reference,
    // so it is emptied here.
    eng::SceneManager::ClearRegistry();
  }
  // Each frame is given exactly one fixed step of time, so n frames cover n fixed steps of
  // simulated time.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(eng::Time::fixedDeltaTime);
  }

  // The test track with these props on it.
  void Track(std::vector<city::Prop> props) {
    // The props are captured by copy because the registered builder outlives this call's argument.
    // Tracks for several kinds reuse index 2, registering it again before each load.
    eng::SceneManager::Register(2, "track", [props] {
      content::BuildTestTrack();
      city::CityData d;
      d.props = props;
      content::props::BuildBreakableProps(d, nullptr);
    });
    engine->LoadSceneNow(2);
  }

  std::unique_ptr<eng::Engine> engine;
};

// The car is driven up to 60 and left to coast, then the prop is put in its way. The prop gaining
// a Rigidbody marks the moment of the hit, and the speed is compared across it.
TEST_F(BreakablePropsTest, ThePlayersCarAtSixtyKeepsNineTenthsOfItsSpeedThroughEachKind) {
  for (const char* kind : {"bin", "sign", "fence"}) {
    SCOPED_TRACE(kind);
    Track({{kind, {{0, 0, 0}, 0}}});
    auto* car = eng::GameObject::Find("PlayerCar")->GetComponent<eng::Rigidbody>();
    auto* prop = eng::FindObjectsOfType<Rigidbody_forObjects_and_destroy>().at(0);
    auto speed = [&] { return eng::Vec3::Magnitude(car->velocity()) * kSpeedUnit; };

    game::GameControl::accelFwd = 1;
    // The limit of 500 steps ends the loop even if the car never gets to 60; the check on the
    // speed before the hit then fails.
    for (int i = 0; i < 500 && speed() < 60; ++i) Steps(1);
    game::GameControl::accelFwd = 0;  // coast the rest of the way
    // The prop stands 8 m ahead on the car's line.
    const float height = prop->transform().position().y;
    // Only z comes from the car. The height is the one the prop was built at, so the move doesn't
    // lift or sink it. At 22.2 m/s the 8 m take about 0.36 s.
    const Vector3 at{0, height, car->transform().position().z + 8};
    prop->transform().SetPosition(at);
    float before = speed();
    int steps = 0;
    // Speed is read ahead of each step, so when the loop ends `before` holds the value from just
    // before the step that freed the prop.
    for (; steps < 250 && !prop->GetComponent<eng::Rigidbody>(); ++steps) {
      before = speed();
      Steps(1);
    }
    ASSERT_LT(steps, 250) << "the car reached the prop";
    // Coasting may cost up to 2 of the 60 before the hit.
    EXPECT_GE(before, 58);
    float slowest = speed();
    // The car can go on losing speed while it pushes the prop, so the lowest value over 15 more
    // steps counts. From 59, for example, it may not drop under 53.1.
    for (int i = 0; i < 15; ++i) {
      Steps(1);
      slowest = std::min(slowest, speed());
    }
    EXPECT_GE(slowest, 0.9f * before) << "speed " << before << " fell to " << slowest;
    EXPECT_GT(prop->transform().position().z, at.z + 2) << "pushed along";
    game::GameControl::accelFwd = 0;
  }
}

// Counts the pieces of each kind in the data, builds them all, then checks every built prop
// against its kind's row and the totals against the data.
TEST_F(BreakablePropsTest, EachCityBinSignAndFencePieceIsAPropOfItsKind) {
  auto data = city::CityData::Load(city::CityData::DefaultFile());
  ASSERT_TRUE(data);
  std::map<std::string, int> inData;
  for (const city::Prop& p : data->props) ++inData[p.kind];
  eng::SceneManager::Register(2, "props", [&] { content::props::BuildBreakableProps(*data, nullptr); });
  engine->LoadSceneNow(2);

  // What sets the kinds apart: whether people set it off, whether it leaves an extra object
  // behind, and its crash sound.
  struct Kind {
    bool humans, rubbish;
    const char* clip;
  };
  const std::map<std::string, Kind> kinds{
      {"bin", {true, true, "crash_metal"}}, {"sign", {false, false, "crash_metal"}}, {"fence", {false, false, "crash_wood"}}};
  std::map<std::string, int> built;
  for (auto* p : eng::FindObjectsOfType<Rigidbody_forObjects_and_destroy>()) {
    const std::string kind = p->gameObject().name;
    // Stops at an unknown name, since the lookup with at() below would throw on it.
    ASSERT_TRUE(kinds.count(kind)) << kind;
    const Kind& k = kinds.at(kind);
    ++built[kind];
    EXPECT_TRUE(p->vehicle_s);
    EXPECT_EQ(p->humans_s, k.humans) << kind;
    EXPECT_EQ(p->extra_instantiate, k.rubbish) << kind;
    EXPECT_EQ(p->extra_template != nullptr, k.rubbish) << kind;
    EXPECT_GE(p->mass_object, 2);
    EXPECT_LE(p->mass_object, 10);
    EXPECT_GE(p->destroytime, 5);
    EXPECT_LE(p->destroytime, 8);
    ASSERT_TRUE(p->DestroySound);
    EXPECT_EQ(p->DestroySound->name, k.clip);
    EXPECT_FALSE(p->GetComponent<eng::Rigidbody>()) << "fixed until hit";
  }
  // A kind absent from either map reads as 0, so one built without data, or the reverse, shows up
  // as unequal counts.
  for (const char* kind : {"bin", "sign", "fence"}) EXPECT_EQ(built[kind], inData[kind]) << kind;
  EXPECT_GT(inData["fence"], 100);
}

// A sign's pole and face, and the bin beside it, share their cell's one
// batch in the city's layered material, each part's vertices on its own
// surface's layer.
TEST_F(BreakablePropsTest, APropsPartsShareItsCellsLayeredBatchEachOnItsSurfacesLayer) {
  // The two props stand only 2 m apart so that they fall in the same cell.
  Track({{"sign", {{30, 0, -250}, 0}}, {"bin", {{32, 0, -250}, 0}}});
  std::shared_ptr<eng::Mesh> cell;
  for (RestingPropLook* look : eng::FindObjectsOfType<RestingPropLook>())
    for (const RestingPropLook::Part& p : look->rest) {
      // The first batch met becomes the reference, and every later part must point to that same
      // mesh object.
      if (!cell) cell = p.batch;
      EXPECT_EQ(p.batch, cell) << "one batch for the cell";
    }
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->layers.size(), cell->vertices.size());
  std::map<float, int> layers;
  for (float l : cell->layers) ++layers[l];
  // The size is checked before the lookups below, because operator[] adds an entry for a missing
  // layer.
  EXPECT_EQ(layers.size(), 2u) << "the pole and the bin on metal, the sign's face on its marking";
  EXPECT_GT(layers[float(city::Surface::Metal)], 0);
  EXPECT_GT(layers[float(city::Surface::Marking)], 0);
  int drawn = 0;
  for (auto* r : eng::FindObjectsOfType<eng::MeshRenderer>())
    if (r->mesh == cell) {
      ++drawn;
      EXPECT_EQ(r->material, city::LayeredMaterial());
    }
  EXPECT_EQ(drawn, 1);
}

TEST_F(BreakablePropsTest, AHitPropLeavesItsCellsMeshAndDrawsItselfWhileItsNeighbourStaysMerged) {
  Track({{"bin", {{30, 0, -250}, 0}}, {"bin", {{30, 0, -245}, 0}}});
  auto looks = eng::FindObjectsOfType<RestingPropLook>();
  ASSERT_EQ(looks.size(), 2u);
  RestingPropLook& hit = *looks[0];
  // The bin at z -250 is taken to come first in the list; the body arrives from z -253 and meets
  // that one first.
  RestingPropLook& kept = *looks[1];
  ASSERT_EQ(hit.rest.size(), 1u);
  const std::shared_ptr<eng::Mesh> cell = hit.rest[0].batch;
  ASSERT_EQ(kept.rest.at(0).batch, cell) << "neighbours share one mesh";
  // Copies, so the same index ranges can be measured again after the hit, whatever the look does
  // with its own list.
  const RestingPropLook::Part mine = hit.rest[0], theirs = kept.rest[0];
  const uint64_t version = cell->version();
  // Adds up the triangles in the part's range of the index list, each half the length of its
  // edges' cross product: legs of 1 and 2 at a right angle give 2 / 2 = 1. Triangles collapsed to
  // a point or a line add 0, so a part can vanish while its indices remain.
  auto area = [&](const RestingPropLook::Part& p) {
    float sum = 0;
    for (uint32_t i = p.first; i < p.first + p.count; i += 3) {
      const Vector3 a = cell->vertices[cell->triangles[i]], b = cell->vertices[cell->triangles[i + 1]],
                    c = cell->vertices[cell->triangles[i + 2]];
      sum += eng::Vec3::Magnitude(glm::cross(b - a, c - a)) / 2;
    }
    return sum;
  };
  EXPECT_GT(area(mine), 0.5f);
  for (auto& r : hit.own) EXPECT_FALSE(r->enabled()) << "drawn merged while resting";

  // A body tagged as a car rolls into the first bin.
  eng::GameObject* body = eng::GameObject::Create("car");
  body->tag = "Vehicle";
  body->transform().SetPosition({30, 0.8f, -253});
  auto* rb = body->AddComponent<eng::Rigidbody>();
  rb->SetMass(1000);
  // Without gravity the body keeps its height of 0.8 on the way to the bin.
  rb->SetUseGravity(false);
  body->AddComponent<eng::BoxCollider>()->SetSize({1.6f, 0.8f, 2});
  rb->SetVelocity({0, 0, 3});
  Steps(50);

  ASSERT_TRUE(hit.GetComponent<eng::Rigidbody>());
  EXPECT_FLOAT_EQ(area(mine), 0) << "gone from the merged mesh";
  EXPECT_GT(cell->version(), version) << "uploaded again";
  for (auto& r : hit.own) EXPECT_TRUE(r->enabled()) << "draws itself once loose";
  EXPECT_GT(area(theirs), 0.5f);
  for (auto& r : kept.own) EXPECT_FALSE(r->enabled());
}

}  // namespace
