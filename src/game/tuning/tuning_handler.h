#pragma once
// The tuning page's categories: nine buttons beside nine panels, one part shop on each.
// `PageName` is the open category; every frame its page operation shows that panel,
// hides the other eight and tints the open category's button green (the palette's teal), the others white.
// A category button sets the page and has the applier put the saved tuning back on the
// car.
//
// The page operations whose spelling starts with an underscore and a capital
// ("_BodyColor") carry a trailing underscore instead ("BodyColor_").
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "game/tuning/update_all_saves.h"

namespace game {

class TuningHandler : public engine::Component {
 public:
  // The open category's tint: the game's teal green (its palette's), not a pure green
  // that glares beside the rest of the page.
  static constexpr engine::Color kGreen{0x2B / 255.0f, 0xB3 / 255.0f, 0xA3 / 255.0f, 1};
  static constexpr engine::Color kWhite{1, 1, 1, 1};

  engine::Ref<game::UpdateAllSaves> UpdateAllSaves;  // on the car tagged "_PLAYER"
  engine::Ref<engine::Button> BodyColor, Wheels, WheelColor, Suspension, Spoiler, Roof, Hood, Egzoz, Skin;
  std::string PageName;
  engine::Ref<engine::GameObject> BodyColorEvent, WheelEvent, WheelColorEvent, SuspensionEvent, SpoilerEvent,
      RoofEvent, HoodEvent, EgzozEvent, SkinEvent;

  void NoSelected();
  void BodyColor_();
  void Wheels_();
  void Suspension_();
  void Spoiler_();
  void Roof_();
  void Hood_();
  void Logos_();
  void Glass_();
  void Lights_();
  void Egzoz_();
  void Pelak_();
  void WheelColor_();
  void Skin_();

  void ACTIVE(engine::GameObject* object);
  void DEACTIVE(engine::GameObject* object);

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  enum Category { kBodyColor, kWheels, kWheelColor, kSuspension, kSpoiler, kRoof, kHood, kEgzoz, kSkin, kCount };
  static constexpr int kNone = -1;
  void ShowCategory(int category);
  engine::Ref<engine::Button>& ButtonOf(int category);
  engine::Ref<engine::GameObject>& PanelOf(int category);
  void FindApplier();
  void UpdateCall();
};

}  // namespace game
