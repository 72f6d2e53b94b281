#pragma once
// The driving screen's own parts: the dashboard (speed, rpm, gear, fuel icon) and the
// on-screen driving controls under the object tagged "GetUI".
#include "engine/game_object.h"
#include "engine/scene.h"

namespace scenes {

void BuildDashboard(engine::Scene& scene, engine::GameObject& hud);
// Returns the controls' object (tagged "GetUI"); its CameraBTN switches the camera and
// DriftBTN and HornBTN get their components from the level.
engine::GameObject& BuildDrivingControls(engine::Scene& scene, engine::GameObject& hud);

}  // namespace scenes
