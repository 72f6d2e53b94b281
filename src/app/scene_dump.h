#pragma once
// The state of the running scene as JSON: its name, the time scale, the draw counters
// and every object with its active flags, text, slider value and interactable flag.
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

nlohmann::json DumpScene(engine::Engine& engine);

}  // namespace app
