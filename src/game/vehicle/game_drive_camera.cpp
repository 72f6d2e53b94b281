/*
 * Applies the stored display choices once, when the camera is created, then before each camera
 * mode step records the view and sets the follow distance and height from the cargo flag.
 */
#include "game/vehicle/game_drive_camera.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/save/save_keys.h"

namespace game {

void GameDriveCamera::OnCameraCreated() {
  engine::PrefStore& prefs = engine().prefs();
  struct Resolution {
    int width, height;
  };
  static constexpr Resolution kResolutions[] = {{1280, 720}, {900, 506}, {770, 433}};
  const int resolution = prefs.GetInt(keys::kResolution);
  // Stored choices count from 1 and the table from 0, so 2 picks entry 1, 900x506. The range test
  // also keeps the index inside the table.
  if (resolution >= 1 && resolution <= 3) {
    engine::RenderSettings& settings = engine().renderSettings();
    settings.screenWidth = kResolutions[resolution - 1].width;
    settings.screenHeight = kResolutions[resolution - 1].height;
    settings.fullScreen = true;
  }
  static constexpr float kFarDistances[] = {200, 300, 400};
  const int far = prefs.GetInt(keys::kViewDistance);
  // The far distance needs a camera, while the resolution above is set without one.
  if (far >= 1 && far <= 3 && camera) camera->farClip = kFarDistances[far - 1];
}

void GameDriveCamera::BeforeCameraMode() {
  engine::PrefStore& prefs = engine().prefs();
  prefs.SetInt(keys::kInCarView, mode == vehicle::CameraMode::FirstPerson ? 1 : 0);
  const bool carrying = prefs.GetInt(keys::kCarryingCargo) != 0;
  // Set anew on each call, so a change of the cargo flag shows at the next step.
  followDistance = carrying ? 22.81f : 9.52f;
  followHeight = carrying ? 5.0f : 2.6f;
}

}  // namespace game
