/*
 * Maps the stored steering choice to the vehicle kit's controller kind, in two stages: number to
 * SteeringInput, then SteeringInput to the kit's enum. Apply runs both and keeps the first result,
 * which Describe reports by name. The settings written are shared, so the choice reaches beyond
 * this component.
 */
#include "game/settings/change_cotrol.h"

#include "engine/engine.h"
#include "game/save/save_keys.h"
#include "kits/vehicle/vehicle_settings.h"

namespace game {

std::optional<SteeringInput> SteeringInputFor(int32_t value) {
  switch (value) {
    case 1: return SteeringInput::TouchButtons;
    case 2: return SteeringInput::SteeringWheel;
    case 3: return SteeringInput::Gyro;
    default: return std::nullopt;
  }
}

const char* SteeringInputName(SteeringInput input) {
  switch (input) {
    case SteeringInput::TouchButtons: return "TouchButtons";
    case SteeringInput::SteeringWheel: return "SteeringWheel";
    case SteeringInput::Gyro: return "Gyro";
  }
  return "";
}

vehicle::MobileController MobileControllerFor(SteeringInput input) {
  switch (input) {
    case SteeringInput::TouchButtons: return vehicle::MobileController::TouchScreen;
    case SteeringInput::SteeringWheel: return vehicle::MobileController::SteeringWheel;
    case SteeringInput::Gyro: return vehicle::MobileController::Gyro;
  }
  return vehicle::MobileController::TouchScreen;
}

// Each step is value, label, next value, so clicks run 1, 2, 3 and back to 1. The values must
// match the cases of SteeringInputFor.
ChangeCotrol::ChangeCotrol()
    : SettingToggle(keys::kControlType, {{1, "\xC2\xBE\xC2\xB5\xC2\xA8j", 2},
                                         {2, "\xC2\xB7I\xC2\xB6o\xC3\x8E", 3},
                                         {3, "n\xC2\xBCv\xC2\xB9w", 1}}) {}

void ChangeCotrol::Apply(const ToggleStep& step) {
  // Value 1 takes icon 0. A value of 0 would wrap to a huge index and fail the size check, like a
  // value with no icon in Types.
  const auto index = static_cast<std::size_t>(step.value - 1);
  if (index < Types.size()) ControlTypeIcon->sprite = Types[index];
  applied_ = SteeringInputFor(step.value);
  if (applied_) vehicle::VehicleSettings::Of(engine()).mobileController = MobileControllerFor(*applied_);
}

void ChangeCotrol::Describe(engine::Fields& fields) const {
  SettingToggle::Describe(fields);
  fields.Add("steering", applied_ ? SteeringInputName(*applied_) : "");
}

}  // namespace game
