// The nitro on the real car of the test track, with the scene's 5 s burst
// and 15 s reload; the tests store the unlock key themselves.
#include <cmath>
#include <string>
#include <variant>

#include "platform/audio/audio_system.h"
#include "platform/physics/wheel_collider.h"
#include "platform/prefs/prefs.h"
#include "vehicle/Nitro.h"
#include "vehicle/vehicle_fixture.h"

namespace {

// These tests store or withhold the unlock key, load the track, start a burst by calling
// Nitro_begin, and then run the engine while reading the car's power and limit, the flames, the
// sound, the button and the bar. A burst lasts 5 s and its reload 15 s, so times after a press
// read as 0 to 5 for the burst and 5 to 20 for the reload. Timing tests run display frames of this
// length, while road tests count physics steps. The burst changes the car's own settings in place,
// so several tests end by checking that those are back.
constexpr float kFrame = 1.0f / 60.0f;

class NitroTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    eng::AudioSystem::SetHeadless(true);
    eng::Prefs::OpenInMemory();
  }
  void TearDown() override {
    // The preferences close only after the base fixture is down, so whatever still runs there
    // finds the store open.
    VehicleTest::TearDown();
    eng::Prefs::Close();
  }
  void Load(float carPower = 60, float limit = 100) {
    // Captures by value because the track may run this again on a scene reload, after Load has
    // returned.
    LoadTrack([=](game::VehicleControl& v) {
      v.carSetting.carPower = carPower;
      v.carSetting.LimitForwardSpeed = limit;
      v.transform().SetPosition({0, 0.6f, -270});  // the whole straight ahead
    });
    nitro = car->GetComponent<game::Nitro>();
    // ASSERT macros leave the function with a bare return, so Load has to stay void.
    ASSERT_NE(nitro, nullptr);
  }
  void Unlock() { eng::Prefs::SetInt("nitro_unlocked", 1); }
  // Frames of a display: several per physics step.
  void Frames(float seconds) {
    // Rounds rather than truncates: 0.1 s over 1/60 s may come out just under 6, and truncation
    // would then run 5 frames.
    for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) engine->Frame(kFrame);
  }
  bool ButtonShown() const { return nitro->nitro_button->activeSelf(); }
  bool PanelShown() const { return nitro->nitro_panel->activeSelf(); }
  // True only with both flames lit.
  bool FlamesShown() const { return nitro->nitro_effect_1->activeSelf() && nitro->nitro_effect_2->activeSelf(); }
  // The bar is scaled along x, from 0 for empty to 1 for full.
  float Bar() const { return nitro->nitro_panel_line->transform().localScale().x; }

  // Belongs to the loaded scene, not the fixture; each Load fetches it again.
  game::Nitro* nitro = nullptr;
};

TEST_F(NitroTest, WithoutTheKeyNothingShowsAndAPressChangesNothing) {
  Load();
  Touch(1);
  // 1800 frames, or 30 s of driving; the ASSERT stops at the first bad frame.
  for (int i = 0; i < 30 * 60; ++i) {
    engine->Frame(kFrame);
    ASSERT_FALSE(ButtonShown() || PanelShown()) << "frame " << i;
  }
  // Calls the handler directly, past the hidden button, so the refusal has to come from
  // Nitro_begin itself.
  nitro->Nitro_begin();
  Frames(0.5f);
  EXPECT_FALSE(nitro->nitro);
  EXPECT_FALSE(FlamesShown());
  EXPECT_EQ(car->carSetting.carPower, 60);
  EXPECT_EQ(car->carSetting.LimitForwardSpeed, 100);
}

