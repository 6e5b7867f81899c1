// Marks laid by the real car on the test track.
#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/core/prefab.h"
#include "content/vehicles/saloon_car.h"
#include "vehicle/Skidmarks.h"
#include "vehicle/WheelSkidmarks.h"
#include "vehicle/vehicle_fixture.h"

namespace {

using eng::Vector3;

// Here the marks come from the car's own wheels: the tests drive it with touch commands, step the
// physics and read the sections that the wheels add to the scene's Skidmarks object. Each wheel
// remembers the number of its latest section in lastSkidmark, which links its next one to it and
// tells the tests who laid what. The remaining tests cover driving that lays nothing, a car that
// arrives late and a track with no Skidmarks object.
class WheelSkidmarksTest : public VehicleTest {
 protected:
  // Looks the object up by name and dereferences it, so it needs a track that has one.
  game::Skidmarks& Marks() { return *eng::GameObject::Find("Skidmarks")->GetComponent<game::Skidmarks>(); }
  // Full throttle stays pressed after this returns.
  void DriveTo(float speed) {
    Touch(1);
    ASSERT_GE(StepsUntil([&] { return car->speed >= speed; }, 20 * kStepsPerSecond), 0);
  }
};

TEST_F(WheelSkidmarksTest, AHandBrakeTurnLeavesChainedMarksJustAboveTheStreetUnderItsWheels) {
  LoadTrack();
  DriveTo(60);
  Touch(0, 0, 1, true);
  game::Skidmarks& marks = Marks();
  std::vector<game::WheelSkidmarks*> wheels;
  for (int w = 0; w < 4; ++w) wheels.push_back(Wheel(w).GetComponent<game::WheelSkidmarks>());
  int laid = 0, chained = 0;
  for (int i = 0; i < 3 * kStepsPerSecond; ++i) {
    const int before = marks.numMarks;
    // Velocity and contacts are read before the step, because the wheels lay their sections from
    // the state the step begins with.
    const Vector3 lead = body->velocity() * (2 * eng::Time::fixedDeltaTime);  // as the wheels see it this step
    eng::WheelHit prev[4];
    for (int w = 0; w < 4; ++w) Wheel(w).GetGroundHit(prev[w]);
    Steps(1);
    const float travel = eng::Vec3::Magnitude(body->velocity()) * eng::Time::fixedDeltaTime;
    for (int w = 0; w < 4; ++w) {
      const int n = wheels[size_t(w)]->lastSkidmark;
      // Numbers only grow, so one below the count before the step is an old section, or -1 for
      // none. With 12 laid before, a wheel at 9 is skipped and one at 12 has just laid.
      if (n < before) continue;
      const game::markSection& s = marks.skidmarks[size_t(n % marks.maxMarks)];
      // 2 cm above the contact it came from, plus the lead along the car's motion.
      EXPECT_LT(eng::Vec3::Distance(s.pos, prev[w].point + prev[w].normal * 0.02f + lead), 1e-4f) << n;
      // The wheel's ray meets the street's top (height 0) within the collision margin.
      EXPECT_GE(prev[w].point.y, -0.005f);
      EXPECT_LE(prev[w].point.y, 0.04f);
      // Laid two steps ahead of the contact it came from, so a step's travel off the new one.
      eng::WheelHit hit;
      // A wheel that has left the ground has no new contact to compare with.
      if (Wheel(w).GetGroundHit(hit)) EXPECT_LE(eng::Vec3::Distance(s.pos, hit.point), travel + 0.05f) << n;
      chained += s.lastIndex != -1;
      ++laid;
    }
  }
  std::printf("hand-brake turn from 60: %d sections, %d chained\n", laid, chained);
  // Every section in the ring was seen and checked in the loop.
  EXPECT_EQ(laid, marks.numMarks);
  EXPECT_GT(laid, 20);
  EXPECT_GT(chained, laid / 2);
  engine->RunFrames(1);
  EXPECT_GT(marks.mesh().triangles.size(), 0u);
}

TEST_F(WheelSkidmarksTest, DrivingStraightLaysNothing) {
  LoadTrack();
  DriveTo(80);
  Seconds(2);
  EXPECT_EQ(Marks().numMarks, 0);
}

TEST_F(WheelSkidmarksTest, OnlyWheelsPresentOnTheFirstFrameAreEquipped) {
  LoadTrack();
  // The first frame has to pass before the second car is created.
  Steps(2);
  eng::GameObject* late = eng::Instantiate(content::SaloonCar(), {20, 0.6f, -250}, eng::Quat::identity);
  Steps(2);
  EXPECT_EQ(late->GetComponentsInChildren<game::WheelSkidmarks>().size(), 0u);
  EXPECT_EQ(car->gameObject().GetComponentsInChildren<game::WheelSkidmarks>().size(), 4u);
}

TEST_F(WheelSkidmarksTest, WithoutASkidmarksObjectEachWheelLogsOnceAndLaysNothing) {
  content::TestTrackOptions options;
  options.skidmarks = false;
  LoadTrack({}, options);
  // Capturing starts before the components exist, so none of their messages is missed.
  eng::log::StartCapture();
  std::vector<game::WheelSkidmarks*> wheels;
  for (int w = 0; w < 4; ++w) wheels.push_back(Wheel(w).gameObject().AddComponent<game::WheelSkidmarks>());
  DriveTo(60);
  Touch(0, 0, 1, true);
  Seconds(2);
  int lines = 0;
  for (const auto& l : eng::log::Captured()) lines += l == "No skidmarks object found. Skidmarks will not be drawn";
  eng::log::StopCapture();
  // Four lines for four wheels over all these steps means that none repeats its message.
  EXPECT_EQ(lines, 4);
  for (auto* w : wheels) EXPECT_EQ(w->lastSkidmark, -1);
}

}  // namespace
