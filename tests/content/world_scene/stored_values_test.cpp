// Values a player's store may hold in the position keys, hostile or broken,
// through the real world start: whatever a key holds, five seconds later the
// car and the player stand on the land and the positions stored at quit are
// finite floats.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/world_scene/world_scene.h"
#include "flow/Game_controller.h"
#include "flow/save_keys.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;
using eng::Vector3;

struct Hostile {
  const char* name;
  // Pasted as it stands into the INSERT in Store, so a text value brings its own SQL quotes:
  // '696.4' is a text literal, while 696 is an integer one.
  const char* sql;  // the stored value as an SQL expression
};

// 9e999 overflows SQLite's double and becomes infinity. 1e300 still fits a double and overflows
// only when narrowed to float, so the two reach the reader differently. In the ten-kilobyte entry,
// SQLite's printf repeats the character by the precision, giving 10240 sevens.
const Hostile kHostile[] = {
    {"NaN", "NULL"},  // what SQLite makes of a NaN REAL
    {"PlusInfinity", "9e999"},
    {"MinusInfinity", "-9e999"},
    {"Huge", "1e30"},
    {"BeyondTheFloatRange", "1e300"},
    {"FarBelow", "-1e6"},
    {"Text", "'696.4'"},
    {"Int", "696"},
    {"Blob", "x'00ff10'"},
    {"EmptyText", "''"},
    {"TenKilobyteText", "printf('%.*c', 10240, '7')"},
    {"NotUtf8", "CAST(x'fffe80c3' AS TEXT)"},
};

// Serves twice in the test: as the keys that take the hostile value in turn, and as the list that
// must read back finite after quit.
const keys::Key<float>* const kPositionKeys[] = {
    &keys::maincar_posX, &keys::maincar_posY, &keys::maincar_posZ, &keys::maincar_rotY,
    &keys::player_posX,  &keys::player_posY,  &keys::player_posZ,  &keys::player_rotY,
};

// A NaN coordinate fails too, because each comparison with NaN is false. The bounds are strict,
// and the upper height limit catches a body left high in the air.
bool OnTheLand(const Vector3& p) {
  return p.x > 70 && p.x < 1400 && p.z > 200 && p.z < 1400 && p.y > 15 && p.y < 30;
}

class StoredValuesTest : public ::testing::TestWithParam<Hostile> {
 protected:
  void SetUp() override {
    eng::AudioSystem::SetHeadless(true);
    eng::log::SetQuiet(true);
    // The process id keeps test processes running side by side out of each other's store. Tests
    // within one process reuse the name one after another, as TearDown removes the folder.
    dir = fs::temp_directory_path() / ("stored_values_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    eng::Prefs::Close();
    eng::log::SetQuiet(false);
    fs::remove_all(dir);
  }

  // A store holding only `key` = the hostile value.
  void Store(std::string_view key, const char* sql) {
    // The previous key's store is still open on this path, so it is closed before its file is
    // removed. Without the removal, hostile values from earlier keys would pile up.
    eng::Prefs::Close();
    fs::remove(dir / "prefs.sqlite");
    eng::Prefs::Open(dir / "prefs.sqlite");  // makes the table
    eng::Prefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    // Written through SQLite itself, because the values include NULL, blobs and text, which a
    // float setter could not put there. Prefs stays closed meanwhile and is reopened afterwards,
    // so the world start meets the value as a stored one.
    const std::string insert = "INSERT INTO prefs VALUES('" + std::string(key) + "', " + sql + ")";
    EXPECT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << insert;
    sqlite3_close(db);
    eng::Prefs::Open(dir / "prefs.sqlite");
  }

  fs::path dir;
};

// One value goes through all eight keys, each with a world start of its own, so a failure in one
// key does not hide the others. SCOPED_TRACE names the key in the message.
TEST_P(StoredValuesTest, InAnyPositionKeyTheWorldStartsOnTheLandAndStoresFiniteValues) {
  for (const keys::Key<float>* key : kPositionKeys) {
    SCOPED_TRACE(key->name);
    Store(key->name, GetParam().sql);
    eng::ClassValues::ResetAll();
    // Owned by the loop body, so this engine is destroyed before the next pass closes and replaces
    // the store.
    auto engine = std::make_unique<eng::Engine>();
    eng::SceneManager::ClearRegistry();
    content::RegisterWorldScene();
    engine->LoadSceneNow(content::kWorldSceneIndex);
    engine->RunFrames(300);
    auto* gc = eng::GameObject::Find("Game_controller")->GetComponent<game::Game_controller>();
    const Vector3 car = gc->main_game_car->transform().position();
    const Vector3 player = gc->main_game_player->transform().position();
    EXPECT_TRUE(OnTheLand(car)) << car.x << ", " << car.y << ", " << car.z;
    EXPECT_TRUE(OnTheLand(player)) << player.x << ", " << player.y << ", " << player.z;
    // The positions are checked before this call and the store after it, since quitting is what
    // writes the final values. An empty result fails below just as a non-finite one does.
    engine->Quit();
    for (const keys::Key<float>* stored : kPositionKeys) {
      std::optional<float> value = eng::Prefs::FindFloat(stored->name);
      EXPECT_TRUE(value && std::isfinite(*value)) << stored->name;
    }
  }
}

// The name becomes the test's suffix, so each entry needs a unique one made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Values, StoredValuesTest, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
