// The city loop end to end: the demo script walks to the car, gets in,
// drives off and round a corner, parks, gets out and quits; a second start from the
// same preference file puts the car and the player back where the first run
// left them.
#include <cmath>
#include <string>

#include "content/city/city_data.h"
#include "world_run.h"

namespace {

struct Place {
  float x, y, z;
};

float Flat(const Place& a, const Place& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Road surfaces are the city's "Street"-tagged ground.
bool OnRoad(const Place& p) {
  const auto city = city::CityData::Load(city::CityData::DefaultFile());
  if (!city) return false;
  for (const auto& road : city->roads)
    if (road.area.Contains(p.x, p.z)) return true;
  return false;
}

class CityLoop : public WorldRun {
 protected:
  // The saved places, read with the game's own store.
  struct Saved {
    Place car, player;
    int incar;
  };
  Saved Read() {
    eng::Prefs::Open(prefs());
    auto get = [](const char* k) { return eng::Prefs::GetFloat(k); };
    Saved s{{get("maincar_posX"), get("maincar_posY"), get("maincar_posZ")},
            {get("player_posX"), get("player_posY"), get("player_posZ")},
            eng::Prefs::HasKey("player_incar") ? eng::Prefs::GetInt("player_incar") : -1};
    eng::Prefs::Close();
    return s;
  }
};

const Place kCarStart{696.4f, 20.65f, 799.6f};

TEST_F(CityLoop, DemoDrivesALapAndASecondStartContinuesWhereItEnded) {
  ASSERT_EQ(Run("--input " + Demo("city_loop.txt")), 0);
  const Saved first = Read();
  EXPECT_GT(Flat(first.car, kCarStart), 100.0f) << "the car was driven away";
  EXPECT_EQ(first.incar, 0) << "the player ended on foot";
  EXPECT_TRUE(OnRoad(first.car)) << "the car is parked on a street: " << first.car.x << ", " << first.car.z;
  EXPECT_NEAR(first.car.y, 20.5f, 0.3f) << "the car stands on its wheels";
  EXPECT_GT(Flat(first.player, first.car), 6.0f) << "the player walked away from the car";

  // Ten seconds standing still: the world controller saves again as it goes.
  ASSERT_EQ(Run("--frames 600"), 0);
  const Saved second = Read();
  EXPECT_LT(Flat(second.car, first.car), 0.5f);
  EXPECT_NEAR(second.car.y, first.car.y, 0.3f);
  EXPECT_EQ(second.incar, 0);
  EXPECT_LT(Flat(second.player, first.player), 0.5f) << "the player starts where the first run left them";
}

}  // namespace
