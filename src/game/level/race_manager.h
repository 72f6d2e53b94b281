#pragma once
// Sets the level up for the mode chosen on the garage's start page ("RACE", compared
// exactly):
//   "InCity"    InCitySpawn on; both score panels and the ramp off; every traffic
//               object on, in list order
//   "InDrift"   InDriftSpawn and the drift panel on; the ramp panel and the ramp off
//   "InErtefa"  InErtefaSpawn, the ramp panel and the ramp on; the drift panel off
//   otherwise   nothing is touched
// Before that it starts `Engine`: one second of game time later, in ramp mode, the car
// tagged "_PLAYER" gets a maximum engine torque of 3000, whatever the car.
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace game {

inline constexpr float kRampModeEngineTorque = 3000;

class RaceManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> DriftScore, RampScore, KhakiRamp;
  engine::Ref<engine::GameObject> InCitySpawn, InDriftSpawn, InErtefaSpawn;
  std::vector<engine::Ref<engine::GameObject>> Traffics;

  engine::Sequence Engine();

 protected:
  void OnCreated() override;
};

}  // namespace game
