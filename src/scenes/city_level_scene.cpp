#include "scenes/city_level_scene.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/require.h"
#include "game/frontend/back_key.h"
#include "game/frontend/coin_label.h"
#include "game/frontend/full_screen_key.h"
#include "game/frontend/level_loader.h"
#include "game/frontend/mode_banner.h"
#include "game/frontend/pause.h"
#include "game/frontend/radio.h"
#include "game/level/car_template.h"
#include "game/save/save_keys.h"
#include "game/save/scrambled_prefs.h"
#include "game/vehicle/game_car_controller.h"
#include "game/vehicle/game_drive_camera.h"
#include "kits/ai/ai_control.h"
#include "kits/ai/path_node.h"
#include "kits/vehicle/vehicle_input_manager.h"
#include "kits/vehicle/vehicle_scene_manager.h"
#include "scenes/city/city_atlas.h"
#include "scenes/city/city_stages.h"
#include "scenes/drivable_car.h"
#include "scenes/driving_hud.h"
#include "scenes/level_economy.h"
#include "scenes/hud_layout.h"
#include "scenes/level_parts.h"
#include "scenes/level_stages.h"
#include "scenes/content/music.h"
#include "scenes/level_sounds.h"
#include "scenes/content/tuning_items.h"
#include "scenes/content/vehicle_roster.h"
#include "scenes/scene_names.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

LevelBase BuildWorld(engine::Scene& scene) {
  LevelBase base;
  base.prefs = &scene.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
  vehicle::VehicleSceneManager::Instance(scene);
  return base;
}

// The town's cars in everyday colours, each made in the next one round the list: the
// saloons, hatches, vans, pickups and coupés on the roads, never twice alike in a row.
// Each city counts from the first colour, so the streets look the same on every visit.
class TrafficPaint {
 public:
  content::CarLook operator()(content::CarLook look) {
    static constexpr unsigned kColours[] = {0x2BB3A3, 0xF4F1E8, 0x8A929C, 0x1E4FA8, 0xC8402F, 0x15181C, 0xF2C12E, 0x3FA35B};
    look.bodyColor = engine::Color::Rgb(kColours[next_++ % std::size(kColours)]);
    return look;
  }

 private:
  std::size_t next_ = 0;
};

// Two computer-driven cars on each traffic road, half a loop apart.
void AddTraffic(engine::Scene& scene, const CityPlaces& city) {
  auto paint = std::make_shared<TrafficPaint>();  // held by the spawners, so it ends with the scene
  for (engine::GameObject* group : {&*city.road1, &*city.road2}) {
    std::vector<ai::PathNode*> nodes;
    group->GetComponentsInChildren(nodes, true);
    for (std::size_t start : {nodes.size() / 4, nodes.size() * 3 / 4}) {
      auto& spawner = scene.CreateObject("AIControl", group);
      auto& control = spawner.AddComponent<ai::AIControl>();
      for (const content::CarLook& look : content::TrafficLooks())
        control.cars.push_back(
            [look, paint](engine::Scene& s) -> engine::GameObject& { return BuildAICar(s, (*paint)(look)); });
      control.startPoint = &nodes[start]->gameObject();
      control.firstNode = nodes[start];  // the car stands on it; it heads for the next at once
    }
  }
}

// The traffic (started by the mode set-up) and the camera that follows the player's car;
// the car itself comes from the mode's spawn (level_parts).
LevelDriving BuildDriving(engine::Scene& scene, const CityPlaces& city) {
  AddTraffic(scene, city);

  auto& cameraObject = scene.CreateObject("LevelCamera");
  auto& view = cameraObject.AddComponent<engine::Camera>();
  view.background = engine::Color::Rgb(0xFF00FF);  // glaring, and seen only where the sky is missing
  view.farClip = 400;
  view.fieldOfView = 58;
  return {&cameraObject.AddComponent<game::GameDriveCamera>()};
}

// The driving screen; fails on a control that the level's parts drive and the driving
// controls lack.
engine::Made<LevelHud> BuildHud(engine::Scene& scene, const LevelBase& base, const LevelDriving& driving) {
  LevelHud made;
  game::ScrambledPrefs* prefs = base.prefs.get();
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
  auto cameraButton = engine::RequireComponent<engine::Button>(engine::RequireChild(controls, "CameraBTN"), "button");
  if (!cameraButton) return cameraButton.failure();
  driving.camera->changeCameraButton = *cameraButton;

  auto fuelIcon = engine::RequireChild(hud, "Dashboard/FuelIcon");
  auto horn = engine::RequireChild(controls, "HornBTN");
  if (!fuelIcon) return fuelIcon.failure();
  if (!horn) return horn.failure();
  made.fuelIcon = *fuelIcon;
  made.horn = *horn;
  for (auto [name, button] : {std::pair{"DriftBTN", &made.drift}, std::pair{"RecoverBTN", &made.recover},
                              std::pair{"EngineBTN", &made.engineStart}}) {
    auto found = engine::RequireComponent<engine::Button>(engine::RequireChild(controls, name), "button");
    if (!found) return found.failure();
    *button = *found;
  }
  made.canvas = &canvas;
  made.hud = &hud;
  made.loader = &loader;
  return made;
}

