// The game's own steps in the kit's camera, dashboard and car controller: the view
// settings applied when the camera is made, "InCar" and the chase distances each frame,
// "Hamel" cleared by the dashboard, and the fuel level loaded and stored through the
// scrambled store.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "game/save/save_keys.h"
#include "game/save/scrambled_prefs.h"
#include "game/vehicle/game_car_controller.h"
#include "game/vehicle/game_dashboard.h"
#include "game/vehicle/game_drive_camera.h"
#include "../../kits/vehicle/vehicle_fixture.h"

namespace {

using namespace testing_support;
namespace keys = game::keys;

// A flat ground with the game's car, camera and dashboard.
struct VehicleRun {
  void Start() {
    f.Start([this](engine::Scene& scene) {
      prefs = &scene.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
      MakeFlatGround(scene, 400);
      auto& root = scene.CreateObject("Car");
      root.SetTag("_PLAYER");
      std::vector<vehicle::WheelMount> mounts;
      for (auto [name, x, z] : {std::tuple{"Wheel_FL", -0.8f, 1.3f}, {"Wheel_FR", 0.8f, 1.3f},
                                {"Wheel_RL", -0.8f, -1.3f}, {"Wheel_RR", 0.8f, -1.3f}}) {
        auto& w = scene.CreateObject(name, &root);
        w.SetLocalPosition({x, 0.34f, z});
        mounts.push_back({&w, z > 0, 0.34f});
      }
      car = &vehicle::MakeDrivable<game::GameCarController>(scene, root, vehicle::HandlingByName("Hatch"),
                                                            {1.8f, 1.4f, 4.2f}, mounts);
      car->prefs = prefs;
      car->useFuelConsumption = true;
      auto& cam = scene.CreateObject("Camera");
      view = &cam.AddComponent<engine::Camera>();
      view->farClip = 123;
      camera = &cam.AddComponent<game::GameDriveCamera>();
      auto& dash = scene.CreateObject("Dashboard");
      dash.AddComponent<game::GameDashboard>();
    });
  }
  GameFixture f;
  game::ScrambledPrefs* prefs = nullptr;
  game::GameCarController* car = nullptr;
  engine::Camera* view = nullptr;
  game::GameDriveCamera* camera = nullptr;
};

class VehicleAdditions : public ::testing::Test, public VehicleRun {};

TEST_F(VehicleAdditions, CameraAppliesResolutionAndViewDistanceWhenMadeOnlyForKnownValues) {
  struct Case {
    int resolution, far;
    int width, height;
    bool fullScreen;
    float farClip;
  } cases[] = {
      {1, 1, 1280, 720, true, 200}, {2, 2, 900, 506, true, 300}, {3, 3, 770, 433, true, 400},
      {0, 0, 640, 360, false, 123}, {7, 9, 640, 360, false, 123}, {-1, 4, 640, 360, false, 123},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resolution);
    VehicleRun run;
    auto& settings = run.f.engine.renderSettings();
    settings.screenWidth = 640;
    settings.screenHeight = 360;
    settings.fullScreen = false;
    run.f.prefs().SetInt(keys::kResolution, c.resolution);
    run.f.prefs().SetInt(keys::kViewDistance, c.far);
    run.Start();
    EXPECT_EQ(settings.screenWidth, c.width);
    EXPECT_EQ(settings.screenHeight, c.height);
    EXPECT_EQ(settings.fullScreen, c.fullScreen);
    EXPECT_FLOAT_EQ(run.view->farClip, c.farClip);
  }
}

TEST_F(VehicleAdditions, CameraWritesInCarEachFrameAndFollowsTheCargoFlagAtOnce) {
  f.prefs().SetInt(keys::kCarryingCargo, 1);
  Start();
  EXPECT_EQ(f.prefs().GetInt(keys::kCarryingCargo), 0) << "the dashboard's set-up ends an old job";
  for (int mode = 0; mode < vehicle::kCameraModeCount; ++mode) {
    camera->SetMode(static_cast<vehicle::CameraMode>(mode));
    f.prefs().SetInt(keys::kInCarView, 7);
    f.Frames(1);
    EXPECT_EQ(f.prefs().GetInt(keys::kInCarView), mode == 1 ? 1 : 0) << mode;
  }
  camera->SetMode(vehicle::CameraMode::ThirdPerson);
  f.Frames(1);
  EXPECT_FLOAT_EQ(camera->followDistance, 9.52f);
  EXPECT_FLOAT_EQ(camera->followHeight, 2.6f);
  f.prefs().SetInt(keys::kCarryingCargo, 1);
  f.Frames(1);
  EXPECT_FLOAT_EQ(camera->followDistance, 22.81f);
  EXPECT_FLOAT_EQ(camera->followHeight, 5.0f);
  f.prefs().SetInt(keys::kCarryingCargo, 0);
  f.Frames(1);
  EXPECT_FLOAT_EQ(camera->followDistance, 9.52f);
}

