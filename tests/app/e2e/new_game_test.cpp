// A new game end to end from the logo: the demo script starts a new game as
// the woman, types a name with Cyrillic letters and a quote, goes into the
// world past both first prompts and gets into the car.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

TEST(NewGame, DemoGoesFromTheLogoThroughTheMenuIntoTheCar) {
  const fs::path dir = fs::temp_directory_path() / ("zelvar_new_game_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path prefs = dir / "prefs.sqlite";
  // A game to be wiped by "new game", and the rating refusal that survives it.
  eng::Prefs::Open(prefs);
  eng::Prefs::SetInt("moneys_save", 5000);
  eng::Prefs::SetInt("no_rating_save", 1);
  eng::Prefs::Close();

  const std::string demo = std::string(std::getenv("ZELVAR_TEST_DATA")) + "/demo/new_game.txt";
  const std::string cmd = "ZELVAR_NO_AUDIO=1 " + std::string(ZELVAR_EXE) + " --headless --scene 0 --prefs " +
                          prefs.string() + " --input " + demo + " > " + (dir / "log.txt").string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  eng::Prefs::Open(prefs);
  EXPECT_EQ(eng::Prefs::GetString("playername_save"), "Зоя O'Hara");
  EXPECT_EQ(eng::Prefs::GetInt("sexual_character"), 2);
  EXPECT_TRUE(eng::Prefs::HasKey("continue_save"));
  EXPECT_TRUE(eng::Prefs::HasKey("no_rating_save"));
  EXPECT_EQ(eng::Prefs::GetInt("moneys_save"), 0) << "the old game was wiped";
  EXPECT_TRUE(eng::Prefs::HasKey("startPrompt_save")) << "the welcome prompt's trigger fired";
  EXPECT_TRUE(eng::Prefs::HasKey("nearcarPrompt_save")) << "the car's prompt trigger fired";
  EXPECT_EQ(eng::Prefs::GetInt("player_incar"), 1) << "the player got into the car";
  eng::Prefs::Close();
  fs::remove_all(dir);
}

}  // namespace
