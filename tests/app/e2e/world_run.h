#pragma once
// Runs of the executable's world, headless, in a folder of the test's own
// (named per process and test, as parallel runs share the machine): its
// preference files and a log that every run of the test appends to.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/command.h"
#include "platform/core/test_folder.h"
#include "platform/prefs/prefs.h"

// The stored places of the car and the player, in this order.
inline constexpr const char* kPlaces[] = {"maincar_posX", "maincar_posY", "maincar_posZ", "maincar_rotY",
                                          "player_posX",  "player_posY",  "player_posZ",  "player_rotY"};
using Places = std::array<float, std::size(kPlaces)>;

class WorldRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = FreshTestFolder(); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path prefs(const std::string& store = "prefs.sqlite") const { return dir / store; }
  // The world scene with this store and the flags; its exit code.
  int Run(const std::string& flags, const std::string& store = "prefs.sqlite") const {
    return test::RunCommand("ZELVAR_NO_AUDIO=1 " + std::string(ZELVAR_EXE) + " --headless --scene 2 --prefs " +
                            prefs(store).string() + " " + flags + " >> " + (dir / "log.txt").string() + " 2>&1")
        .exit;
  }
  // The places a store holds, read with the game's own store.
  Places Stored(const std::string& store = "prefs.sqlite") const {
    eng::Prefs::Open(prefs(store));
    Places p{};
    for (size_t i = 0; i < p.size(); ++i) p[i] = eng::Prefs::GetFloat(kPlaces[i]);
    eng::Prefs::Close();
    return p;
  }
  std::string Log() const {
    std::ifstream in(dir / "log.txt");
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void ClearLog() const { std::filesystem::remove(dir / "log.txt"); }
  static std::string Demo(const std::string& name) {
    return std::string(std::getenv("ZELVAR_TEST_DATA")) + "/demo/" + name;
  }

  std::filesystem::path dir;
};