// The key's presence unlocks, not its value, which is why an int 0 is among the cases.
TEST_F(NitroTest, AnyStoredValueUnlocksOnTheFirstFrame) {
  using Value = std::variant<int, float, std::string>;
  for (const Value& v : {Value{0}, Value{2.5f}, Value{std::string("yes")}}) {
    // Removes the previous round's key, so each type is tried alone.
    eng::Prefs::DeleteAll();
    // Picks the setter by the held type; decay_t strips the const reference that would make
    // is_same_v false.
    std::visit([](const auto& x) {
      if constexpr (std::is_same_v<std::decay_t<decltype(x)>, int>) eng::Prefs::SetInt("nitro_unlocked", x);
      else if constexpr (std::is_same_v<std::decay_t<decltype(x)>, float>) eng::Prefs::SetFloat("nitro_unlocked", x);
      else eng::Prefs::SetString("nitro_unlocked", x);
    }, v);
    // The flag is class-wide and outlives a scene load, so without this the second and third
    // rounds would start unlocked.
    game::Nitro::nitro_unlocked = false;
    Load();
    engine->Frame(kFrame);
    EXPECT_TRUE(game::Nitro::nitro_unlocked) << v.index();
    EXPECT_TRUE(ButtonShown()) << v.index();
    EXPECT_FALSE(PanelShown()) << v.index();
  }
}

TEST_F(NitroTest, UnlockingMidDriveShowsTheButtonNextFrameAndNeverWritesTheKey) {
  Load();
  Touch(1);
  Frames(2);
  ASSERT_FALSE(ButtonShown());
  // Sets only the flag, leaving the store empty for the key check at the end.
  game::Nitro::nitro_unlocked = true;
  engine->Frame(kFrame);
  EXPECT_TRUE(ButtonShown());
  nitro->Nitro_begin();
  // One second more than the whole 5 s burst and 15 s reload.
  Frames(21);
  EXPECT_FALSE(eng::Prefs::HasKey("nitro_unlocked"));
}

// Power goes up threefold (150 to 450) and the limit by 1.3 (180 to 234). Both fall back at 4.5 s,
// and the button returns at 19.5 s, half a second before the reload ends at 20 s. The rows sit
// 0.05 to 0.1 s either side of these two edges.
TEST_F(NitroTest, ABurstBoostsUntilHalfASecondBeforeItsEndThenTheBarRefills) {
  Unlock();
  Load(150, 180);
  engine->Frame(kFrame);
  nitro->Nitro_begin();
  const struct { float t; bool boosted; bool hidden; } table[] = {
      {0.1f, true, true},   {2.5f, true, true},   {4.45f, true, true},  {4.55f, false, true},
      {5.5f, false, true},  {12.0f, false, true}, {19.4f, false, true}, {19.6f, false, false}};
  float now = 0, lastBar = -1;
  for (const auto& row : table) {
    // Rows hold times since the press, so only the difference is run.
    Frames(row.t - now);
    now = row.t;
    const bool boosted = nitro->nitro_timer >= 0.5f;
    EXPECT_EQ(boosted, row.boosted) << "t " << row.t;
    EXPECT_EQ(car->carSetting.carPower, row.boosted ? 450 : 150) << "t " << row.t;
    EXPECT_FLOAT_EQ(car->carSetting.LimitForwardSpeed, row.boosted ? 234 : 180) << "t " << row.t;
    EXPECT_EQ(FlamesShown(), row.boosted) << "t " << row.t;
    EXPECT_EQ(nitro->nitro_sound->isPlaying(), row.boosted) << "t " << row.t;
    EXPECT_EQ(!ButtonShown(), row.hidden) << "t " << row.t;
    EXPECT_TRUE(PanelShown() == row.hidden) << "t " << row.t;
    if (row.boosted) {
      EXPECT_NEAR(Bar(), nitro->nitro_timer / 5, 1e-5f) << "t " << row.t;
    } else {
      // Empty from the end of the boost until the reload starts at 5 s, then filling over 15 s: at
      // t 12 it is 7 / 15, about 0.47.
      EXPECT_NEAR(Bar(), std::max(row.t - 5.0f, 0.0f) / 15, 0.01f) << "t " << row.t;
      EXPECT_GE(Bar(), lastBar) << "the reload fills";
      lastBar = Bar();
    }
  }
  EXPECT_FALSE(nitro->nitro);
}

