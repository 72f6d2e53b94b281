#pragma once
// The city level's economy, built into the city after the car, the HUD and the pause
// panel: the cargo jobs (a pickup zone in each company yard, a delivery zone with its
// route marker in each yard, the job board, the delivery dialog, the information
// panel, the eight tanker trailers), the fuel display and the station panels, the
// corner map and the full map, and the rewarded-advert offer with its message panel.
#include <span>

#include "engine/scene.h"
#include "scenes/city/companies.h"

namespace scenes {

// A pickup and a delivery zone in the yard of each company of the table (the yards are
// the city's objects named after them).
void BuildLevelEconomy(engine::Scene& scene, std::span<const city::CompanyYard> companies);

}  // namespace scenes
