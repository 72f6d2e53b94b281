#pragma once
// The garage menu's pages. `PageName` is the menu's state: buttons only change it and
// every frame the page it names is shown again; a name of no page leaves the pages as
// they are, so other panels (the start page) can show.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ref.h"
#include "engine/ui/button.h"

namespace game {

class MainPageChanger : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> AD;
  engine::Ref<engine::GameObject> HOME_UI;
  engine::Ref<engine::GameObject> SETTING_UI;
  engine::Ref<engine::GameObject> TUNING_UI;
  engine::Ref<engine::GameObject> ABOUT_UI;
  engine::Ref<engine::Button> SettingBTN;
  engine::Ref<engine::Button> CloseSetting;
  engine::Ref<engine::Button> TuningBTN;
  engine::Ref<engine::Button> TuningBackToHome;
  engine::Ref<engine::GameObject> MainCamera;
  engine::Ref<engine::GameObject> TuningCamera;
  engine::Ref<engine::Button> ExitBTN;
  engine::Ref<engine::Button> StartBTN;
  std::string PageName;

  // The page operations "HOME__UI" and the like: C++ keeps double underscores for
  // itself, so they are spelt with one, and a trailing one apart from the page fields.
  void HOME_UI_();
  void SETTING_UI_();
  void TUNING_UI_();
  void ABOUT_UI_();

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  void ShowPages(bool home, bool setting, bool tuning, bool mainCamera, bool tuningCamera, bool about);
};

}  // namespace game
