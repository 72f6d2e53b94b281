// Garage pages as a player meets them in the real game: the settings (the preset chosen
// before holds from the start, the first opening of the page applies the best one, the
// steering choice reaches the vehicle kit) and the tuning page's orbit camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "kits/vehicle/vehicle_settings.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"
#include "scenes/tap.h"

namespace {

// Starts a whole headless game at its splash scene, runs it on in 1/60 s frames and taps the
// garage's buttons by name, then reads the outcome from the engine's own state: render quality,
// stored preferences, window size, the vehicle settings and the tuning camera's position.
// Preferences are written before the splash loads. About 200 frames must pass before the garage is
// up, so the tests assert the scene's name before they touch a page.
struct Game {
  engine::Engine engine{std::make_unique<engine::HeadlessPlatform>(), nullptr, 5};
  explicit Game(int storedGraphic) {
    engine.app().SetLauncher([](const std::vector<std::string>&) { return true; });
    engine.prefs().SetInt("Help", 1);
    // Zero leaves the key unwritten, which is how a test asks for a player who has never chosen a
    // preset.
    if (storedGraphic) engine.prefs().SetInt("GRAPHIC", storedGraphic);
    scenes::RegisterAll(engine.scenes());
    engine.scenes().LoadNow(scenes::kSplash);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  void Tap(const char* name) { testing_support::TapButton(engine, name); }
  int quality() { return engine.renderSettings().qualityLevel; }
};

TEST(GarageSettings, TheStoredPresetHoldsFromTheSplashOn) {
  // The stored number is not the quality level: 1 stands for level 5, the best, and 3 for level 0.
  // The 9 lies outside the three presets and must give level 3.
  struct Case {
    int stored, quality;
  } cases[] = {{3, 0}, {2, 2}, {1, 5}, {9, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // A new game for each case, so no preference or quality level carries over from the one
    // before.
    Game game(c.stored);
    game.Frames(1);
    EXPECT_EQ(game.quality(), c.quality) << "on the splash";
    // 200 frames are 3.3 s, enough for the splash to hand over to the garage.
    game.Frames(200);
    ASSERT_EQ(game.engine.scene()->name(), scenes::kGarage);
    EXPECT_EQ(game.quality(), c.quality) << "in the garage, settings never opened";
  }
}

TEST(GarageSettings, TheFirstOpeningAppliesTheBestPresetAndTheButtonsLighterOnes) {
  Game game(0);
  game.Frames(200);
  ASSERT_EQ(game.engine.scene()->name(), scenes::kGarage);
  const int engineDefault = game.quality();
  // If the engine already started at level 5, the check after the tap would pass without the page
  // having applied anything.
  EXPECT_NE(engineDefault, 5);
  game.Tap("SettingBTN");
  EXPECT_EQ(game.quality(), 5);
  EXPECT_EQ(game.engine.prefs().GetInt("GRAPHIC"), 1);
  // From level 5 the taps go to 0, then 2, then back to 5, so the third one proves that the cycle
  // wraps.
  for (int want : {0, 2, 5}) {
    game.Tap("GraphicBTN");
    game.Frames(1);
    EXPECT_EQ(game.quality(), want);
  }
  game.Tap("ResulationBTN");
  game.Frames(1);
  EXPECT_EQ(game.engine.platform().windowWidth(), 900);
  EXPECT_EQ(game.engine.platform().windowHeight(), 506);
  game.Tap("ResulationBTN");  // the buttons are found at the new size
  game.Frames(1);
  EXPECT_EQ(game.engine.platform().windowWidth(), 770);
}

TEST(GarageSettings, TheSteeringChoiceReachesTheVehicleKitAndHoldsInTheLevel) {
  Game game(0);
  auto& settings = vehicle::VehicleSettings::Of(game.engine);
  // Joystick is a value that neither opening the page nor the two taps below produce, so any early
  // write to the setting shows up.
  settings.mobileController = vehicle::MobileController::Joystick;
  game.Frames(200);
  ASSERT_EQ(game.engine.scene()->name(), scenes::kGarage);
  EXPECT_EQ(settings.mobileController, vehicle::MobileController::Joystick)
      << "the page was never opened";
  game.Tap("SettingBTN");
  game.Frames(1);
  EXPECT_EQ(settings.mobileController, vehicle::MobileController::TouchScreen);
  // The cycle stops at Gyro, which differs from the TouchScreen that opening the page applies; a
  // level that fell back to that choice would fail the last check.
  const vehicle::MobileController cycle[] = {vehicle::MobileController::SteeringWheel,
                                             vehicle::MobileController::Gyro};
  for (auto want : cycle) {
    game.Tap("ControlType");
    game.Frames(1);
    EXPECT_EQ(settings.mobileController, want);
  }
  game.Tap("CloseSetting");
  game.Tap("StartBTN");
  game.Tap("FreeDriveBTN");
  game.Frames(300);
  ASSERT_EQ(game.engine.scene()->name(), scenes::kCityLevel);
  EXPECT_EQ(settings.mobileController, vehicle::MobileController::Gyro);
}

TEST(GarageTuningView, DraggingOnThePageOrbitsTheCar) {
  Game game(0);
  game.Frames(200);
  ASSERT_EQ(game.engine.scene()->name(), scenes::kGarage);
  game.Tap("TuningBTN");
  game.Frames(1);
  engine::GameObject* camera = game.engine.scene()->Find("TuningCamera");
  ASSERT_TRUE(camera->activeInHierarchy());
  engine::GameObject* target = game.engine.scene()->Find("Cam Target");
  ASSERT_NE(target, nullptr);
  // Measured on the ground plane from the world's origin, leaving height out.
  EXPECT_LT(std::hypot(target->position().x, target->position().z), 1.5f) << "near the car";
  const engine::Vec3 before = camera->position();
  const float distance = (before - target->position()).Length();

  auto& input = game.engine.input();
  input.SetMousePosition({1000, 300});
  // Pressed and held for one frame before the pointer moves, so the drag has a starting point.
  input.SetMouseButton(0, true);
  game.Frames(1);
  for (int i = 0; i < 30; ++i) {
    // Eight pixels left per frame: after 30 frames the pointer has gone from x 1000 to 760.
    input.SetMousePosition({1000.0f - 8 * static_cast<float>(i + 1), 300});
    game.Frames(1);
  }
  game.Frames(120);  // held still: the turn eases to where the drag asked
  input.SetMouseButton(0, false);
  game.Frames(1);
  const engine::Vec3 after = camera->position();
  EXPECT_GT((after - before).Length(), 1.0f) << "the camera went round";
  EXPECT_NEAR((after - target->position()).Length(), distance, 0.05f) << "at the same distance";

  // Back home and in again: it starts from where it stands, about the same orbit point.
  game.Tap("TuningBackToHome");
  game.Tap("TuningBTN");
  game.Frames(2);
  EXPECT_NEAR((camera->position() - after).Length(), 0, 1e-3);
}

}  // namespace
