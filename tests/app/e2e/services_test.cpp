// The services through the real executable, headless: the rating terminal
// against a local check server (declined, removed, and gone for good at the
// next start), and the rewarded video watched from the garage shop.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/command.h"
#include "platform/device/test_http_server.h"
#include "platform/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

// This seed puts the terminal at the start square's point (735, 868); if the
// random draws before the spawner change, pick the seed again, here and in
// the demo services_tour.txt.
constexpr const char* kSeed = "3";

class ServicesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zelvar_services_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    server.Answer(204, "");
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path prefs() const { return dir / "prefs.sqlite"; }
  // Writes the script and runs the world on it; everything logged comes back.
  test::CommandResult Run(const std::string& script) {
    const fs::path file = dir / "script.txt";
    test::RunCommand("printf '" + script + "' > " + file.string());
    return RunFile(file);
  }
  test::CommandResult RunFile(const fs::path& file) {
    return test::RunCommand("LANG=C ZELVAR_NO_AUDIO=1 " + std::string(ZELVAR_EXE) + " --headless --scene 2 --seed " +
                            kSeed + " --prefs " + prefs().string() + " --input " + file.string() +
                            " --setting connection_check_url=" + server.Url("/generate_204") + " 2>&1");
  }
  static int Count(const std::string& log, const std::string& line) {
    int n = 0;
    for (size_t at = 0; (at = log.find("\n" + line + "\n", at)) != std::string::npos; ++at) ++n;
    return n;
  }

  fs::path dir;
  test::HttpServer server;
};

TEST_F(ServicesRun, TerminalDeclinedAndRemovedIsNotPlacedAgain) {
  eng::Prefs::Open(prefs());
  eng::Prefs::SetFloat("player_posX", 734.0f);  // 1.4 m before the kiosk, facing it
  eng::Prefs::SetFloat("player_posY", 20.4f);
  eng::Prefs::SetFloat("player_posZ", 867.0f);
  eng::Prefs::SetFloat("player_rotY", 45);
  eng::Prefs::SetInt("continue_save", 1);
  eng::Prefs::Close();

  const auto first = Run("1.0 key n down\\n1.1 key n up\\n4.0 key x down\\n4.1 key x up\\n12 quit\\n");
  ASSERT_EQ(first.exit, 0) << first.output;
  EXPECT_EQ(Count(first.output, "connection"), 1) << "one check before Remove, none after:\n" << first.output;
  EXPECT_EQ(Count(first.output, "no connection"), 0);
  eng::Prefs::Open(prefs());
  EXPECT_EQ(eng::Prefs::GetInt("no_rating_save"), 1);
  eng::Prefs::Close();

  const int before = server.requests();
  const auto second = Run("6 quit\\n");
  ASSERT_EQ(second.exit, 0);
  EXPECT_EQ(Count(second.output, "connection"), 0) << "no terminal at the second start";
  EXPECT_EQ(server.requests(), before);
}

TEST_F(ServicesRun, VideoFromTheShopPaysOncePerCooldown) {
  eng::Prefs::Open(prefs());
  eng::Prefs::SetInt("moneys_save", 1000);
  eng::Prefs::Close();
  // G the garage, B its shop, 1 watch; Enter closes after the 15 s count;
  // 1 again at once is dropped by the cooldown.
  const auto run = Run(
      "1.0 key g down\\n1.1 key g up\\n3.0 key b down\\n3.1 key b up\\n4.0 key 1 down\\n4.1 key 1 up\\n"
      "20.0 key return down\\n20.1 key return up\\n21.0 key 1 down\\n21.1 key 1 up\\n24 quit\\n");
  ASSERT_EQ(run.exit, 0) << run.output;
  EXPECT_EQ(Count(run.output, "+400 moneys"), 1) << run.output;
  EXPECT_EQ(Count(run.output, "ShowRewards"), 2);
  eng::Prefs::Open(prefs());
  EXPECT_EQ(eng::Prefs::GetInt("moneys_save"), 1400);
  eng::Prefs::Close();
}

// The demo's walk and its Not, then Remove: Remove stands only on the
// declined stage, so it acts only if Not came once the veil was off.
TEST_F(ServicesRun, ServicesTourDemoDeclinesOnTheLitTerminal) {
  std::ifstream demo(std::string(std::getenv("ZELVAR_TEST_DATA")) + "/demo/services_tour.txt");
  const fs::path file = dir / "declined.txt";
  std::ofstream out(file);
  for (std::string line; std::getline(demo, line);) {
    out << line << "\n";
    if (line.find("key n up") != std::string::npos) break;
  }
  out << "25 key x down\n25.1 key x up\n27 quit\n";
  out.close();
  const auto run = RunFile(file);
  ASSERT_EQ(run.exit, 0) << run.output;
  eng::Prefs::Open(prefs());
  EXPECT_EQ(eng::Prefs::GetInt("no_rating_save"), 1) << "Not did not reach the terminal:\n" << run.output;
  eng::Prefs::Close();
}

// The demo: rate at the terminal, open the store page (the success display's
// key), watch a video in the shop.
TEST_F(ServicesRun, ServicesTourDemoRatesOpensTheStoreAndIsPaid) {
  const auto run = RunFile(std::string(std::getenv("ZELVAR_TEST_DATA")) + "/demo/services_tour.txt");
  ASSERT_EQ(run.exit, 0) << run.output;
  EXPECT_NE(run.output.find("device: would open https://play.google.com/store/apps/details?id=com.zelvargames.citydrive"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(Count(run.output, "+400 moneys"), 1);
  eng::Prefs::Open(prefs());
  EXPECT_EQ(eng::Prefs::GetInt("no_rating_save"), 1);
  EXPECT_EQ(eng::Prefs::GetInt("moneys_save"), 400);
  eng::Prefs::Close();
}

}  // namespace
