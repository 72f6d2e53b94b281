#include "scenes/city_level_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "game/frontend/coin_label.h"
#include "game/frontend/level_loader.h"
#include "game/frontend/mode_banner.h"
#include "game/frontend/pause.h"
#include "game/frontend/radio.h"
#include "game/save/save_keys.h"
#include "game/save/scrambled_prefs.h"
#include "scenes/city/city_stages.h"
#include "scenes/content/music.h"
#include "scenes/scene_names.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

void BuildWorld(engine::Scene& scene) {
  scene.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
}

void BuildHud(engine::Scene& scene) {
  auto* prefs = scene.Find("SaveStore")->GetComponent<game::ScrambledPrefs>();
  auto& canvas = MakeCanvas(scene, "LevelCanvas");
  auto& hud = MakePage(scene, canvas, "HUD");
  auto& banner = MakePanel(scene, hud, "Banner", At(0.5f, 0, 0, 24, 720, 120), palette::kPanelDark);
  auto& title = MakeLabel(scene, banner, "ModeTitle", "", At(0.5f, 0, 0, 8, 700, 64), 46, palette::kText);
  title.bold = true;
  scene.CreateObject("ModeBanner").AddComponent<game::ModeBanner>().ModeTitle = &title;
  MakeLabel(scene, banner, "LevelNote", "The streets are open; the jobs come next.",
            At(0.5f, 0, 0, 72, 700, 36), 22, palette::kMuted);

  auto& coins = MakePanel(scene, hud, "CoinPanel", At(1, 0, -30, 28, 260, 56), palette::kPanelDark);
  auto& coinText = MakeLabel(scene, coins, "TXT", "", At(1, 0.5f, -18, 0, 220, 44), 30, palette::kText,
                             engine::TextAlign::Right);
  auto& coinLabel = scene.CreateObject("CoinCounter").AddComponent<game::_REKT_>();
  coinLabel.prefs = prefs;
  coinLabel.TXT = &coinText;

  auto& loader = scene.CreateObject("Loader").AddComponent<game::LevelLoader>();
  engine::Ref<game::LevelLoader> loaderRef = &loader;
  MakeButton(scene, hud, "GarageBTN", "GARAGE", At(0, 0, 30, 28, 220, 60))
      .AddListener([loaderRef] { loaderRef->LoadLevel(kGarage); });
}

// The in-car radio and the pause panel.
void BuildRadioAndPause(engine::Scene& scene) {
  auto& canvas = *scene.Find("LevelCanvas");
  auto& hud = *scene.Find("LevelCanvas/HUD");
  auto& radioPanel = MakePanel(scene, hud, "RadioPanel", At(0.5f, 1, 0, -30, 640, 120), palette::kPanelDark);
  auto& trackName = MakeLabel(scene, radioPanel, "MusicName", "RADIO", At(0.5f, 0, 0, 10, 600, 40), 26);
  auto& radio = scene.CreateObject("RadioPlayer").AddComponent<game::Zapt>();
  radio.Radio = &scene.CreateObject("Radio").AddComponent<engine::AudioSource>();
  for (int i = 0; i <= game::Zapt::kLastTrack; ++i) radio.Musics.push_back(content::RadioTrack(i));
  radio.MusicName = &trackName;
  radio.Prev = &MakeButton(scene, radioPanel, "Prev", "<<", At(0.5f, 1, -225, -12, 130, 52));
  radio.Play = &MakeButton(scene, radioPanel, "Play", "PLAY", At(0.5f, 1, -75, -12, 130, 52), palette::kTeal);
  radio.Stop = &MakeButton(scene, radioPanel, "Stop", "STOP", At(0.5f, 1, 75, -12, 130, 52));
  radio.Next = &MakeButton(scene, radioPanel, "Next", ">>", At(0.5f, 1, 225, -12, 130, 52));


  // Pause: the button shows the panel, which holds the game still until RESUME.
  auto& pausePanel = MakePage(scene, canvas, "PausePanel", {0, 0, 0, 0.65f});
  auto& pauseBox = MakePanel(scene, pausePanel, "PauseBox", At(0.5f, 0.5f, 0, 0, 480, 300));
  MakeLabel(scene, pauseBox, "PauseTitle", "PAUSED", At(0.5f, 0, 0, 30, 400, 60), 44).bold = true;
  auto& pause = pausePanel.AddComponent<game::Pause>();
  engine::Ref<game::Pause> pauseRef = &pause;
  MakeButton(scene, pauseBox, "ResumeBTN", "RESUME", At(0.5f, 1, 0, -40, 300, 70), palette::kAccent)
      .AddListener([pauseRef] { pauseRef->Resume(); });
  pausePanel.SetActive(false);
  engine::GameObject* pauseObject = &pausePanel;
  MakeButton(scene, hud, "PauseBTN", "II", At(1, 0, -30, 100, 80, 60)).AddListener([pauseObject] {
    pauseObject->SetActive(true);
  });
}

}  // namespace

void DeclareCityLevel(engine::SceneRecipe& recipe) {
  recipe.AddStage(BuildWorld);
  AddCityStages(recipe);
  recipe.AddStage(BuildHud);
  recipe.AddStage(BuildRadioAndPause);
  recipe.AddStage(AddButtonClicks);
}

}  // namespace scenes
