#pragma once
// The real platform: an SDL2 window with an OpenGL ES 3.0 context, its input devices
// (mouse, touch, keyboard, game controller, tilt sensor) and drawing. The picture is
// drawn at the settings' screen size and shown scaled to fill the window (or the full
// screen); the window's own size is left to the player.
//
// Input as the game sees it (pixels of the drawn picture, origin top-left, the space UiSystem
// lays out in):
//   mouse         one pointer: Input::SetMousePosition + SetMouseButton(0 left, 1 right, 2 middle);
//                 axes "Mouse X" / "Mouse Y" are this frame's motion in pixels (0 without motion),
//                 "Mouse ScrollWheel" the wheel's clicks this frame
//   touch         SDL_FINGER* -> Input::SetTouch (SDL's mouse events made from touches are ignored)
//   keyboard      keys by lower-case SDL key name: "a", "left", "space", "escape", "return",
//                 "left shift", ...; Android's back button also reads as "escape"
//   axes          "Horizontal": left/right arrows, A/D, d-pad, left stick X;
//                 "Vertical": up/down arrows, W/S, d-pad, left stick Y (up is +1)
//   controller    buttons as keys "joy_" + SDL's button name: "joy_a", "joy_b", "joy_x", "joy_y",
//                 "joy_start", "joy_back", "joy_leftshoulder", "joy_dpup", ...;
//                 triggers as axes "Trigger Left" / "Trigger Right" (0..1)
//   tilt          axis "Tilt" -1..1 from the accelerometer where there is one: the gravity along
//                 the screen's horizontal, in g; positive when the right side of the screen is down
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace engine {

struct SdlPlatformOptions {
  int width = 1280;
  int height = 720;
  bool offscreen = false;  // SDL's offscreen video driver (EGL, no display server), no vsync
  bool vsync = true;
  std::string title = "Kamion";
};

// Null, with the reason in `error`, when no video device or OpenGL ES 3 context can be had.
std::unique_ptr<Platform> CreateSdlPlatform(const SdlPlatformOptions& options, std::string* error);

// The last frame an SDL platform drew: RGBA8, rows top to bottom, at the drawn size.
// False for any other platform or before the first frame.
bool ReadLastFrame(Platform& platform, std::vector<uint8_t>* rgba, int* width, int* height);

}  // namespace engine
