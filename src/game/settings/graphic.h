#pragma once
// The graphics toggle: "GRAPHIC" 1, 2 or 3 picks the renderer's quality preset 5, 2 or
// 0, applied every frame while the settings page is shown (and at the game's start, see
// StartupGraphic). Its first creation also applies preset 5.
#include <optional>

#include "engine/ref.h"
#include "game/settings/setting_toggle.h"

namespace game {

// The quality level a "GRAPHIC" value stands for; null outside 1 to 3.
std::optional<int> QualityLevelFor(int32_t graphicValue);

class Graphic : public SettingToggle {
 public:
  Graphic();
  engine::Ref<engine::Button> GraphicBTN;
  engine::Ref<engine::Text> GraphicText;

  void ChangeGraphic() { Advance(); }

 protected:
  engine::Button* ToggleButton() const override { return GraphicBTN.get(); }
  engine::Text* ToggleLabel() const override { return GraphicText.get(); }
  void OnFirstCreation() override;
  void Apply(const ToggleStep& step) override;
};

}  // namespace game
