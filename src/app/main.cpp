// zelvar: the game's executable.
#include <cstdio>

#include "app/app.h"
#include "app/options.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "zelvar: %s\n%s", error.c_str(), app::Usage());
    return 2;
  }
  return app::Run(*options);
}
