/*
 * Makes the two light handlers under the tuning page and gives each the save store, its category
 * button and a list of option panels with one slot per roster car. OptionPanels builds both lists
 * the same way, apart from the names and captions. The objects the stage builds on are all looked
 * up before the first new one is created, so a failure leaves the page as it was.
 */
#include "scenes/garage_lights.h"

#include "engine/require.h"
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
      // An empty ref keeps the place of a car without lights, so that panels[i] stays the panel of
      // roster car i. If only car 1 of three had none, the list would be panel 0, empty, panel 2.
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

engine::StageEnd BuildLightOptions(engine::Scene& scene) {
  auto pageFound = engine::Require(scene, "TUNING_UI");
  if (!pageFound) return pageFound.failure();
  engine::GameObject& page = **pageFound;
  auto prefsFound = engine::RequireComponent<game::ScrambledPrefs>(engine::Require(scene, "SaveStore"), "save store");
  if (!prefsFound) return prefsFound.failure();
  game::ScrambledPrefs* prefs = *prefsFound;

  // The light buttons and shop panels belong to the tuning page.
  engine::GameObject* parts[4] = {};
  // The order is fixed by the indexes used below: 0 and 1 are the buttons, 2 and 3 the areas that
  // hold the front and rear panels.
  const char* paths[4] = {"CategoryPanel/FrontLightButton", "CategoryPanel/RearLightButton", "FrontLightEvent",
                          "RearLightEvent"};
  for (int i = 0; i < 4; ++i) {
    auto found = engine::RequireChild(page, paths[i]);
    if (!found) return found.failure();
    parts[i] = *found;
  }
  engine::GameObject& front = *parts[0];
  engine::GameObject& rear = *parts[1];

  auto& handlers = scene.CreateObject("LightHandlers", &page);
  auto& frontHandler = handlers.AddComponent<game::FontLightsHandler>();
  frontHandler.prefs = prefs;
  frontHandler.FrontLightButton = &front;
  frontHandler.LightsEvent = OptionPanels(scene, *parts[2], "LightsEvent", "front lights");
  auto& rearHandler = handlers.AddComponent<game::RearLightsHandler>();
  rearHandler.prefs = prefs;
  rearHandler.RearLightButton = &rear;
  rearHandler.LightssEvent = OptionPanels(scene, *parts[3], "LightssEvent", "rear lights");
  return std::nullopt;
}

}  // namespace scenes
