#pragma once
// The state of the running scene as JSON: its name, the time scale, the draw counters
// and every object with its path, active flags, tag, transform (world position, local
// position, local Euler angles, scale), mesh and material, a widget's rectangle on the
// 1280 x 720 canvas ("rect": x, y, width, height, y down), text with its "font" ("display"
// or "latin") and whether it "fits" its rectangle as drawn, slider value, the
// interactable flag and tint of a button, and the fields its components describe.
#include <nlohmann/json.hpp>

#include "engine/fields.h"

#include <optional>
#include <string>

namespace engine {
class Engine;
class GameObject;
class Scene;
class Text;
struct Rect;
}  // namespace engine

namespace app {

nlohmann::json DumpScene(engine::Engine& engine);
// Whether the label's text, drawn in `canvasRect` (canvas units), stays inside it: every
// glyph within the rectangle and no word split across lines, at the size it is drawn at.
bool TextFits(const engine::Text& text, const engine::Rect& canvasRect);
// The first shown text of the scene (in creation order) that does not fit, at or below
// `under` when given: its path, text and rectangle, for a tester to read.
std::optional<std::string> FirstTextThatDoesNotFit(const engine::Scene& scene, const engine::GameObject* under);
// The fields of every component on the object, in component order.
engine::Fields DescribedFields(const engine::GameObject& object);

}  // namespace app
