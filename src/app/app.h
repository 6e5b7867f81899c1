#pragma once
// One run of the game: start-up, the frame loop and the quit path.
#include "app/options.h"

namespace app {

// Returns the process exit code.
int Run(const Options& options);

}  // namespace app
