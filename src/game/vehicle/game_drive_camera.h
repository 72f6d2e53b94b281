#pragma once
// The game's drive camera: the kit's camera with the game's own steps.
//   When created: the screen resolution of "Resulation" (1 1280x720, 2 900x506,
//   3 770x433, full screen) and the far distance of "FAR" (1 200, 2 300, 3 400); other
//   values leave them as they are.
//   Each frame it follows the player's car: "InCar" = 1 in first-person, else 0; the
//   chase distance and height 22.81 / 5.0 while "Hamel" (carrying cargo) is set, else
//   9.52 / 2.6.
#include "kits/vehicle/drive_camera.h"

namespace game {

class GameDriveCamera : public vehicle::DriveCamera {
 protected:
  void OnCameraCreated() override;
  void BeforeCameraMode() override;
};

}  // namespace game