TEST_F(NitroTest, OnTheRoadABurstPassesTheLimitAndTheLimitHoldsAgainAfterIt) {
  Unlock();
  Load(60, 100);
  Touch(1);
  ASSERT_GE(StepsUntil([&] { return car->speed >= 99; }, 20 * kStepsPerSecond), 0);
  Seconds(1);
  EXPECT_LT(car->speed, 102);
  nitro->Nitro_begin();
  float top = 0;
  // Four seconds stay inside the 4.5 s of boost.
  for (int i = 0; i < 4 * kStepsPerSecond; ++i) {
    Steps(1);
    top = std::max(top, car->speed);
  }
  std::printf("level 0 with nitro: %.1f km/h\n", top);
  EXPECT_GT(top, 103);
  // Now 5.5 s after the press, so the car's own limit applies again.
  Seconds(1.5f);
  ASSERT_FALSE(FlamesShown());
  for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
    Steps(1);
    // The car may still be rolling down from its higher speed, so the limit shows as no forward
    // drive rather than as a lower speed.
    if (car->speed > 100)
      for (int w = 0; w < 4; ++w) EXPECT_LE(Wheel(w).motorTorque, 0) << "speed " << car->speed;
  }
}

TEST_F(NitroTest, BoostHeldInABurstDrivesWithTheBoostTorque) {
  Unlock();
  Load(60, 100);
  Touch(1);
  ASSERT_GE(StepsUntil([&] { return car->speed >= 60; }, 20 * kStepsPerSecond), 0);
  nitro->Nitro_begin();
  Touch(1, 0, 0, false, true);
  Seconds(0.5f);
  ASSERT_TRUE(Access::shifmotor(*car));
  // Boost torque takes the place of engine power, even though the nitro has tripled that from 60
  // to 180.
  EXPECT_EQ(car->curTorque, car->carSetting.shiftPower);
  EXPECT_EQ(car->carSetting.carPower, 180);
}

// A press in the reload's last half second, when the button is back.
TEST_F(NitroTest, APressInTheReloadsLastHalfSecondStartsAWholeBurstAndRestoresTheCarsOwnValues) {
  Unlock();
  Load(150, 180);
  engine->Frame(kFrame);
  nitro->Nitro_begin();
  // Between 19.5 s, when the button returns, and 20 s, when the reload ends.
  Frames(19.7f);
  ASSERT_TRUE(ButtonShown());
  ASSERT_LT(nitro->nitro_reload_curtimer, nitro->nitro_reload_maxtimer);
  nitro->Nitro_begin();
  Frames(1);
  // The old reload had about 0.3 s left; its end must not bring the button back during this burst.
  EXPECT_FALSE(ButtonShown()) << "the button stays hidden through the new burst";
  nitro->Nitro_begin();  // a second press mid-burst does nothing
  // Three times 150; had the second press boosted again, this would be 1350.
  EXPECT_EQ(car->carSetting.carPower, 450);
  Frames(4);
  // Five seconds into the second burst, the values put back are the car's own.
  EXPECT_EQ(car->carSetting.carPower, 150);
  EXPECT_FLOAT_EQ(car->carSetting.LimitForwardSpeed, 180);
}

TEST_F(NitroTest, ScenesTimersOfNoLength) {
  Unlock();
  // A burst of no length restores, hides and stops in the frame it starts.
  Load(150, 180);
  nitro->nitro_maxtimer = 0;
  engine->Frame(kFrame);
  nitro->Nitro_begin();
  // No frame has run since the press, so Nitro_begin itself must have undone the boost.
  EXPECT_EQ(car->carSetting.carPower, 150);
  EXPECT_EQ(car->carSetting.LimitForwardSpeed, 180);
  EXPECT_FALSE(FlamesShown());
  EXPECT_FALSE(nitro->nitro_sound->isPlaying());
  EXPECT_EQ(nitro->nitro_reload_curtimer, 0);
  // Outlasts the 15 s reload that follows even an empty burst.
  Frames(16);
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(car->carSetting.carPower, 150);

  // A reload of no length shows the bar full.
  nitro->nitro_reload_maxtimer = 0;
  nitro->nitro_maxtimer = 1;
  nitro->Nitro_begin();
  Frames(1);
  // Dividing elapsed by total time would give NaN or infinity with a total of 0.
  EXPECT_TRUE(std::isfinite(Bar()));
  EXPECT_EQ(Bar(), 1.0f);
  EXPECT_TRUE(ButtonShown());
}

}  // namespace
