/*
 * Adds the city level's driving parts to objects that earlier stages made. BuildLevelParts works
 * in order: spawners on the three mode objects, the score panels, the traffic set, then the race
 * manager, which is given the panels and spawns. No car is built in that pass: LevelCarTemplates
 * returns functions, and calling one builds a roster car, passing along DressLevelCar to add
 * gauges, steering hands and the view switch. Spawners, panels and templates share one save store.
 */
#include "scenes/level_parts.h"

#include <string>
#include <type_traits>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/frontend/level_loader.h"
#include "game/level/delta_r.h"
#include "game/level/delta_s.h"
#include "game/level/drift_manager.h"
#include "game/level/hand_controller.h"
#include "game/level/horn.h"
#include "game/level/inter_car.h"
#include "game/level/out_car.h"
#include "game/fuel/engine_starter.h"
#include "game/level/race_manager.h"
#include "game/level/recover_car.h"
#include "game/level/spawn_in_level.h"
#include "game/level/traffic_controll_set.h"
#include "game/level/truck_gauges.h"
#include "game/save/scrambled_prefs.h"
#include "game/vehicle/game_car_controller.h"
#include "scenes/city/city_layout.h"
#include "scenes/content/cabin.h"
#include "scenes/content/horn_sound.h"
#include "scenes/content/vehicle_roster.h"
#include "scenes/drivable_car.h"
#include "scenes/hud_layout.h"
#include "scenes/scene_names.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

// Speedometer on the left dial, rev counter (where the truck has one) on the right.
template <class Speed, class Rpm = void>
void AddGauges(engine::Scene& scene, engine::GameObject& cabin) {
  // A throwaway gauge is made just to read its dial's tilt, because the needle must exist, already
  // tilted, before the real component can be added to it.
  Speed speedometer;
  engine::GameObject& left = content::AddDialNeedle(scene, cabin, 0, speedometer.dial().tiltX, speedometer.dial().tiltY);
  left.AddComponent<Speed>();
  // With Rpm left at void this branch drops out at compile time, so a truck without a rev counter
  // gets no needle on dial 1.
  if constexpr (!std::is_void_v<Rpm>) {
    Rpm counter;
    engine::GameObject& right = content::AddDialNeedle(scene, cabin, 1, counter.dial().tiltX, counter.dial().tiltY);
    right.AddComponent<Rpm>();
  }
}

// The number is the car's place in the roster. Trucks 1, 3 and 7 name one gauge type and get only
// a speedometer; 0 and numbers above 7 reach the default and get nothing.
void AddTruckGauges(engine::Scene& scene, engine::GameObject& cabin, int truck) {
  switch (truck) {
    case 1: AddGauges<game::Truck1_S>(scene, cabin); break;
    case 2: AddGauges<game::Truck2_S, game::Truck2_R>(scene, cabin); break;
    case 3: AddGauges<game::Truck3_S>(scene, cabin); break;
    case 4: AddGauges<game::Truck4_S, game::Truck4_R>(scene, cabin); break;
    case 5: AddGauges<game::Truck5_S, game::Truck5_R>(scene, cabin); break;
    case 6: AddGauges<game::Truck6_S, game::Truck6_R>(scene, cabin); break;
    case 7: AddGauges<game::Truck7_S>(scene, cabin); break;
    default: break;
  }
}

// Every piece with a mesh below `object`: the cabin's get InterCar, the rest OutCar;
// the wheels show in every view.
void AddBodySwitch(engine::GameObject& object, bool inCabin) {
  const std::string& name = object.name();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // "Wheel_1" returns here, "SteeringWheel" does not. The return also skips everything below the
  // wheel.
  if (name.rfind("Wheel_", 0) == 0) return;
  // Passed down by value: once set at Cabin it holds for that whole branch without touching the
  // cabin's siblings.
  inCabin = inCabin || name == "Cabin";
  if (object.GetComponent<engine::MeshRenderer>()) {
    if (inCabin) {
      object.AddComponent<game::InterCar>();
    } else {
      object.AddComponent<game::OutCar>();
    }
  }
  for (engine::GameObject* child : object.children()) AddBodySwitch(*child, inCabin);
}

// Timer must have the fields prefs, TR, GS and Breakdown. The component sits on the panel itself,
// so callers reach the panel through the returned timer's gameObject(). Child names start with the
// panel's, which keeps the labels apart: DriftScoreTime and RampScoreTime.
template <class Timer>
Timer& AddScorePanel(engine::Scene& scene, engine::GameObject& hud, const char* name, const char* title,
                     game::ScrambledPrefs* prefs) {
  // In the right-hand column under the compact buttons: the run's time and its score
  // side by side; the result of a run under the speed panel.
  auto& panel = MakePanel(scene, hud, name, hud::kScorePanel, palette::kPanelDark);
  MakeLabel(scene, panel, std::string(name) + "Title", title, At(0.5f, 0, 0, 4, 270, 26), 20, palette::kAccent)
      .bold = true;
  auto& timer = panel.AddComponent<Timer>();
  timer.prefs = prefs;
  timer.TR = &MakeLabel(scene, panel, std::string(name) + "Time", "00:00:000", At(0, 0, 10, 32, 176, 44), 28);
  timer.GS = &MakeLabel(scene, panel, std::string(name) + "Points", "0", At(1, 0, -10, 32, 88, 44), 28,
                        palette::kTeal);
  // Made under the HUD, not the panel, so hiding the panel does not hide it; that is also why it
  // needs its own SetActive(false) below.
  auto& breakdown = MakeLabel(scene, hud, std::string(name) + "Breakdown", "", hud::kTrickResult, 26);
  breakdown.bold = true;
  // On a plate of its own, readable over the sky.
  auto& plate = breakdown.gameObject().AddComponent<engine::Image>();
  plate.color = palette::kPanelDark;
  plate.cornerRadius = 12;
  plate.raycastTarget = false;
  breakdown.gameObject().SetActive(false);
  timer.Breakdown = &breakdown;
  panel.SetActive(false);
  return timer;
}

