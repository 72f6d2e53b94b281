/*
 * Applies the rear-light choice once at start and keeps the car index read.
 */
#include "game/garage/rear_lights_handler.h"

#include "game/garage/light_options.h"

namespace game {

void RearLightsHandler::OnStart() { ID = ChooseLightOptions(*prefs, LightssEvent, RearLightButton.get(), "rear"); }

}  // namespace game
