// The game installed as a player gets it: `cmake --install` into a temporary
// prefix, run from an unrelated folder with no ZELVAR_DATA; its desktop
// entry, metainfo, icons and man page; and the .deb CPack makes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/command.h"

namespace fs = std::filesystem;

namespace {

// Drives the installed program and the packaging tools through shell commands and judges them by
// exit code and captured output. The install happens once for the whole suite and its tree is
// shared by the suite's tests through static members, so a test that alters the tree has to
// restore it. Checks that lean on outside tools first ask the shell through Have, and are left out
// where the tool is absent. The package test stands apart: it packs from the build folder and uses
// nothing of the shared install.
bool Have(const std::string& tool) { return test::RunCommand("command -v " + tool + " > /dev/null").exit == 0; }

class Installed : public ::testing::Test {
 protected:
  // Only keeps the installer's result; SetUp asserts on it, so a failed install stops each test
  // before its body and shows the installer's output.
  static void SetUpTestSuite() {
    root = fs::temp_directory_path() / ("zelvar_install_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "elsewhere");
    installed = test::RunCommand(std::string(CMAKE_COMMAND) + " --install " ZELVAR_BUILD_DIR " --prefix " +
                                 prefix().string() + " 2>&1");
  }
  static void TearDownTestSuite() { fs::remove_all(root); }
  void SetUp() override { ASSERT_EQ(installed.exit, 0) << installed.output; }

  static fs::path prefix() { return root / "prefix"; }
  static fs::path share() { return prefix() / "share"; }
  // The installed game, started from a folder that has nothing of it, with
  // ZELVAR_DATA as given (unset when empty); stdout dropped.
  static test::CommandResult Play(const std::string& flags, const std::string& data = "") {
    // Unsetting matters as much as setting: a ZELVAR_DATA inherited from the caller's shell would
    // otherwise supply the data and hide a broken install.
    const std::string env = data.empty() ? "env -u ZELVAR_DATA" : "env ZELVAR_DATA=" + data;
    // The order of the redirections counts: stderr is first joined to the captured stream, then
    // stdout alone goes to /dev/null. Swapped, both would be discarded and the output would always
    // be empty.
    return test::RunCommand("cd " + (root / "elsewhere").string() + " && " + env + " ZELVAR_NO_AUDIO=1 " +
                            (prefix() / "bin" / "zelvar").string() + " " + flags + " 2>&1 >/dev/null");
  }

  // Static because GoogleTest builds a new fixture object for each test, while the install must
  // outlast them all.
  static inline fs::path root;
  static inline test::CommandResult installed;
};

TEST_F(Installed, GameRunsFromAnyFolderWithItsOwnData) {
  const fs::path prefs = root / "prefs.sqlite";
  const auto r = Play("--headless --scene 2 --frames 120 --prefs " + prefs.string());
  EXPECT_EQ(r.exit, 0) << r.output;
  EXPECT_TRUE(fs::exists(prefs)) << "the preference file was written";
  EXPECT_EQ(r.output.find("no city data"), std::string::npos) << "the world found the city: " << r.output;
}

TEST_F(Installed, MissingDataFolderIsOneLineAndAFailureUnlessZelvarDataNamesOne) {
  const fs::path data = share() / "zelvar", aside = root / "data-aside";
  const std::string flags = "--headless --scene 2 --frames 120 --prefs " + (root / "prefs.sqlite").string();
  // Both runs happen while the folder is moved, and it is moved back before the first check, so a
  // failing expectation cannot leave the shared install without its data.
  fs::rename(data, aside);
  const auto missing = Play(flags);
  const auto elsewhere = Play(flags, aside.string());
  fs::rename(aside, data);
  EXPECT_NE(missing.exit, 0);
  EXPECT_EQ(test::LineCount(missing.output), 1) << missing.output;
  EXPECT_NE(missing.output.find(data.string()), std::string::npos) << "names the folder: " << missing.output;

  EXPECT_EQ(elsewhere.exit, 0) << elsewhere.output;
  EXPECT_TRUE(fs::exists(root / "prefs.sqlite")) << "the run with ZELVAR_DATA played";
}

TEST_F(Installed, DesktopEntryMetainfoIconsAndManPage) {
  const fs::path desktop = share() / "applications" / (ZELVAR_APP_ID ".desktop");
  ASSERT_TRUE(fs::exists(desktop));
  if (Have("desktop-file-validate")) {
    const auto r = test::RunCommand("desktop-file-validate " + desktop.string() + " 2>&1");
    EXPECT_EQ(r.exit, 0) << r.output;
    // The validator can print warnings and still exit with 0, so the output is compared as well.
    EXPECT_EQ(r.output, "") << "no warnings either";
  }
  const fs::path metainfo = share() / "metainfo" / (ZELVAR_APP_ID ".metainfo.xml");
  ASSERT_TRUE(fs::exists(metainfo));
  if (Have("appstreamcli")) {
    // Without --no-net the result would also depend on the network and on the linked pages.
    const auto r = test::RunCommand("appstreamcli validate --no-net " + metainfo.string() + " 2>&1");
    EXPECT_EQ(r.exit, 0) << r.output;
  }
  for (const char* icon : {"64x64/apps/" ZELVAR_APP_ID ".png", "256x256/apps/" ZELVAR_APP_ID ".png",
                           "scalable/apps/" ZELVAR_APP_ID ".svg"})
    EXPECT_TRUE(fs::exists(share() / "icons" / "hicolor" / icon)) << icon;

  const fs::path man = share() / "man" / "man6" / "zelvar.6";
  ASSERT_TRUE(fs::exists(man));
  if (Have("man")) {
    // The wide page keeps the phrases searched for from being split across lines; -l reads this
    // very file instead of searching the installed manuals.
    const auto page = test::RunCommand("MANWIDTH=200 man -l " + man.string() + " 2>&1");
    EXPECT_NE(page.output.find("--scene I"), std::string::npos) << page.output;
    EXPECT_NE(page.output.find("prefs.sqlite"), std::string::npos) << "the save location";
  }
}

// cpack -G DEB into a temporary folder: the package holds the game and its
// data, and its Depends line was computed from the shared libraries.
TEST(Package, DebHoldsTheGameAndComputedDepends) {
  if (!Have("dpkg-deb") || !Have("dpkg-shlibdeps")) GTEST_SKIP() << "no Debian packaging tools";
  const fs::path out = fs::temp_directory_path() / ("zelvar_deb_" + std::to_string(::getpid()));
  fs::remove_all(out);
  const auto pack = test::RunCommand("cd " ZELVAR_BUILD_DIR " && " CPACK_COMMAND " -G DEB -B " + out.string() + " 2>&1");
  ASSERT_EQ(pack.exit, 0) << pack.output;
  std::string file;
  for (const auto& entry : fs::directory_iterator(out))
    if (entry.path().extension() == ".deb") file = entry.path().string();
  // With no .deb found, file is empty and this fails, which ends the test before dpkg-deb is run
  // without a package.
  ASSERT_TRUE(fs::path(file).filename().string().starts_with("zelvar_" ZELVAR_VERSION "_")) << pack.output;

  const std::string contents = test::RunCommand("dpkg-deb -c " + file).output;
  for (const char* path : {"./usr/bin/zelvar", "./usr/share/zelvar/city/city.json",
                           "./usr/share/applications/" ZELVAR_APP_ID ".desktop", "./usr/share/man/man6/zelvar.6"})
    EXPECT_NE(contents.find(path), std::string::npos) << path << " in\n" << contents;

  const std::string info = test::RunCommand("dpkg-deb -I " + file).output;
  EXPECT_NE(info.find("Section: games"), std::string::npos) << info;
  EXPECT_NE(info.find("Maintainer: "), std::string::npos) << info;
  const auto depends = info.find("Depends: ");
  ASSERT_NE(depends, std::string::npos) << info;
  // Cuts out the one field: with "Depends: " at 40 and the next newline at 90, it takes 50
  // characters. If no newline follows, the length is huge and substr stops at the end of the text.
  const std::string line = info.substr(depends, info.find('\n', depends) - depends);
  // Names are matched as substrings, so version bounds and longer names such as libsdl2-2.0-0 also
  // pass.
  for (const char* lib : {"libc6", "libsdl2", "libopenal1", "libsqlite3", "fonts-dejavu-core"})
    EXPECT_NE(line.find(lib), std::string::npos) << lib << " in " << line;
  fs::remove_all(out);
}

}  // namespace
