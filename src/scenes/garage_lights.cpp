#include "scenes/garage_lights.h"

#include "game/garage/font_lights_handler.h"
#include "game/garage/rear_lights_handler.h"
#include "scenes/content/vehicle_roster.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

// One panel per car with options, hidden until its handler shows it.
std::vector<engine::Ref<engine::GameObject>> OptionPanels(engine::Scene& scene, engine::GameObject& page,
                                                          const std::string& field, const char* caption, float y) {
  std::vector<engine::Ref<engine::GameObject>> panels;
  const auto& roster = content::VehicleRoster();
  for (std::size_t i = 0; i < roster.size(); ++i) {
    if (!roster[i].hasLights) {
      panels.emplace_back();
      continue;
    }
    auto& panel = MakePanel(scene, page, field + std::to_string(i), At(1, 1, -30, y, 460, 40), palette::kPanelDark);
    MakeLabel(scene, panel, field + std::to_string(i) + "Caption", roster[i].look.displayName + " " + caption,
              At(0.5f, 0.5f, 0, 0, 430, 34), 18, palette::kMuted);
    panel.SetActive(false);
    panels.emplace_back(&panel);
  }
  return panels;
}

}  // namespace

void BuildLightOptions(engine::Scene& scene) {
  engine::GameObject& page = *scene.Find("TUNING_UI");
  auto* prefs = scene.Find("SaveStore")->GetComponent<game::ScrambledPrefs>();

  auto& front = MakeButton(scene, page, "FrontLightButton", "FRONT LIGHTS", At(1, 1, -270, -30, 220, 56), palette::kButton, 22);
  auto& rear = MakeButton(scene, page, "RearLightButton", "REAR LIGHTS", At(1, 1, -30, -30, 220, 56), palette::kButton, 22);

  auto& handlers = scene.CreateObject("LightHandlers", &page);
  auto& frontHandler = handlers.AddComponent<game::FontLightsHandler>();
  frontHandler.prefs = prefs;
  frontHandler.FrontLightButton = &front.gameObject();
  frontHandler.LightsEvent = OptionPanels(scene, page, "LightsEvent", "front lights", -146);
  auto& rearHandler = handlers.AddComponent<game::RearLightsHandler>();
  rearHandler.prefs = prefs;
  rearHandler.RearLightButton = &rear.gameObject();
  rearHandler.LightssEvent = OptionPanels(scene, page, "LightssEvent", "rear lights", -98);
}

}  // namespace scenes
