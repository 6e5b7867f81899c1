#pragma once
// One run of the game: start-up, the frame loop and the quit path.
#include "app/options.h"

namespace app {

// Every scene by its build index; before the options are read, so --scene
// is checked against them.
void RegisterScenes();
// Returns the process exit code.
int Run(const Options& options);

}  // namespace app
