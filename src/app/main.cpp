// zelvar: the game's executable.
#include <cstdio>

#include "app/app.h"
#include "app/options.h"
#include "platform/core/data_folder.h"

// Reads the flags, finds the data folder and hands over to app::Run; bad flags end with exit code
// 2, missing data with 1.
int main(int argc, char** argv) {
  // Must come before parsing, since --scene is checked against the registered scenes.
  app::RegisterScenes();
  std::string error;
  const auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "zelvar: %s (see zelvar --help)\n", error.c_str());
    return 2;
  }
  if (options->help || options->version) {
    std::fputs((options->help ? app::HelpText() : app::VersionText()).c_str(), stdout);
    return 0;
  }
  const eng::DataLookup data = eng::DataFolder::Find();
  if (!data.found()) {
    std::fprintf(stderr, "zelvar: %s\n", data.Problem().c_str());
    return 1;
  }
  eng::DataFolder::Set(data.folder);
  return app::Run(*options);
}
