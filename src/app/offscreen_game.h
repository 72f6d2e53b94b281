#pragma once
// The whole game on an offscreen SDL platform, every scene registered and links never
// opened: what render tests and offscreen benchmarks play. Null, with the reason, where
// no offscreen renderer can be had.
#include <memory>
#include <string>

#include "engine/engine.h"

namespace app {

std::unique_ptr<engine::Engine> StartOffscreenGame(std::string* error);

}  // namespace app