void AddModeSpawns(engine::Scene& scene, game::ScrambledPrefs* prefs, const CityPlaces& city) {
  for (engine::GameObject* spawn : {&*city.citySpawn, &*city.driftSpawn, &*city.rampSpawn}) {
    // A little above the ground, so the car settles on its springs.
    auto& point = scene.CreateObject("point", spawn);
    point.SetLocalPosition({0, 0.2f, 0});
    auto& spawner = spawn->AddComponent<game::SpawnInLevel>();
    spawner.prefs = prefs;
    spawner.Cars = LevelCarTemplates(prefs);
    spawner.point = &point;
  }
}

void AddHornAndDrift(engine::Scene& scene, const LevelHud& hud) {
  hud.horn->AddComponent<engine::AudioSource>().loop = true;  // for as long as it is held
  hud.horn->AddComponent<game::Horn>().HornSound = content::HornSound();
  scene.CreateObject("DriftManager").AddComponent<game::DriftManager>().DriftBTN = hud.drift;
}

void AddRecoverAndStart(engine::Scene& scene, const CityPlaces& places, const LevelHud& hud) {
  auto& recover = scene.CreateObject("RecoverCar").AddComponent<game::RecoverCar>();
  recover.Roads = places.traffics;
  recover.worldHalfSize = city::kWorldEdge + 30;
  recover.RecoverBTN = hud.recover;
  scene.CreateObject("EngineStarter").AddComponent<game::EngineStarter>().StartBTN = hud.engineStart;
}

// RESUME on the left of the pause box, GARAGE on its right: a paused player can leave.
void AddPauseGarage(engine::Scene& scene, const LevelHud& hud, const LevelPause& pause) {
  // Offsets of -115 and 115 put the two buttons 230 apart; at 210 wide each, a gap of 20 stays
  // between them. Move or widen one and the other must follow.
  pause.resume->gameObject().GetComponent<engine::Widget>()->Place({0.5f, 1}, {-115, -40}, {210, 70});
  // A copy for the listener, which runs when this function's arguments may be gone.
  engine::Ref<game::LevelLoader> loader = hud.loader;
  MakeButton(scene, *pause.box, "PauseGarageBTN", "GARAGE", At(0.5f, 1, 115, -40, 210, 70))
      .AddListener([loader] {
        if (loader) loader->LoadLevel(kGarage);
      });
}

}  // namespace

// A car without a Cabin child skips the gauges and hands but still gets its view switch.
void DressLevelCar(engine::Scene& scene, engine::GameObject& carRoot, int index) {
  engine::GameObject* cabin = carRoot.FindChild("Cabin");
  if (cabin) {
    AddTruckGauges(scene, *cabin, index);
    auto& hands = cabin->AddComponent<game::HandController>();
    hands.steerWheel = cabin->FindChild("SteeringWheel");
    hands.hands = cabin->FindChild("SteeringWheel/Hands");
    hands.speed = 5;  // a wobble of a couple of degrees
  }
  // Comes after the gauges, so any mesh they put below the cabin gets its switch too.
  AddBodySwitch(carRoot, false);
}

std::vector<game::CarTemplate> LevelCarTemplates(game::ScrambledPrefs* prefs) {
  std::vector<game::CarTemplate> cars;
  const auto& roster = content::VehicleRoster();
  for (std::size_t i = 0; i < roster.size(); ++i) {
    engine::Ref<game::ScrambledPrefs> store = prefs;
    // Captures the index by value, since the loop variable moves on, and looks the roster entry up
    // when called. The same index picks the gauges: entry 2 gets Truck2_S and Truck2_R.
    cars.push_back([i, store](engine::Scene& scene) -> engine::GameObject& {
      auto dress = [&scene, i](engine::GameObject& root) { DressLevelCar(scene, root, static_cast<int>(i)); };
      return BuildPlayerCar(scene, content::VehicleRoster()[i].look, store.get(), dress).gameObject();
    });
  }
  return cars;
}

void BuildLevelParts(engine::Scene& scene, const LevelBase& base, const CityPlaces& city, const LevelHud& hud,
                     const LevelPause& pause) {
  game::ScrambledPrefs* prefs = base.prefs.get();
  AddModeSpawns(scene, prefs, city);
  auto& drift = AddScorePanel<game::DeltaS>(scene, *hud.hud, "DriftScore", "DRIFT", prefs);
  auto& ramp = AddScorePanel<game::DeltaR>(scene, *hud.hud, "RampScore", "RAMP JUMP", prefs);

  auto& traffic = scene.CreateObject("TrafficControllSET").AddComponent<game::TrafficControllSET>();
  traffic.Road1 = city.road1;
  traffic.Road2 = city.road2;

  auto& race = scene.CreateObject("RaceManager").AddComponent<game::RaceManager>();
  // Each timer's own object is its panel, so this hands over the whole panel.
  race.DriftScore = &drift.gameObject();
  race.RampScore = &ramp.gameObject();
  race.KhakiRamp = city.ramp;
  race.InCitySpawn = city.citySpawn;
  race.InDriftSpawn = city.driftSpawn;
  race.InErtefaSpawn = city.rampSpawn;
  race.Traffics = {city.traffics};

  AddHornAndDrift(scene, hud);
  AddRecoverAndStart(scene, city, hud);
  AddPauseGarage(scene, hud, pause);
}

}  // namespace scenes
