/*
 * Builds the settings rows in one pass and hands their widgets to the game components that use
 * them. Both page objects are looked up first; the rows then go into the panel, while the
 * components are added to the separate holder object. Each row's button and label pointers are
 * copied into its component before the next row is made, because one local variable is reused
 * throughout.
 */
#include "scenes/settings_page.h"

#include "engine/require.h"
#include "game/settings/change_cotrol.h"
#include "game/settings/far_cam.h"
#include "game/settings/graphic.h"
#include "game/settings/resulation.h"
#include "game/settings/trafficc.h"
#include "scenes/content/settings_icons.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

// Rows are 60 high, so a step of 74 leaves a gap of 14 between them.
constexpr float kFirstRow = 178, kRowStep = 74;

// Non-owning pointers to widgets that live in the scene.
struct Row {
  engine::Button* button;
  engine::Text* label;
};

// A caption on the left and a wide button on the right; the button's label is named
// after the toggle's label field, and shows its values in the display font unless they
// are Latin.
Row MakeRow(engine::Scene& scene, engine::GameObject& panel, int index, const char* caption, const char* button,
            const char* label, engine::TextFont font = engine::TextFont::Display) {
  // Index 0 gives 178 and index 4 gives 178 + 4 * 74 = 474.
  const float y = kFirstRow + kRowStep * static_cast<float>(index);
  MakeLabel(scene, panel, std::string(button) + "Caption", caption, At(0, 0, 30, y, 170, 60), 22, palette::kMuted,
            engine::TextAlign::Left);
  engine::Button& b = MakeButton(scene, panel, button, "", At(1, 0, -30, y, 320, 60), palette::kButton, 24);
  // The button is made with an empty caption, so its text child is fetched here to be renamed and
  // styled.
  engine::Text* text = engine::FirstChildText(b.gameObject());
  text->gameObject().SetName(label);
  if (font == engine::TextFont::Display) InDisplayFont(*text, 16);
  return {&b, text};
}

}  // namespace

engine::StageEnd BuildSettingsToggles(engine::Scene& scene) {
  // Both lookups come before anything is created, so a failure returns with no row or component
  // added.
  auto panelFound = engine::Require(scene, "SETTING_UIPanel");
  if (!panelFound) return panelFound.failure();
  auto holderFound = engine::Require(scene, "SETTING_UI");
  if (!holderFound) return holderFound.failure();
  engine::GameObject& panel = **panelFound;
  engine::GameObject& holder = **holderFound;

  Row row = MakeRow(scene, panel, 0, "GRAPHICS", "GraphicBTN", "GraphicText");
  auto& graphic = holder.AddComponent<game::Graphic>();
  graphic.GraphicBTN = row.button;
  graphic.GraphicText = row.label;

  row = MakeRow(scene, panel, 1, "RESOLUTION", "ResulationBTN", "ResulationText", engine::TextFont::Latin);
  auto& resolution = holder.AddComponent<game::Resulation>();
  resolution.ResulationBTN = row.button;
  resolution.ResulationText = row.label;

  row = MakeRow(scene, panel, 2, "VIEW DISTANCE", "FarBTN", "FarText");
  auto& far = holder.AddComponent<game::FarCam>();
  far.FarBTN = row.button;
  far.FarText = row.label;

  row = MakeRow(scene, panel, 3, "TRAFFIC", "TrafficBTN", "TrafficText");
  auto& traffic = holder.AddComponent<game::Trafficc>();
  traffic.TrafficBTN = row.button;
  traffic.TrafficText = row.label;

  row = MakeRow(scene, panel, 4, "STEERING", "ControlType", "ControlTypeText");
  auto& control = holder.AddComponent<game::ChangeCotrol>();
  control.ControlType = row.button;
  control.ControlTypeText = row.label;
  // The icon sits at the button's left end, the label beside it.
  auto& icon = MakePanel(scene, row.button->gameObject(), "ControlTypeIcon", At(0, 0.5f, 10, 0, 48, 48), {1, 1, 1, 1});
  // Keeps the icon from taking presses meant for the button beneath it.
  icon.GetComponent<engine::Image>()->raycastTarget = false;
  control.ControlTypeIcon = icon.GetComponent<engine::Image>();
  // The order sets each sprite's index: touch buttons 0, steering wheel 1, tilt 2.
  for (auto kind : {content::SteeringIcon::TouchButtons, content::SteeringIcon::SteeringWheel,
                    content::SteeringIcon::Tilt})
    control.Types.push_back(content::SteeringIconSprite(kind));
  return std::nullopt;
}

}  // namespace scenes
