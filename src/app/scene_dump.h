#pragma once
// The state of the running scene as JSON: its name, the time scale, the draw counters
// and every object with its path, active flags, tag, transform (world position, local
// position, local Euler angles, scale), mesh and material, a widget's rectangle on the
// 1280 x 720 canvas ("rect": x, y, width, height, y down), text, slider value, the
// interactable flag and tint of a button, and the fields its components describe.
#include <nlohmann/json.hpp>

#include "engine/fields.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

nlohmann::json DumpScene(engine::Engine& engine);
// The fields of every component on the object, in component order.
engine::Fields DescribedFields(const engine::GameObject& object);

}  // namespace app
