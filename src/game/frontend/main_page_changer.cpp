/*
 * Runs the garage menu as a small state machine: button listeners store a page name, and OnFrame
 * applies it through ShowPages. Since the named page is applied again on every frame, a page
 * object switched elsewhere is set back while PageName names a page.
 */
#include "game/frontend/main_page_changer.h"

#include "engine/engine.h"
#include "game/save/save_keys.h"

namespace game {

void MainPageChanger::OnCreated() {
  engine().time().timeScale = 1;
  AD->SetTime(engine().prefs().GetFloat(keys::kMusicPosition));
  // Shown directly, as PageName is not set here.
  HOME_UI_();
  SettingBTN->AddListener([this] { PageName = "SETTING"; });
  TuningBTN->AddListener([this] { PageName = "TUNING"; });
  // OnFrame has no branch for this name, so from here on it stops switching pages.
  StartBTN->AddListener([this] { PageName = "RACE"; });
  CloseSetting->AddListener([this] { PageName = "HOME"; });
  TuningBackToHome->AddListener([this] { PageName = "HOME"; });
  ExitBTN->AddListener([this] { engine().app().Quit(); });
}

void MainPageChanger::OnFrame() {
  if (PageName == "SETTING") SETTING_UI_();
  else if (PageName == "TUNING") TUNING_UI_();
  else if (PageName == "HOME") HOME_UI_();
  else if (PageName == "ABOUT") ABOUT_UI_();
}

// Sets all four pages and both cameras together, so nothing from the previous page stays on.
void MainPageChanger::ShowPages(bool home, bool setting, bool tuning, bool mainCamera, bool tuningCamera,
                                bool about) {
  HOME_UI->SetActive(home);
  SETTING_UI->SetActive(setting);
  TUNING_UI->SetActive(tuning);
  MainCamera->SetActive(mainCamera);
  TuningCamera->SetActive(tuningCamera);
  ABOUT_UI->SetActive(about);
}

void MainPageChanger::HOME_UI_() { ShowPages(true, false, false, true, false, false); }
void MainPageChanger::SETTING_UI_() { ShowPages(false, true, false, true, false, false); }
void MainPageChanger::TUNING_UI_() { ShowPages(false, false, true, false, true, false); }
void MainPageChanger::ABOUT_UI_() { ShowPages(false, false, false, true, false, true); }

}  // namespace game
