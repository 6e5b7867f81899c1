// The executable end to end: flags, the run report, and a screenshot of the
// test scene drawn by Mesa under Xvfb.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/command.h"
#include "platform/prefs/prefs.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

class ZelvarRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("zelvar_run_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Exit code of zelvar with these flags (logs go to a file in the folder).
  int Run(const std::string& flags, bool underXvfb = false) {
    std::string cmd = std::string(ZELVAR_EXE) + " --prefs " + (dir / "prefs.sqlite").string() + " " + flags;
    // The system's display and GL libraries keep a few blocks until exit;
    // leak checks belong to the headless runs, which hold only our code.
    if (underXvfb) cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' " + cmd;
    cmd = "ZELVAR_NO_AUDIO=1 " + cmd + " > " + (dir / "log.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Flags for a run on the fixed 1/60 s clock of scripted input (a script
  // that does nothing), so a window's camera sits where it would headless.
  std::string FixedClock() {
    std::ofstream(dir / "idle.txt") << "# no input\n";
    return "--input " + (dir / "idle.txt").string();
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The number after "key": in the report.
  static double Field(const std::string& json, const std::string& key) {
    const auto at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return -1;
    return std::atof(json.c_str() + at + key.size() + 3);
  }

  fs::path dir;
};

TEST_F(ZelvarRun, HeadlessRunReportsItsFramesAndQuits) {
  ASSERT_EQ(Run("--headless --frames 600 --scene 9 --seed 7 --report " + (dir / "r.json").string()), 0)
      << Read("log.txt");
  const std::string r = Read("r.json");
  EXPECT_EQ(Field(r, "frames"), 600);
  EXPECT_NEAR(Field(r, "simulated_seconds"), 10.0, 1e-3) << "fixed 1/60 s frames";
  EXPECT_EQ(Field(r, "fixed_steps"), 500);
  EXPECT_GT(Field(r, "live_objects"), 10) << "the test scene is loaded";
  EXPECT_GT(Field(r, "peak_rss_mb"), 0);
  EXPECT_EQ(Field(r, "draw_calls_per_frame"), 0) << "nothing is drawn headless";
}

// Each five simulated minutes get their own figures, the last window as far
// as the run got.
TEST_F(ZelvarRun, ALongRunReportsEachFiveMinutesOnItsOwn) {
  ASSERT_EQ(Run("--headless --frames 40000 --scene 9 --report " + (dir / "r.json").string()), 0) << Read("log.txt");
  const std::string r = Read("r.json");
  const std::string windows = r.substr(r.find("\"windows\""));
  struct Window {
    double end;
    int frames;
  };
  size_t at = 0;
  for (Window w : {Window{300, 18000}, Window{600, 18000}, Window{666.667, 4000}}) {
    at = windows.find("{\"end_seconds\"", at);
    ASSERT_NE(at, std::string::npos) << "window ending at " << w.end;
    const std::string one = windows.substr(at, windows.find('}', windows.find("live_objects", at)) - at);
    EXPECT_NEAR(Field(one, "end_seconds"), w.end, 1e-3);
    EXPECT_EQ(Field(one, "frames"), w.frames);
    EXPECT_GT(Field(one, "mean"), 0);
    EXPECT_GT(Field(one, "p99"), 0);  // (its size against the mean is the machine's load, not the report's)
    EXPECT_GT(Field(one, "live_objects"), 10);
    EXPECT_GT(Field(one, "peak_rss_mb"), 0);
    ++at;
  }
  EXPECT_EQ(windows.find("{\"end_seconds\"", at), std::string::npos) << "three windows";
}

TEST_F(ZelvarRun, StartLeadsThroughTheLogoToTheMenuAndScriptCanQuit) {
  std::ofstream(dir / "script.txt") << "# quit five seconds in\n5.0 quit\n";
  ASSERT_EQ(Run("--headless --frames 100000 --input " + (dir / "script.txt").string() + " --report " +
                (dir / "r.json").string()),
            0)
      << Read("log.txt");
  const std::string r = Read("r.json");
  EXPECT_NEAR(Field(r, "frames"), 300, 1) << "the script's quit ends the run";
  eng::Prefs::Open(dir / "prefs.sqlite");
  EXPECT_TRUE(eng::Prefs::HasKey("language")) << "the start menu ran and stored the language";
  EXPECT_FALSE(eng::Prefs::HasKey("startPrompt_save")) << "the world has not started";
  eng::Prefs::Close();
}

// Each bad flag or value: exit 2 and one line on stderr with the help hint,
// before any window, sound device or store is opened.
TEST_F(ZelvarRun, BadFlagsAreRefusedInOneLine) {
  const std::string bad[] = {"--frames many", "--frames -3", "--frames 0", "--frames 1.5", "--frames",
                             "--scene 99", "--scene -1", "--seed -1", "--seed 4294967296", "--size 0x0",
                             "--size 640", "--size 12x", "--size x480", "--size 99999x480", "--prefs --headless",
                             "--no-such-flag", "headless", "--setting no_such=1",
                             "--setting connection_check_timeout=soon", "--setting application_id"};
  for (const std::string& flags : bad) {
    // Were a flag taken, the run would end after a frame and exit 0.
    const auto r = test::RunCommand(std::string(ZELVAR_EXE) + " --headless --frames 1 --prefs " +
                                    (dir / "prefs.sqlite").string() + " " + flags + " 2>&1 >/dev/null");
    EXPECT_EQ(r.exit, 2) << flags;
    EXPECT_EQ(test::LineCount(r.output), 1) << flags << ": " << r.output;
    EXPECT_TRUE(r.output.starts_with("zelvar: ") && r.output.find("zelvar --help") != std::string::npos) << r.output;
  }
  EXPECT_FALSE(fs::exists(dir / "prefs.sqlite"));
  std::ofstream(dir / "bad.txt") << "1.0 key nokey down\n";
  EXPECT_EQ(Run("--headless --input " + (dir / "bad.txt").string()), 2);
}

TEST_F(ZelvarRun, HelpListsEveryFlagAndVersionNamesTheBuild) {
  const auto help = test::RunCommand(std::string(ZELVAR_EXE) + " --help 2>&1");
  EXPECT_EQ(help.exit, 0);
  for (const char* flag : {"--headless", "--frames N", "--scene I", "--seed N", "--prefs PATH", "--input FILE",
                           "--screenshot PATH", "--report PATH", "--size WxH", "--help", "--version"})
    EXPECT_NE(help.output.find(std::string("\n  ") + flag + " "), std::string::npos) << flag << " on its own line";
  EXPECT_NE(help.output.find("zelvar/prefs.sqlite"), std::string::npos) << "the save location";

  const auto version = test::RunCommand(std::string(ZELVAR_EXE) + " --version 2>&1");
  EXPECT_EQ(version.exit, 0);
  EXPECT_TRUE(version.output.starts_with("zelvar " ZELVAR_VERSION)) << version.output;
  EXPECT_EQ(test::LineCount(version.output), 1);
  if (std::system(("git -C " ZELVAR_SOURCE_DIR " rev-parse > /dev/null 2>&1")) == 0) {
    EXPECT_NE(version.output.find("(commit "), std::string::npos) << "built from git";
  }
}

TEST_F(ZelvarRun, WindowedScreenshotShowsTheLitTestScene) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path png = dir / "out.png";
  ASSERT_EQ(Run("--frames 120 --scene 9 " + FixedClock() + " --screenshot " + png.string() +
                    " --screenshot-every 0.5 --report " + (dir / "r.json").string(),
                true),
            0)
      << Read("log.txt");
  // The series along the way, every half second of the two.
  for (const char* shot : {"out-0.50.png", "out-1.00.png", "out-1.50.png"})
    EXPECT_TRUE(fs::exists(dir / shot)) << shot;
  EXPECT_FALSE(fs::exists(dir / "out-2.50.png"));
  int w = 0, h = 0, channels = 0;
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(px, nullptr) << "no PNG written: " << Read("log.txt");
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  auto at = [&](int x, int y) { return px + (size_t(y) * w + x) * 3; };

  std::set<int> colours;
  for (int y = 0; y < h; y += 8)
    for (int x = 0; x < w; x += 8) colours.insert(at(x, y)[0] << 16 | at(x, y)[1] << 8 | at(x, y)[2]);
  EXPECT_GT(colours.size(), 500u) << "shaded and textured, not a few flat colours";

  const unsigned char* sky = at(w * 3 / 4, 10);
  EXPECT_GT(sky[2], sky[0]) << "blue sky at the top";
  const unsigned char* ground = at(w / 2, h - 10);
  EXPECT_GT(ground[1], ground[0]) << "green ground at the bottom";
  EXPECT_GT(ground[1], ground[2]);
  stbi_image_free(px);

  const std::string r = Read("r.json");
  EXPECT_GT(Field(r, "draw_calls_per_frame"), 10);
  EXPECT_GT(Field(r, "triangles_per_frame"), 1000);
}

// Anti-aliasing softens the edges between strongly different colours: the
// pixels on such an edge take colours between its two sides. Looked at
// around the red box on the grass, where nothing else blends.
TEST_F(ZelvarRun, HighQualitySmoothsEdgesLowQualityDoesNot) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  auto blendedEdgePixels = [&](int quality) {
    const fs::path png = dir / ("q" + std::to_string(quality) + ".png");
    EXPECT_EQ(Run("--frames 20 --scene 9 " + FixedClock() + " --quality " + std::to_string(quality) +
                      " --screenshot " + png.string(),
                  true),
              0)
        << Read("log.txt");
    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &channels, 3);
    if (!px) return -1;
    int blended = 0;
    for (int y = 330; y < 500; ++y)
      for (int x = 360; x < 530; ++x) {
        const unsigned char *l = px + (size_t(y) * w + x - 1) * 3, *m = l + 3, *r = l + 6;
        int contrast = 0;
        bool between = true;
        for (int c = 0; c < 3; ++c) {
          contrast = std::max(contrast, std::abs(l[c] - r[c]));
          const int lo = std::min(l[c], r[c]), hi = std::max(l[c], r[c]);
          between = between && m[c] > lo + 8 && m[c] < hi - 8;
        }
        if (contrast > 80 && between) ++blended;
      }
    stbi_image_free(px);
    return blended;
  };
  const int low = blendedEdgePixels(1), high = blendedEdgePixels(3);
  ASSERT_GE(low, 0);
  EXPECT_GT(high, low * 2 + 15) << "low " << low << ", high " << high;
}

}  // namespace
