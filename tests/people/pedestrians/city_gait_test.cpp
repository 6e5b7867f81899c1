// Pedestrians must look like people, on the city's own ground and walkable
// mesh: a straight walk at the gait's speed with the lower foot on the
// ground, a clean stop, a knock-down they rise from, and a kill's throw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/characters/character_pose.h"
#include "content/characters/character_rig.h"
#include "content/city/city_builder.h"
#include "content/city/city_data.h"
#include "content/city/city_walkable.h"
#include "pedestrian_fixture.h"
#include "platform/physics/physics.h"

using namespace eng;
using content::Bone;

namespace {

std::unique_ptr<city::CityData> LoadCity() {
  const char* dir = std::getenv("ZELVAR_TEST_DATA");
  auto d = city::CityData::Load(dir ? std::filesystem::path(dir) / "city" / "city.json" : city::CityData::DefaultFile());
  return d ? std::make_unique<city::CityData>(std::move(*d)) : nullptr;
}

float Flat(Vector3 v) { return std::hypot(v.x, v.z); }

}  // namespace

class CityGaitTest : public CoreTest {
 protected:
  static void SetUpTestSuite() { city = LoadCity().release(); }
  static void TearDownTestSuite() { delete city; }
  void SetUp() override {
    CoreTest::SetUp();
    ASSERT_TRUE(city);
    AudioSystem::SetHeadless(true);
    Random::InitState(3);
    city::BuildCity(*city);
    ASSERT_TRUE(city::LoadCityNavMesh(*city));
  }
  // A pedestrian on the start square at x, facing +x, kept from idle
  // actions so that the walk is only a walk.
  game::AICharacterControl& Walker(float x = 672, size_t outfit = 1) {
    GameObject* go = Instantiate(content::people::PedestrianTemplates()[outfit], {x, kSquare + 0.05f, kLine},
                                 Quat::Euler(0, 90, 0));
    auto& p = *go->GetComponent<game::AICharacterControl>();
    go->GetComponent<content::CharacterPose>()->onlyWhenSeen = false;  // no camera here: posed all the same
    Frames(1);
    p.human_action = true;
    p.talk_mode = true;  // no pick-ups, no car checks
    rig = go->GetComponent<content::CharacterRig>();
    return p;
  }
  void WalkTo(game::AICharacterControl& p, float x) { p.agent->SetDestination({x, kSquare, kLine}); }
  float GroundBelow(Vector3 at) {
    RaycastHit hit;
    const bool found = Physics::Raycast(at + Vector3{0, 1, 0}, {0, -1, 0}, hit, 3, 1 << content::layers::kGround);
    return found ? hit.point.y : -1000;
  }
  float Sole(Bone foot) const { return rig->bone(foot)->position().y - rig->shape.ankle; }
  float HipsHeight(game::AICharacterControl& p) { return rig->bone(Bone::Hips)->position().y - GroundBelow(Pos(p)); }
  static Vector3 Pos(const game::AICharacterControl& p) { return p.transform().position(); }
  GameObject& MakeCar(Vector3 at, Vector3 velocity) { return MakeTestCar(at, velocity); }

  static constexpr float kSquare = 20.1f;  // the start square's paving
  static constexpr float kLine = 840;      // a clear line across it
  static inline city::CityData* city = nullptr;
  content::CharacterRig* rig = nullptr;
};

