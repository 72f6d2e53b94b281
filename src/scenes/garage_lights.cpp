#include "scenes/garage_lights.h"

#include "game/garage/font_lights_handler.h"
#include "game/garage/rear_lights_handler.h"
#include "scenes/content/vehicle_roster.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

// One options object per car with lights, in the light shop's panel: a caption naming the
// car whose lenses the shop sells, hidden until its handler shows it.
std::vector<engine::Ref<engine::GameObject>> OptionPanels(engine::Scene& scene, engine::GameObject& shopArea,
                                                          const std::string& field, const char* caption) {
  std::vector<engine::Ref<engine::GameObject>> panels;
  const auto& roster = content::VehicleRoster();
  for (std::size_t i = 0; i < roster.size(); ++i) {
    if (!roster[i].hasLights) {
      panels.emplace_back();
      continue;
    }
    auto& panel = MakePanel(scene, shopArea, field + std::to_string(i), At(1, 0, -20, 10, 380, 34), palette::kPanelDark);
    MakeLabel(scene, panel, field + std::to_string(i) + "Caption", roster[i].look.displayName + " " + caption,
              At(0.5f, 0.5f, 0, 0, 360, 30), 18, palette::kMuted);
    panel.SetActive(false);
    panels.emplace_back(&panel);
  }
  return panels;
}

}  // namespace

void BuildLightOptions(engine::Scene& scene) {
  engine::GameObject& page = *scene.Find("TUNING_UI");
  auto* prefs = scene.Find("SaveStore")->GetComponent<game::ScrambledPrefs>();

  // The light buttons and shop panels belong to the tuning page.
  engine::GameObject& front = *page.FindChild("CategoryPanel/FrontLightButton");
  engine::GameObject& rear = *page.FindChild("CategoryPanel/RearLightButton");

  auto& handlers = scene.CreateObject("LightHandlers", &page);
  auto& frontHandler = handlers.AddComponent<game::FontLightsHandler>();
  frontHandler.prefs = prefs;
  frontHandler.FrontLightButton = &front;
  frontHandler.LightsEvent = OptionPanels(scene, *page.FindChild("FrontLightEvent"), "LightsEvent", "front lights");
  auto& rearHandler = handlers.AddComponent<game::RearLightsHandler>();
  rearHandler.prefs = prefs;
  rearHandler.RearLightButton = &rear;
  rearHandler.LightssEvent = OptionPanels(scene, *page.FindChild("RearLightEvent"), "LightssEvent", "rear lights");
}

}  // namespace scenes
