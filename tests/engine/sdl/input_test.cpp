// Devices through the SDL platform into engine::Input: keys, axes, mouse deltas, the
// window's close button, a game controller (SDL's virtual joystick stands in for one).
#include <gtest/gtest.h>

#include <SDL.h>

#include "sdl_test_util.h"

namespace {

// The event is only queued: Input sees it when the next frame runs. Several calls before one frame
// therefore arrive together.
void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  // The scancode is looked up from the key code, so both fields name the same key under the
  // current layout.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&e);
}

void Empty(engine::Scene&) {}

TEST(SdlInput, KeysByLowerCaseNameAndArrowAxes) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "keys", Empty);
  PushKey(SDLK_a, true);
  PushKey(SDLK_UP, true);
  PushKey(SDLK_SPACE, true);
  sdltest::Frames(*engine, 1);
  auto& in = engine->input();
  // Input's frame has ended after Frame(); held keys stay held.
  EXPECT_TRUE(in.GetKey("a"));
  EXPECT_TRUE(in.GetKey("up"));
  EXPECT_TRUE(in.GetKey("space"));
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -1);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 1);
  // Up is not released here, so it stays held through this frame, while Horizontal swings from -1
  // to 1 as right takes over from a.
  PushKey(SDLK_a, false);
  PushKey(SDLK_RIGHT, true);
  PushKey(SDLK_ESCAPE, true);
  sdltest::Frames(*engine, 1);
  EXPECT_FALSE(in.GetKey("a"));
  EXPECT_TRUE(in.GetKey("escape"));
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1);
  PushKey(SDLK_RIGHT, false);
  PushKey(SDLK_UP, false);
  sdltest::Frames(*engine, 1);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 0);
}

TEST(SdlInput, MouseAxesAreThisFramesMotion) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "mouse", Empty);
  // Two motions land in one frame: the deltas add up to 20 and -8, while the position is that of
  // the last event, x = 110. The y delta keeps SDL's sign, positive downwards.
  for (int i = 0; i < 2; ++i) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100 + 10 * i;
    e.motion.y = 100;
    e.motion.xrel = 10;
    e.motion.yrel = -4;
    SDL_PushEvent(&e);
  }
  sdltest::Frames(*engine, 1);
  EXPECT_FLOAT_EQ(engine->input().GetAxis("Mouse X"), 20);
  EXPECT_FLOAT_EQ(engine->input().GetAxis("Mouse Y"), -8);
  EXPECT_FLOAT_EQ(engine->input().mousePosition().x, 110);
  // No motion was queued for this frame, so the axes must fall back to zero instead of keeping the
  // last delta.
  sdltest::Frames(*engine, 1);
  EXPECT_FLOAT_EQ(engine->input().GetAxis("Mouse X"), 0);
  EXPECT_FLOAT_EQ(engine->input().GetAxis("Mouse Y"), 0);
}

TEST(SdlInput, ClosingTheWindowEndsTheGame) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "close", Empty);
  EXPECT_TRUE(engine->running());
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  sdltest::Frames(*engine, 1);
  EXPECT_FALSE(engine->running());
}

TEST(SdlInput, GameControllerButtonsAndStick) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "pad", Empty);
  // This returns a device index, or a negative number where SDL cannot make virtual joysticks.
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  if (device < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  if (!SDL_IsGameController(device)) {
    // Detached before skipping, or the device would stay attached for the tests that follow in
    // this process.
    SDL_JoystickDetachVirtual(device);
    GTEST_SKIP() << "the virtual joystick is no game controller here";
  }
  sdltest::Frames(*engine, 2);  // the platform opens it on SDL_CONTROLLERDEVICEADDED
  // SDL finds a joystick by instance id only once it has been opened, so null means the platform
  // did not open it. The device index must first be turned into that id.
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joystick, nullptr) << "the platform did not open the controller";
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  // Setting the virtual state sends no event by itself: SDL reports it at its next joystick
  // update, so frames must run before the checks.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // SDL's stick axis is negative upwards, so -32768 has to come out as +1. The two ends of the
  // range differ by one in size, which the tolerance of 0.01 covers.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  sdltest::Frames(*engine, 2);
  EXPECT_TRUE(engine->input().GetKey("joy_a"));
  EXPECT_NEAR(engine->input().GetAxis("Horizontal"), 1, 0.01);
  EXPECT_NEAR(engine->input().GetAxis("Vertical"), 1, 0.01);  // stick pushed up
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
  sdltest::Frames(*engine, 2);
  EXPECT_FALSE(engine->input().GetKey("joy_a"));
  // A centred stick must give zero itself, not a small remainder, so no tolerance is given as for
  // the full deflection.
  EXPECT_FLOAT_EQ(engine->input().GetAxis("Horizontal"), 0);
  SDL_JoystickDetachVirtual(device);
  // One more frame lets the platform take in the removal while the engine still exists.
  sdltest::Frames(*engine, 1);
}

}  // namespace
