#pragma once
// Building blocks for the game's screens, in one palette: panels, buttons, labels and
// progress bars on a 1280 x 720 canvas (origin top-left, y down).
#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace scenes {

namespace palette {
inline const engine::Color kBackground = engine::Color::Rgb(0x14202E);
inline const engine::Color kPanel = engine::Color::Rgb(0x1E2F42);
inline const engine::Color kPanelDark = engine::Color::Rgb(0x101A26);
inline const engine::Color kAccent = engine::Color::Rgb(0xF28C28);
inline const engine::Color kTeal = engine::Color::Rgb(0x2BB3A3);
inline const engine::Color kText = engine::Color::Rgb(0xF4F1E8);
inline const engine::Color kMuted = engine::Color::Rgb(0x9FB0C3);
inline const engine::Color kDanger = engine::Color::Rgb(0xD9483B);
inline const engine::Color kButton = engine::Color::Rgb(0x2A4058);
}  // namespace palette

// Where a widget sits in its parent: a fixed size at an anchor point, or stretched.
struct Place {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 offset{};
  engine::Vec2 size{100, 100};
};
inline Place At(float ax, float ay, float x, float y, float w, float h) { return {{ax, ay}, {x, y}, {w, h}}; }

engine::GameObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortOrder = 0);
// A full-window panel (a page) that holds other widgets.
engine::GameObject& MakePage(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                             engine::Color color = {0, 0, 0, 0});
engine::GameObject& MakePanel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                              const Place& place, engine::Color color = palette::kPanel);
engine::Text& MakeLabel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                        const std::string& text, const Place& place, float fontSize = 28,
                        engine::Color color = palette::kText, engine::TextAlign align = engine::TextAlign::Center);
// A rounded button with a centred label; the label object is "<name>Label".
engine::Button& MakeButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                           const std::string& label, const Place& place, engine::Color color = palette::kButton,
                           float fontSize = 28);
// A progress bar from min to max; its fill is the child "Fill".
engine::Slider& MakeBar(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                        const Place& place, float minValue, float maxValue);

// Sets the label in the display font: its text is Persian in the glyph encoding. A label
// whose text changes (a price, a name, a message) shrinks to `minFontSize` when it must.
engine::Text& InDisplayFont(engine::Text& label, float minFontSize = 0);

// Makes every button of the scene click when tapped; the last stage of a scene.
void AddButtonClicks(engine::Scene& scene);

}  // namespace scenes