// The in-car radio (a compact button that opens and closes its controls) and the pause
// panel.
LevelPause BuildRadioAndPause(engine::Scene& scene, const LevelHud& made) {
  engine::GameObject& canvas = *made.canvas;
  engine::GameObject& hud = *made.hud;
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
  auto& resume = MakeButton(scene, pauseBox, "ResumeBTN", "RESUME", At(0.5f, 1, 0, -40, 300, 70), palette::kAccent);
  resume.AddListener([pauseRef] { pauseRef->Resume(); });
  pausePanel.SetActive(false);
  engine::GameObject* pauseObject = &pausePanel;
  auto& pauseButton = MakeButton(scene, hud, "PauseBTN", "II", hud::kPauseButton, palette::kButton, 24);
  pauseButton.AddListener([pauseObject] { pauseObject->SetActive(true); });

  // Desktop keys: Escape pauses (and resumes), F11 switches full screen.
  auto& keys = scene.CreateObject("DesktopKeys");
  keys.AddComponent<game::BackKey>().buttons = {&resume, &pauseButton};
  keys.AddComponent<game::FullScreenKey>();
  return {&pausePanel, &pauseBox, &resume};
}

}  // namespace

void DeclareCityLevel(engine::SceneRecipe& recipe) { DeclareCityLevel(recipe, city::CityCompanies()); }

void DeclareCityLevel(engine::SceneRecipe& recipe, const city::CompanyTable& companies) {
  // Each stage takes what the earlier ones made; one that misses an object fails the load.
  // The city's atlas is painted on the first load in two halves: one beside the level's
  // few base objects, the other in the city's atlas stage.
  auto base = recipe.Add([](engine::Scene& scene) -> engine::Made<LevelBase> {
    city::PaintCityAtlasPart(scene.engine(), 0);
    return BuildWorld(scene);
  });
  auto city = AddCityStages(recipe, companies);
  // The town's own traffic models (some 10 ms each), a stage each, so that no frame of
  // the drive or of the load makes them all; the roster's saloon and coupé come from the
  // garage's load.
  for (const content::CarLook& look : {content::HatchLook(), content::VanLook(), content::PickupLook()})
    recipe.AddStage([look](engine::Scene& scene) { content::PrepareCarModel(scene.engine(), look); });
  auto driving = recipe.Add([city](engine::Scene& scene) -> engine::Made<LevelDriving> {
    // The player's car's model, which the garage's load made already, unless the city is
    // the run's first scene: then here rather than in the scene's first frame, which
    // spawns the car.
    const auto& roster = content::VehicleRoster();
    const int selected = game::SpawnIndex(scene.engine().prefs().GetInt(game::keys::kSelectedCar), roster.size());
    content::PrepareCarModel(scene.engine(), roster[static_cast<std::size_t>(selected)].look);
    return BuildDriving(scene, *city);
  });
  auto hud = recipe.Add([base, driving](engine::Scene& scene) { return BuildHud(scene, *base, *driving); });
  // The radio's tracks are made two a stage (some 7 ms each), so that no frame of the
  // first load makes them all (the radio's stage then only takes them).
  for (int track = 0; track <= game::Zapt::kLastTrack; track += 2)
    recipe.AddStage([track](engine::Scene& scene) {
      for (int t = track; t <= std::min(track + 1, game::Zapt::kLastTrack); ++t) content::RadioTrack(scene.engine(), t);
    });
  auto pause = recipe.Add([hud](engine::Scene& scene) -> engine::Made<LevelPause> {
    return BuildRadioAndPause(scene, *hud);
  });
  recipe.AddStage(AddCityBed);
  recipe.AddStage([base, city, hud, pause](engine::Scene& scene) {
    // The cars wear what the shops sell: made once a run by the garage's load, unless
    // the city is the run's first scene; then here, not in the frame that spawns them.
    content::Tuning();
    BuildLevelParts(scene, *base, *city, *hud, *pause);
  });
  recipe.AddStage([base, city, driving, hud, pause](engine::Scene& scene) {
    BuildLevelEconomy(scene, {*base, *city, *driving, *hud, *pause});
  });
  recipe.AddStage(AddButtonClicks);
}

}  // namespace scenes
