#pragma once
// Starts the game from its command line and runs it to the end; returns the exit
// status of the process.
#include "app/options.h"

namespace app {

int RunGame(const Options& options);

}  // namespace app
