// zelvar: the game's executable. Runs the frame loop headless for now.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
  int frames = 600;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
  eng::Engine engine;
  engine.RunFrames(frames);
  engine.Quit();
  eng::Log("zelvar: ran " + std::to_string(frames) + " frames");
  return 0;
}
