#include "scenes/city_level_scene.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "game/frontend/back_key.h"
#include "game/frontend/coin_label.h"
#include "game/frontend/full_screen_key.h"
#include "game/frontend/level_loader.h"
#include "game/frontend/mode_banner.h"
#include "game/frontend/pause.h"
#include "game/frontend/radio.h"
#include "game/save/save_keys.h"
#include "game/save/scrambled_prefs.h"
#include "game/vehicle/game_car_controller.h"
#include "game/vehicle/game_drive_camera.h"
#include "kits/ai/ai_control.h"
#include "kits/ai/path_node.h"
#include "kits/vehicle/vehicle_input_manager.h"
#include "kits/vehicle/vehicle_scene_manager.h"
#include "scenes/city/city_stages.h"
#include "scenes/drivable_car.h"
#include "scenes/driving_hud.h"
#include "scenes/level_economy.h"
#include "scenes/hud_layout.h"
#include "scenes/level_parts.h"
#include "scenes/content/music.h"
#include "scenes/level_sounds.h"
#include "scenes/content/vehicle_roster.h"
#include "scenes/scene_names.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

void BuildWorld(engine::Scene& scene) {
  scene.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
  vehicle::VehicleSceneManager::Instance(scene);
}

// The town's cars in everyday colours, each made in the next one round the list: the
// same saloons and coupés on the roads, never twice alike in a row.
template <class MakeLook>
content::CarLook InTrafficColour(MakeLook makeLook) {
  static const unsigned kColours[] = {0x2BB3A3, 0xF4F1E8, 0x8A929C, 0x1E4FA8, 0xC8402F, 0x15181C, 0xF2C12E, 0x3FA35B};
  static std::size_t next = 0;
  content::CarLook look = makeLook();
  look.bodyColor = engine::Color::Rgb(kColours[next++ % std::size(kColours)]);
  return look;
}

// Two computer-driven cars on each traffic road, half a loop apart.
void AddTraffic(engine::Scene& scene) {
  for (const char* road : {"Traffics/Road1", "Traffics/Road2"}) {
    engine::GameObject* group = scene.Find(road);
    std::vector<ai::PathNode*> nodes;
    group->GetComponentsInChildren(nodes, true);
    for (std::size_t start : {nodes.size() / 4, nodes.size() * 3 / 4}) {
      auto& spawner = scene.CreateObject("AIControl", group);
      auto& control = spawner.AddComponent<ai::AIControl>();
      control.cars = {
          [](engine::Scene& s) -> engine::GameObject& { return BuildAICar(s, InTrafficColour(content::SedanLook)); },
          [](engine::Scene& s) -> engine::GameObject& { return BuildAICar(s, InTrafficColour(content::SportsCarLook)); }};
      control.startPoint = &nodes[start]->gameObject();
      control.firstNode = nodes[start];  // the car stands on it; it heads for the next at once
    }
  }
}

// The traffic (started by the mode set-up) and the camera that follows the player's car;
// the car itself comes from the mode's spawn (level_parts).
void BuildDriving(engine::Scene& scene) {
  AddTraffic(scene);

  auto& cameraObject = scene.CreateObject("LevelCamera");
  auto& view = cameraObject.AddComponent<engine::Camera>();
  view.background = engine::Color::Rgb(0xFF00FF);  // glaring, and seen only where the sky is missing
  view.farClip = 400;
  view.fieldOfView = 58;
  cameraObject.AddComponent<game::GameDriveCamera>();
}