// A woman and a man, one after the other: their legs differ in length, the
// gait's speed does not.
TEST_F(CityGaitTest, WalksAtTheGaitsSpeedWithPlantedFeetOnTheGround) {
  for (const size_t outfit : {size_t(1), size_t(0)}) {
    SCOPED_TRACE(outfit == 1 ? "woman" : "man");
    auto& p = Walker(672, outfit);
    WalkTo(p, 730);
    Frames(3 * 60);  // under way
    const Vector3 from = Pos(p);
    const double start = Time::time;
    float worstSlide = 0, worstSole = 0, worstRise = 0;
    // A foot is planted while it is the lower one and its sole is on the
    // ground; the slide is how far it moves from where it was put down.
    bool planted[2] = {false, false};
    Vector3 plantedAt[2];
    float lastY = from.y;
    for (int f = 0; f < 20 * 60; ++f) {
      Frames(1);
      const Bone feet[2] = {Bone::FootL, Bone::FootR};
      const int low = Sole(Bone::FootL) < Sole(Bone::FootR) ? 0 : 1;
      for (int k = 0; k < 2; ++k) {
        const Vector3 at = rig->bone(feet[k])->position();
        const bool down = k == low && Sole(feet[k]) - GroundBelow(at) < 0.015f;
        if (down && !planted[k]) plantedAt[k] = at;
        planted[k] = down;
        if (down) worstSlide = std::max(worstSlide, Flat(at - plantedAt[k]));
      }
      const Vector3 at = rig->bone(feet[low])->position();
      worstSole = std::max(worstSole, std::abs(Sole(feet[low]) - GroundBelow(at)));
      const float y = Pos(p).y;
      worstRise = std::max(worstRise, std::abs(y - lastY) / Time::deltaTime);
      lastY = y;
    }
    const float speed = Flat(Pos(p) - from) / float(Time::time - start);
    EXPECT_NEAR(p.m_Animator->GetFloat("Forward"), 0.5f, 0.05f);
    EXPECT_NEAR(speed, 1.45f, 0.145f);
    EXPECT_LT(worstSlide, 0.05f) << "the planted foot slides";
    EXPECT_LT(worstSole, 0.03f);
    EXPECT_LT(worstRise, 0.5f);
    EXPECT_NEAR(Pos(p).z, kLine, 0.5f);  // straight
    Destroy(&p.gameObject());
    Frames(1);
  }
}

TEST_F(CityGaitTest, AStoppedPedestrianStandsStill) {
  auto& p = Walker();
  WalkTo(p, 730);
  Frames(4 * 60);
  p.agent->isStopped = true;
  Frames(30);
  EXPECT_LT(p.m_Animator->GetFloat("Forward"), 0.05f);
  const Vector3 at = Pos(p);
  Frames(60);
  EXPECT_LT(Flat(Pos(p) - at), 0.05f);
}

TEST_F(CityGaitTest, AKnockDownDropsTheHipsThenThePedestrianRisesAndRuns) {
  auto& p = Walker();
  p.talk_mode = false;  // the car check runs: a fearful pedestrian's is the 2 m rule
  Frames(30);
  GameObject& car = MakeCar(Pos(p) + Vector3{-(0.3f + 0.9f + 0.05f), 0.9f, 0}, {5, 0, 0});
  float lowest = 10;
  for (int f = 0; f < 60; ++f) {
    Frames(1);
    lowest = std::min(lowest, HipsHeight(p));
  }
  EXPECT_TRUE(p.fear);
  EXPECT_LT(lowest, 0.5f);
  Destroy(&car);
  WalkTo(p, Pos(p).x + 40);
  float fastest = 0;
  for (int f = 0; f < 10 * 60; ++f) {
    Frames(1);
    fastest = std::max(fastest, p.m_Animator->GetFloat("Forward"));
  }
  EXPECT_GT(HipsHeight(p), 0.65f);  // up again (running, knees bent)
  EXPECT_GT(fastest, 0.9f);        // and running
}

TEST_F(CityGaitTest, AKillThrowsTheBodyAlongTheCarsPathAndItLiesOnTheGround) {
  auto& p = Walker();
  Ref<GameObject> self = &p.gameObject();
  Frames(30);
  const float startX = rig->bone(Bone::Hips)->position().x;
  GameObject& car = MakeCar(Pos(p) + Vector3{-(0.3f + 0.9f + 0.1f), 0.9f, 0}, {15, 0, 0});
  Frames(30);
  ASSERT_TRUE(self);
  EXPECT_EQ(self->GetComponent<game::AICharacterControl>(), nullptr);
  EXPECT_GT(rig->bone(Bone::Hips)->position().x - startX, 1.0f);
  Destroy(&car);
  Frames(150);
  const Vector3 hips = rig->bone(Bone::Hips)->position();
  EXPECT_LT(hips.y - GroundBelow(hips), 0.35f);
}
