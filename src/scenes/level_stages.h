#pragma once
// What the city level's stages make and hand on to the ones after them, in the recipe's
// order (city_level_scene): the save store, then the city (CityPlaces), the driving
// camera, the HUD, the pause panel. The level's parts and its economy take them as
// arguments rather than finding the objects again by name.
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/button.h"

namespace game {
class GameDriveCamera;
class LevelLoader;
class ScrambledPrefs;
}  // namespace game

namespace scenes {

struct LevelBase {
  engine::Ref<game::ScrambledPrefs> prefs;  // on "SaveStore"
};

struct LevelDriving {
  engine::Ref<game::GameDriveCamera> camera;  // on "LevelCamera"
};

struct LevelHud {
  engine::Ref<engine::GameObject> canvas, hud;  // LevelCanvas, LevelCanvas/HUD
  engine::Ref<game::LevelLoader> loader;        // on "Loader"
  engine::Ref<engine::GameObject> fuelIcon;     // on the dashboard
  // The driving controls' buttons that the level's parts drive.
  engine::Ref<engine::GameObject> horn;
  engine::Ref<engine::Button> drift, recover, engineStart;
};

struct LevelPause {
  engine::Ref<engine::GameObject> panel, box;  // PausePanel and the box on it
  engine::Ref<engine::Button> resume;
};

}  // namespace scenes
