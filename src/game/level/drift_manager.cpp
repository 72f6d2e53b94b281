/*
 * Starts the level in racing handling and lets a button click flip the shared vehicle settings
 * between racing and drift.
 */
#include "game/level/drift_manager.h"

#include "engine/engine.h"
#include "kits/vehicle/vehicle_settings.h"

namespace game {

void DriftManager::OnCreated() {
  if (DriftBTN) {
    // Taken before the setting changes, since both the new behaviour and the button's tint follow
    // from it.
    engine::Ref<DriftManager> self = this;
    DriftBTN->AddListener([self] {
      if (self) self->ChangeRace();
    });
  }
  vehicle::VehicleSettings::Of(engine()).behaviorType = vehicle::BehaviorType::Racing;
}

void DriftManager::ChangeRace() {
  auto& settings = vehicle::VehicleSettings::Of(engine());
  const bool toDrift = settings.behaviorType == vehicle::BehaviorType::Racing;
  settings.behaviorType = toDrift ? vehicle::BehaviorType::Drift : vehicle::BehaviorType::Racing;
  if (DriftBTN) DriftBTN->normalTint = toDrift ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1};
}

}  // namespace game
