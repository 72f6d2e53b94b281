/*
 * Applies the front-light choice once at start and keeps the car index read.
 */
#include "game/garage/font_lights_handler.h"

#include "game/garage/light_options.h"

namespace game {

void FontLightsHandler::OnStart() { ID = ChooseLightOptions(*prefs, LightsEvent, FrontLightButton.get(), "front"); }

}  // namespace game
