#include "kits/vehicle/vehicle_settings.h"

#include "engine/engine.h"

namespace vehicle {

VehicleSettings& VehicleSettings::Of(engine::Engine& engine) { return engine.shared<VehicleSettings>(); }

void VehicleSettings::Reset(bool phone) {
  *this = VehicleSettings{};
  controllerType = phone ? ControllerType::Mobile : ControllerType::Keyboard;
}

const BehaviorTuning& VehicleSettings::Tuning(BehaviorType type) {
  // Racing holds the line; drift lets the rear go and helps catch it; simulator adds
  // nothing; drift leaves the wheels free to spin; fun is quick and forgiving; custom leaves each car's own numbers alone.
  static const BehaviorTuning kSimulator{};
  static const BehaviorTuning kRacing{1.15f, 1.35f, 1.1f, 1.0f, 0.35f, 0.55f, 0.0f, 1.0f};
  static const BehaviorTuning kSemiArcade{1.1f, 1.2f, 1.05f, 1.0f, 0.25f, 0.35f, 0.1f, 1.2f};
  static const BehaviorTuning kDrift{1.05f, 0.38f, 1.0f, 1.25f, 0.0f, 0.0f, 0.45f, 2.2f, false};
  static const BehaviorTuning kFun{1.3f, 1.3f, 1.2f, 1.4f, 0.45f, 0.6f, 0.0f, 1.5f};
  static const BehaviorTuning kCustom{};
  switch (type) {
    case BehaviorType::Simulator: return kSimulator;
    case BehaviorType::Racing: return kRacing;
    case BehaviorType::SemiArcade: return kSemiArcade;
    case BehaviorType::Drift: return kDrift;
    case BehaviorType::Fun: return kFun;
    case BehaviorType::Custom: return kCustom;
  }
  return kCustom;
}

}  // namespace vehicle
