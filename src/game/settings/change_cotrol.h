#pragma once
// The steering-input toggle: "ControlType" 1, 2 or 3 drives with the on-screen buttons,
// a steering wheel or by tilting the device. Every frame it shows the icon and label of
// the stored value and hands the choice to the vehicle kit's shared settings (its
// mobile controller kind), which last for the whole run.
#include <memory>
#include <optional>
#include <vector>

#include "engine/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/settings/setting_toggle.h"
#include "kits/vehicle/vehicle_settings.h"

namespace game {

enum class SteeringInput { TouchButtons, SteeringWheel, Gyro };
// The steering input a "ControlType" value stands for; null outside 1 to 3.
std::optional<SteeringInput> SteeringInputFor(int32_t value);
const char* SteeringInputName(SteeringInput input);
vehicle::MobileController MobileControllerFor(SteeringInput input);

class ChangeCotrol : public SettingToggle {
 public:
  ChangeCotrol();
  engine::Ref<engine::Button> ControlType;
  engine::Ref<engine::Image> ControlTypeIcon;
  engine::Ref<engine::Text> ControlTypeText;
  std::vector<std::shared_ptr<engine::Sprite>> Types;

  void ChangeType() { Advance(); }

  // The steering input handed on last (none before the first frame).
  std::optional<SteeringInput> applied() const { return applied_; }
  void Describe(engine::Fields& fields) const override;

 protected:
  engine::Button* ToggleButton() const override { return ControlType.get(); }
  engine::Text* ToggleLabel() const override { return ControlTypeText.get(); }
  void Apply(const ToggleStep& step) override;

 private:
  std::optional<SteeringInput> applied_;
};

}  // namespace game
