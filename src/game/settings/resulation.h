#pragma once
// The resolution toggle: "Resulation" 1, 2 or 3 draws the picture at 1280 x 720,
// 900 x 506 or 770 x 433, scaled to fill the screen (on the desktop, the window as it
// is: the game does not force the desktop into full screen). Applied every frame while
// the settings page is shown, and by the driving camera when a level starts.
#include <optional>

#include "engine/math.h"
#include "engine/ref.h"
#include "game/settings/setting_toggle.h"

namespace engine {
struct RenderSettings;
}

namespace game {

struct DrawSize {
  int width, height;
};
// The size a "Resulation" value stands for; null outside 1 to 3.
std::optional<DrawSize> ResolutionFor(int32_t value);
// Sets the drawn size that the value names; any other value changes nothing.
void ApplyResolution(engine::RenderSettings& settings, int32_t value);

class Resulation : public SettingToggle {
 public:
  Resulation();
  engine::Ref<engine::Button> ResulationBTN;
  engine::Ref<engine::Text> ResulationText;

  void ChangeGraphic() { Advance(); }

 protected:
  engine::Button* ToggleButton() const override { return ResulationBTN.get(); }
  engine::Text* ToggleLabel() const override { return ResulationText.get(); }
  void Apply(const ToggleStep& step) override;
};

}  // namespace game
