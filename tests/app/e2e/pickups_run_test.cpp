// A secret pack through the real executable, headless: a saved game whose
// player stands on a pack takes it at the start and stores its key and the
// count; a second start on the same spot finds it gone and changes nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/command.h"
#include "content/city/city_data.h"
#include "platform/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

class PickupsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zelvar_pickups_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path prefs() const { return dir / "prefs.sqlite"; }
  // A continued game with the player standing at `at`.
  void StandAt(const eng::Vector3& at) {
    eng::Prefs::Open(prefs());
    eng::Prefs::SetFloat("player_posX", at.x);
    eng::Prefs::SetFloat("player_posY", at.y + 0.6f);
    eng::Prefs::SetFloat("player_posZ", at.z);
    eng::Prefs::SetInt("continue_save", 1);
    eng::Prefs::Close();
  }
  test::CommandResult Run() {
    const fs::path script = dir / "script.txt";
    test::RunCommand("printf '4 quit\\n' > " + script.string());
    return test::RunCommand("LANG=C ZELVAR_NO_AUDIO=1 " + std::string(ZELVAR_EXE) + " --headless --scene 2 --prefs " +
                            prefs().string() + " --input " + script.string() + " 2>&1");
  }
  struct Stored {
    bool key = false;
    int count = -1, money = -1;
  };
  Stored Read(int pack) {
    eng::Prefs::Open(prefs());
    Stored s{eng::Prefs::HasKey("check_get_secretpack_" + std::to_string(pack)),
             eng::Prefs::HasKey("secretpack_save") ? eng::Prefs::GetInt("secretpack_save") : -1,
             eng::Prefs::GetInt("moneys_save")};
    eng::Prefs::Close();
    return s;
  }

  fs::path dir;
};

TEST_F(PickupsRun, APlayerStartingOnAPackTakesItOnceAndASecondStartThereChangesNothing) {
  const auto city = city::CityData::Load(fs::path(std::getenv("ZELVAR_TEST_DATA")) / "city" / "city.json");
  ASSERT_TRUE(city);
  const city::Pack& pack = city->placements.packs.at(2);
  StandAt(pack.pos);
  const auto first = Run();
  ASSERT_EQ(first.exit, 0) << first.output;
  const Stored taken = Read(pack.pack_nomber);
  EXPECT_TRUE(taken.key) << first.output;
  EXPECT_EQ(taken.count, 1);

  StandAt(pack.pos);
  const auto second = Run();
  ASSERT_EQ(second.exit, 0) << second.output;
  const Stored again = Read(pack.pack_nomber);
  EXPECT_TRUE(again.key);
  EXPECT_EQ(again.count, 1) << "a taken pack is not in the world again";
  EXPECT_EQ(again.money, taken.money);
}

}  // namespace
