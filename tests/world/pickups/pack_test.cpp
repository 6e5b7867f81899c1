// Secret packs: what each count pays and raises, what is stored at once,
// and a taken pack staying gone.
#include "flow/save_keys.h"
#include "pickups_fixture.h"
#include "vehicle/Nitro.h"

namespace {

using eng::Prefs;
using eng::Ref;
using game::Garage_controller;
using game::UIGame_promt;

// The count before the touch decides the reward: 0 raises only a prompt, 4 nothing, 9 pays 3000,
// and 19 pays 3000 and unlocks nitro. Starting at 20 gives the same as 19, so the last reward is
// not tied to one exact count.
TEST_F(PickupsTest, APackCountsStoresAndPaysByTheCountBefore) {
  struct Case {
    int before;
    int prompt;  // 0: none raised
    int bonus;
    bool nitro;
  };
  for (const Case& c : {Case{0, 7, 0, false}, Case{4, 0, 0, false}, Case{9, 8, 3000, false},
                        Case{19, 9, 3000, true}, Case{20, 9, 3000, true}}) {
    SCOPED_TRACE(c.before);
    Prefs::DeleteAll();
    // The first case leaves prompt_active true and the second expects false, so shared values are
    // reset, and this comes before the balance and count are set.
    eng::ClassValues::ResetAll();
    Garage_controller::moneys = 250;
    Garage_controller::secretpack = c.before;
    Ref<game::secretpack> pack = Pack(12, {0, 0, 0});
    Frames(1);
    eng::Rigidbody& player = Body("Player");
    PassThrough(player, {0, 0, 0});
    EXPECT_FALSE(pack);
    EXPECT_EQ(Garage_controller::secretpack, c.before + 1);
    EXPECT_EQ(Prefs::GetInt("secretpack_save"), c.before + 1);
    EXPECT_EQ(Prefs::GetInt("check_get_secretpack_12"), 1);
    EXPECT_EQ(UIGame_promt::prompt_active, c.prompt != 0);
    EXPECT_EQ(UIGame_promt::prompt_stopactive, c.prompt != 0);
    if (c.prompt) {
      EXPECT_EQ(UIGame_promt::prompt_nomber, c.prompt);
    }
    EXPECT_EQ(Garage_controller::moneys, 250 + c.bonus);
    if (c.bonus) {
      EXPECT_EQ(Prefs::GetInt("moneys_save"), 250 + c.bonus) << "the bonus is stored at once";
    }
    EXPECT_EQ(Prefs::HasKey("nitro_unlocked"), c.nitro);
    EXPECT_EQ(game::Nitro::nitro_unlocked, c.nitro);
    EXPECT_EQ(Rings(), 1);
    eng::Destroy(&player.gameObject());
    // The ring lives 1 s, so this wait keeps it out of the next case's count.
    Seconds(1.1);
  }
}

TEST_F(PickupsTest, ACarsTwoBoxesTakeAPackOnce) {
  Ref<game::secretpack> pack = Pack(2, {0, 0, 0});
  Frames(1);
  PassThrough(Body("Vehicle", 2), {0, 0, 0});
  EXPECT_FALSE(pack);
  // Both boxes pass through the pack, but a second touch must not make the count 2.
  EXPECT_EQ(Garage_controller::secretpack, 1);
  EXPECT_EQ(Rings(), 1);
}

TEST_F(PickupsTest, APackAlreadyTakenIsGoneBeforeAnythingTouchesIt) {
  keys::Raise({"check_get_secretpack_4"});
  Ref<game::secretpack> taken = Pack(4, {0, 0, 0});
  // Number 14 ends in the same digit as the taken 4, so matching only part of the number would
  // wrongly remove this pack.
  Ref<game::secretpack> other = Pack(14, {0, 0, 10});
  Frames(1);
  EXPECT_FALSE(taken);
  EXPECT_TRUE(other) << "only its own number removes a pack";
  // A pack removed because it was taken earlier must not be counted again.
  EXPECT_EQ(Garage_controller::secretpack, 0);
}

}  // namespace
