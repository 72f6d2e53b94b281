#pragma once
// The traffic toggle: "Traffic" 1 to 4 picks which road groups carry traffic in the
// levels (applied there); the settings page shows it.
#include "engine/ref.h"
#include "game/settings/setting_toggle.h"

namespace game {

class Trafficc : public SettingToggle {
 public:
  Trafficc();
  engine::Ref<engine::Button> TrafficBTN;
  engine::Ref<engine::Text> TrafficText;

  void ChangeType() { Advance(); }

 protected:
  engine::Button* ToggleButton() const override { return TrafficBTN.get(); }
  engine::Text* ToggleLabel() const override { return TrafficText.get(); }
};

}  // namespace game
