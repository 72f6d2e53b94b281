#pragma once
// The view-distance toggle: "FAR" 1, 2 or 3 is a camera far distance of 200, 300 or
// 400 m in the levels (the driving camera applies it); the settings page shows it.
#include <optional>

#include "engine/ref.h"
#include "game/settings/setting_toggle.h"

namespace game {

// The far distance a "FAR" value stands for; null outside 1 to 3.
std::optional<float> FarDistanceFor(int32_t value);

class FarCam : public SettingToggle {
 public:
  FarCam();
  engine::Ref<engine::Button> FarBTN;
  engine::Ref<engine::Text> FarText;

  void ChangeGraphic() { Advance(); }

 protected:
  engine::Button* ToggleButton() const override { return FarBTN.get(); }
  engine::Text* ToggleLabel() const override { return FarText.get(); }
};

}  // namespace game
