#pragma once
// The city level's economy, built into the city after the car, the HUD and the pause
// panel: the cargo jobs (a pickup zone in each company yard, a delivery zone with its
// route marker in each yard, the job board, the delivery dialog, the information
// panel, the eight tanker trailers), the fuel display and the station panels, the
// corner map and the full map, and the rewarded-advert offer with its message panel.
#include "engine/scene.h"
#include "scenes/city/city_stages.h"
#include "scenes/level_stages.h"

namespace scenes {

// What the economy fits out, as the level's earlier stages made it.
struct LevelSoFar {
  const LevelBase& base;
  const CityPlaces& city;
  const LevelDriving& driving;
  const LevelHud& hud;
  const LevelPause& pause;
};

// A pickup and a delivery zone in the yard of each company of the city's table.
void BuildLevelEconomy(engine::Scene& scene, const LevelSoFar& level);

}  // namespace scenes
