#pragma once
// What the city level adds for driving, a stage of its recipe after the HUD and the
// pause panel exist:
//   - the car templates: the garage's roster in its order, each wearing its saved
//     tuning, with OutCar / InterCar on its outside and cabin pieces, the steering-wheel
//     model turned by HandController and, on the trucks (roster 1 to 7), their gauges;
//   - a SpawnInLevel on each mode object (InCitySpawn, InDriftSpawn, InErtefaSpawn);
//   - the score panels DriftScore (DeltaS) and RampScore (DeltaR), hidden until a mode
//     shows them;
//   - TrafficControllSET over Traffics/Road1 and Road2, then RaceManager (so the traffic
//     preset has chosen the roads before the traffic starts);
//   - the horn and drift buttons' components, the recovery (RECOVER, R: back on the
//     nearest traffic road node) and the engine start (START, E), and GARAGE beside
//     RESUME on the pause panel.
#include <vector>

#include "engine/scene.h"
#include "game/level/car_template.h"
#include "scenes/city/city_stages.h"
#include "scenes/level_stages.h"

namespace game {
class ScrambledPrefs;
}

namespace scenes {

// The level's car templates, one per roster car, in roster order.
std::vector<game::CarTemplate> LevelCarTemplates(game::ScrambledPrefs* prefs);
// The gauges, body switch and steering wheel of roster car `index` (built as a level car).
void DressLevelCar(engine::Scene& scene, engine::GameObject& carRoot, int index);

void BuildLevelParts(engine::Scene& scene, const LevelBase& base, const CityPlaces& city, const LevelHud& hud,
                     const LevelPause& pause);

}  // namespace scenes