void BuildHud(engine::Scene& scene) {
  auto* prefs = scene.Find("SaveStore")->GetComponent<game::ScrambledPrefs>();
  auto& canvas = MakeCanvas(scene, "LevelCanvas");
  auto& hud = MakePage(scene, canvas, "HUD");
  auto& banner = MakePanel(scene, hud, "Banner", hud::kModeBanner, palette::kPanelDark);
  auto& title = MakeLabel(scene, banner, "ModeTitle", "", At(0.5f, 0.5f, 0, 0, 284, 40), 28, palette::kText);
  title.bold = true;
  scene.CreateObject("ModeBanner").AddComponent<game::ModeBanner>().ModeTitle = &title;

  auto& coins = MakePanel(scene, hud, "CoinPanel", hud::kCoinPanel, palette::kPanelDark);
  auto& coinText = MakeLabel(scene, coins, "TXT", "", At(1, 0.5f, -10, 0, 204, 40), 26, palette::kText,
                             engine::TextAlign::Right);
  coinText.minFontSize = 14;  // a balance of ten digits
  auto& coinLabel = scene.CreateObject("CoinCounter").AddComponent<game::REKT_>();
  coinLabel.prefs = prefs;
  coinLabel.TXT = &coinText;

  auto& loader = scene.CreateObject("Loader").AddComponent<game::LevelLoader>();
  engine::Ref<game::LevelLoader> loaderRef = &loader;
  MakeButton(scene, hud, "GarageBTN", "GARAGE", hud::kGarageButton, palette::kButton, hud::kCompactFont)
      .AddListener([loaderRef] { loaderRef->LoadLevel(kGarage); });

  BuildDashboard(scene, hud);
  auto& controls = BuildDrivingControls(scene, hud);
  scene.Find("LevelCamera")->GetComponent<game::GameDriveCamera>()->changeCameraButton =
      controls.FindChild("CameraBTN")->GetComponent<engine::Button>();
}

// The in-car radio (a compact button that opens and closes its controls) and the pause
// panel.
void BuildRadioAndPause(engine::Scene& scene) {
  auto& canvas = *scene.Find("LevelCanvas");
  auto& hud = *scene.Find("LevelCanvas/HUD");
  auto& radioPanel = MakePanel(scene, hud, "RadioPanel", hud::kRadioPanel, palette::kPanelDark);
  auto& trackName = MakeLabel(scene, radioPanel, "MusicName", "RADIO", At(0.5f, 0, 0, 8, 274, 36), 20);
  auto& radio = scene.CreateObject("RadioPlayer").AddComponent<game::Zapt>();
  radio.Radio = &scene.CreateObject("Radio").AddComponent<engine::AudioSource>();
  radio.Radio->volume = 0.7f;  // under the engine at full throttle, over it at a cruise
  for (int i = 0; i <= game::Zapt::kLastTrack; ++i) radio.Musics.push_back(content::RadioTrack(scene.engine(), i));
  radio.MusicName = &trackName;
  radio.Prev = &MakeButton(scene, radioPanel, "Prev", "<<", At(0.5f, 1, -110, -10, 52, 48), palette::kButton, 22);
  radio.Play = &MakeButton(scene, radioPanel, "Play", "PLAY", At(0.5f, 1, -40, -10, 72, 48), palette::kTeal, 18);
  radio.Stop = &MakeButton(scene, radioPanel, "Stop", "STOP", At(0.5f, 1, 40, -10, 72, 48), palette::kButton, 18);
  radio.Next = &MakeButton(scene, radioPanel, "Next", ">>", At(0.5f, 1, 110, -10, 52, 48), palette::kButton, 22);
  radioPanel.SetActive(false);
  engine::GameObject* radioObject = &radioPanel;
  MakeButton(scene, hud, "RadioBTN", "RADIO", hud::kRadioButton, palette::kButton, hud::kCompactFont)
      .AddListener([radioObject] { radioObject->SetActive(!radioObject->activeSelf()); });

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
  auto& pauseButton = MakeButton(scene, hud, "PauseBTN", "II", hud::kPauseButton, palette::kButton, 24);
  pauseButton.AddListener([pauseObject] { pauseObject->SetActive(true); });

  // Desktop keys: Escape pauses (and resumes), F11 switches full screen.
  auto& keys = scene.CreateObject("DesktopKeys");
  keys.AddComponent<game::BackKey>().buttons = {scene.Find("ResumeBTN")->GetComponent<engine::Button>(), &pauseButton};
  keys.AddComponent<game::FullScreenKey>();
}

}  // namespace

void DeclareCityLevel(engine::SceneRecipe& recipe) { DeclareCityLevel(recipe, city::CityCompanies()); }

void DeclareCityLevel(engine::SceneRecipe& recipe, const city::CompanyTable& companies) {
  recipe.AddStage(BuildWorld);
  AddCityStages(recipe, companies);
  recipe.AddStage(BuildDriving);
  recipe.AddStage(BuildHud);
  recipe.AddStage(BuildRadioAndPause);
  recipe.AddStage(AddCityBed);
  recipe.AddStage(BuildLevelParts);
  recipe.AddStage([companies](engine::Scene& scene) { BuildLevelEconomy(scene, companies); });
  recipe.AddStage(AddButtonClicks);
}

}  // namespace scenes
