#pragma once
// Where everything of the driving screen sits, in one place, on the 1280 x 720 canvas.
//
// The middle of the picture belongs to the road: in the chase view the road ahead and
// the car fill the box x 320..960, y 250..600, which only a dialog may cover;
// in the cabin view the steering wheel, the hands and a truck's gauges fill the bottom
// middle. So the screen keeps to its edges:
//   top left      GARAGE, the corner map, MAP, the job's destination under it
//   top middle    the mode's title, the speed panel, a trick's result
//   top right     coins and pause, then rows of compact buttons (camera, horn, drift;
//                 the advert offer and the radio; recover and engine start), then the score
//                 panel and the radio's controls when opened
//   bottom left   steering (buttons, wheel, joystick or the tilt's recentre), under
//                 the left thumb
//   bottom right  gas, brake and handbrake, under the right thumb
#include "engine/render/camera.h"
#include "scenes/ui_kit.h"

namespace scenes::hud {

inline constexpr float kEdge = 24;  // margin to the screen's edges
inline constexpr float kGap = 8;    // between compact buttons
inline constexpr float kCompactW = 92, kCompactH = 48;
inline constexpr float kCompactFont = 20;

// Top right: compact button `column` (0 = at the edge) of row `row` (0 = under coins).
inline Place CompactButton(int row, int column) {
  return At(1, 0, -kEdge - column * (kCompactW + kGap), 72 + row * (kCompactH + kGap), kCompactW, kCompactH);
}

// Top left.
inline const Place kGarageButton = At(0, 0, kEdge, 16, 132, kCompactH);
inline constexpr engine::Rect kCornerMap{kEdge, 72, 200, 210};
inline const Place kMapButton = At(0, 0, kEdge, 290, kCompactW, 44);
inline const Place kDestination = At(0, 0, kEdge, 342, 296, 56);

// The corner map's viewport (fractions of the window, origin bottom-left).
inline engine::ViewportRect CornerMapViewport() {
  return {kCornerMap.x / 1280, 1 - (kCornerMap.y + kCornerMap.height) / 720, kCornerMap.width / 1280,
          kCornerMap.height / 720};
}

// Top middle.
inline const Place kModeBanner = At(0.5f, 0, 0, 12, 300, 44);
inline const Place kSpeedPanel = At(0.5f, 0, 0, 64, 400, 84);
inline const Place kTrickResult = At(0.5f, 0, 0, 156, 360, 44);

// Top right.
inline const Place kPauseButton = At(1, 0, -kEdge, 16, 64, kCompactH);
inline const Place kCoinPanel = At(1, 0, -kEdge - 64 - kGap, 16, 220, kCompactH);
inline const Place kCameraButton = CompactButton(0, 0);
inline const Place kHornButton = CompactButton(0, 1);
inline const Place kDriftButton = CompactButton(0, 2);
inline const Place kAdvertButton = At(1, 0, -kEdge, 72 + kCompactH + kGap, 2 * kCompactW + kGap, kCompactH);
inline const Place kRadioButton = CompactButton(1, 2);
inline const Place kRecoverButton = CompactButton(2, 0);
inline const Place kEngineButton = CompactButton(2, 1);
inline const Place kScorePanel = At(1, 0, -kEdge, 240, 290, 84);
inline const Place kRadioPanel = At(1, 0, -kEdge, 332, 290, 104);

// Bottom corners.
inline const Place kLeftButton = At(0, 1, kEdge, -kEdge, 132, 150);
inline const Place kRightButton = At(0, 1, kEdge + 144, -kEdge, 132, 150);
inline const Place kSteeringWheel = At(0, 1, kEdge, -kEdge, 260, 260);
inline const Place kJoystick = At(0, 1, kEdge + 6, -kEdge - 6, 240, 240);
inline const Place kRecenterButton = At(0, 1, kEdge, -kEdge, 200, 72);
inline const Place kGasPedal = At(1, 1, -kEdge, -kEdge, 124, 200);
inline const Place kBrakePedal = At(1, 1, -kEdge - 136, -kEdge, 124, 150);
inline const Place kHandbrake = At(1, 1, -kEdge - 136, -kEdge - 162, 124, 84);

}  // namespace scenes::hud
