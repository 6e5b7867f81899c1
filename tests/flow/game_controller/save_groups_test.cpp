// Keys saved together reach the file together: a write failing at any
// statement of a save leaves each group of keys in the file as it was before
// the save or as the game holds it after, never part of one and part of the
// other.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <span>
#include <vector>

#include "flow/save_keys.h"
#include "garage/Garage_controller.h"
#include "platform/core/log.h"
#include "world_fixture.h"

using eng::Prefs;
using game::Garage_controller;

namespace {

namespace fs = std::filesystem;

struct SavedKey {
  std::string_view name;
  bool isInt;
};
const SavedKey kWallet[] = {{keys::moneys_save.name, true}, {keys::goldparts_save.name, true}};
const SavedKey kPlayer[] = {{keys::player_posX.name, false},
                            {keys::player_posY.name, false},
                            {keys::player_posZ.name, false},
                            {keys::player_rotY.name, false},
                            {keys::player_incar.name, true}};
const SavedKey kCar[] = {{keys::maincar_posX.name, false},
                         {keys::maincar_posY.name, false},
                         {keys::maincar_posZ.name, false},
                         {keys::maincar_rotY.name, false}};
const std::span<const SavedKey> kGroups[] = {kWallet, kPlayer, kCar};

// The group's values as the file holds them (read through a connection of
// its own), or as the game reads them from the store.
std::vector<double> InFile(const fs::path& file, std::span<const SavedKey> group) {
  std::vector<double> values;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  for (const SavedKey& key : group) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.name.data(), int(key.name.size()), SQLITE_STATIC);
    values.push_back(sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_double(s, 0) : -12345);
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return values;
}
std::vector<double> InStore(std::span<const SavedKey> group) {
  std::vector<double> values;
  for (const SavedKey& key : group)
    values.push_back(key.isInt ? Prefs::GetInt(key.name) : double(Prefs::GetFloat(key.name)));
  return values;
}

}  // namespace

TEST_F(WorldControllerTest, EachGroupOfKeysReachesTheFileWholeOrNotAtAll) {
  const fs::path file = fs::temp_directory_path() / ("save_groups_" + std::to_string(::getpid()) + ".sqlite");
  eng::log::SetQuiet(true);
  // The position check writes the player's group (7 statements with its
  // begin and commit), then the car's (6); the quit save is one group of 12.
  for (bool quit : {false, true}) {
    for (int k = 0; k <= 13; ++k) {
      SCOPED_TRACE((quit ? "quit save, fault after " : "position check, fault after ") + std::to_string(k));
      TearDown();
      SetUp();
      fs::remove(file);
      Prefs::Open(file);
      for (const auto& group : kGroups)
        for (const SavedKey& key : group) key.isInt ? Prefs::SetInt(key.name, 0) : Prefs::SetFloat(key.name, 1);
      Build();
      player->transform().SetPosition({720, 20, 820});
      car->transform().SetPosition({650, 20, 800});
      car->transform().SetEulerAngles({0, 30, 0});
      Garage_controller::moneys = 500;
      Garage_controller::gold_parts = 7;
      Seconds(quit ? 1.0 : 2.1);  // the quit before the first wallet save, the check after it
      std::vector<std::vector<double>> before;
      for (const auto& group : kGroups) before.push_back(InFile(file, group));

      Prefs::InjectFaultAfter(k);
      if (quit)
        engine->Quit();
      else
        Seconds(0.5);
      Prefs::InjectFaultAfter(-1);

      for (size_t g = 0; g < std::size(kGroups); ++g) {
        if (!quit && kGroups[g].data() == kWallet) continue;  // not saved by the position check
        const std::vector<double> after = InFile(file, kGroups[g]);
        const std::vector<double> game = InStore(kGroups[g]);
        EXPECT_TRUE(after == before[g] || after == game) << "group " << g;
        if (k == 13) EXPECT_NE(after, before[g]) << "group " << g << " saved with no fault";
      }
    }
  }
  Prefs::Close();
  fs::remove(file);
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(file.string() + suffix);
  eng::log::SetQuiet(false);
}