// Headless, the camera is placed only for a picture, and its chase catches up over the
// real time since the last picture, however many frames ran in between.
TEST_F(VehicleAdditions, TheChaseCameraIsPlacedForEachPictureOverTheTimeSinceTheLast) {
  Start();
  auto behind = [&] {
    const engine::Vec3 d = car->gameObject().position() - camera->gameObject().position();
    return std::hypot(d.x, d.z);
  };
  f.engine.drawList();
  car->externalController = true;
  car->inputs.throttle = 1;
  const engine::Vec3 placed = camera->gameObject().position();
  f.Frames(120);
  EXPECT_EQ(camera->gameObject().position(), placed) << "nobody looked";
  ASSERT_GT(car->speed(), 10);
  f.engine.drawList();
  EXPECT_NEAR(behind(), 9.52f, 0.3f) << "two seconds are enough to catch up";
  f.Frames(1);
  f.engine.drawList();
  EXPECT_GT(behind(), 9.52f + 0.03f) << "one frame's catch-up lags behind a moving car";
}

TEST_F(VehicleAdditions, FuelLoadsAtSetUpAndIsStoredBeforeEachBurn) {
  struct Case {
    const char* stored;
    float level;  // after the set-up
  } cases[] = {{"37", 37}, {"0", 0}, {"", 100}, {"abc", 100}, {"12.5", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    VehicleRun run;
    run.f.SetScrambled(keys::kFirstRunMarker, "A");  // no first-run defaults over the entry
    if (*c.stored) run.f.SetScrambled(keys::kFuel, c.stored);
    run.Start();
    EXPECT_FALSE(run.car->useDamage) << "cars in this game never take damage";
    EXPECT_FLOAT_EQ(run.car->fuelTank, c.level);
  }

  Start();
  car->fuelTank = 9.7f;
  car->fuelConsumptionRate = 0;
  Steps(f, 1);
  EXPECT_EQ(f.GetScrambled(keys::kFuel), "9") << "the whole units, before the burn";
  // Burning: engine speed / 10000 x rate x step, at full throttle; idling with no pedal
  // a fifth of that.
  car->fuelConsumptionRate = 50;
  float before = car->fuelTank;
  Steps(f, 1);
  float burnt = before - car->fuelTank;
  EXPECT_NEAR(burnt, car->engineRPM() / 10000 * 50 * 0.02f * 0.2f, 0.004f);
  EXPECT_GT(burnt, 0);
  car->externalController = true;
  car->inputs.throttle = 1;
  before = car->fuelTank;
  Steps(f, 1);
  burnt = before - car->fuelTank;
  EXPECT_NEAR(burnt, car->engineRPM() / 10000 * 50 * 0.02f, 0.02f);
  EXPECT_GT(burnt, car->engineRPM() / 10000 * 50 * 0.02f * 0.5f);
  car->inputs.throttle = 0;
  car->externalController = false;
  // Dry: the engine stops and stays stopped; nothing drives the car.
  car->fuelTank = 0.001f;
  car->fuelConsumptionRate = 1000;
  car->inputs.throttle = 1;
  Steps(f, 2);
  EXPECT_FLOAT_EQ(car->fuelTank, 0);
  EXPECT_FALSE(car->engineRunning);
  EXPECT_EQ(f.GetScrambled(keys::kFuel), "0");
  // With consumption off nothing burns and nothing is stored.
  car->useFuelConsumption = false;
  car->fuelTank = 55;
  Steps(f, 5);
  EXPECT_FLOAT_EQ(car->fuelTank, 55);
  EXPECT_EQ(f.GetScrambled(keys::kFuel), "0");
}

}  // namespace
