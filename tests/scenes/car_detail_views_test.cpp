// The player's own car as the real scenes show it: whole in the garage's showroom, the
// tuning shop and from the camera by its wheel, at its middle level from the chase camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "scenes/content/vehicle_roster.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"
#include "scenes/tap.h"

namespace {

enum class Level { NotDrawn, Whole, Middle, Far };

const char* Name(Level level) {
  switch (level) {
    case Level::NotDrawn: return "not drawn";
    case Level::Whole: return "whole";
    case Level::Middle: return "middle";
    case Level::Far: return "far";
  }
  return "?";
}

class GameRun {
 public:
  GameRun() {
    engine.app().SetLauncher([](const std::vector<std::string>&) { return true; });
    scenes::RegisterAll(engine.scenes());
    engine.scenes().LoadNow(scenes::kSplash);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  bool RunUntil(const std::string& scene, double seconds) {
    for (int i = 0; i < seconds * 60 && engine.scene()->name() != scene; ++i) engine.Frame(1.0 / 60);
    return engine.scene()->name() == scene;
  }
  void Tap(const std::string& name) { testing_support::TapButton(engine, name); }
  void SetQuality(int level) {
    engine.renderSettings().qualityLevel = level;
    Frames(1);
    engine.drawList();
  }

  // How the camera on `cameraObject` draws the player's part at `path`.
  Level Drawn(const std::string& cameraObject, const std::string& path) {
    const engine::DrawList& list = engine.drawList();
    engine::GameObject* player = engine.scene()->FindWithTag("_PLAYER");
    const engine::GameObject* part = player ? player->FindChild(path) : nullptr;
    if (!part) ADD_FAILURE() << path << " is missing";
    const auto* r = part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!r) return Level::NotDrawn;
    for (const engine::CameraView& view : list.cameras) {
      if (view.camera->gameObject().name() != cameraObject) continue;
      for (const engine::DrawItem& item : view.visible.items) {
        if (item.renderer != r) continue;
        if (item.mesh == r->mesh) return Level::Whole;
        if (item.mesh == r->mesh->middle) return Level::Middle;
        if (item.mesh == r->mesh->coarser) return Level::Far;
        ADD_FAILURE() << path << " is drawn with a mesh of somebody else's";
      }
    }
    return Level::NotDrawn;
  }
  // The springs, up in the arches, as `springs`.
  void ExpectHeavyParts(const std::string& cameraObject, Level expected, Level springs) {
    for (const char* part : {"Body", "Glass"}) EXPECT_STREQ(Name(Drawn(cameraObject, part)), Name(expected)) << part;
    for (const char* wheel : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"})
      for (const char* piece : {"Tyre", "Rim", "Spring"}) {
        const std::string part = std::string(wheel) + "/" + piece;
        EXPECT_STREQ(Name(Drawn(cameraObject, part)), Name(std::string(piece) == "Spring" ? springs : expected)) << part;
      }
  }
  void ExpectHeavyParts(const std::string& cameraObject, Level expected) { ExpectHeavyParts(cameraObject, expected, expected); }

  engine::Engine engine{std::make_unique<engine::HeadlessPlatform>(), nullptr, 3};
};

TEST(CarDetailViews, TheGarageShowsTheCarWholeAndTheChaseCameraAtItsMiddleLevel) {
  GameRun run;
  ASSERT_TRUE(run.RunUntil(scenes::kGarage, 4));
  run.Frames(1);
  run.Tap("OK");
  for (int quality : {0, 5}) {
    SCOPED_TRACE("the showroom at quality " + std::to_string(quality));
    run.SetQuality(quality);
    run.ExpectHeavyParts("MainCamera", Level::Whole);
  }
  // Every car of the roster, the long trucks too, from one end of the row to the other.
  for (std::size_t car = 1; car < content::VehicleRoster().size(); ++car) {
    run.Tap("Next");
    run.Frames(120);  // down from the lift
    engine::GameObject* shown = run.engine.scene()->FindWithTag("_PLAYER");
    ASSERT_NE(shown, nullptr);
    SCOPED_TRACE("the showroom with " + shown->name());
    run.ExpectHeavyParts("MainCamera", Level::Whole);
  }
  run.Tap("TuningBTN");
  run.Frames(30);
  {
    SCOPED_TRACE("the tuning shop");
    run.ExpectHeavyParts("TuningCamera", Level::Whole);
  }
  run.Tap("TuningBackToHome");

  run.Tap("StartBTN");
  run.Tap("FreeDriveBTN");
  ASSERT_TRUE(run.RunUntil(scenes::kCityLevel, 5));
  run.Frames(60);
  // At the plainest quality the chase camera's car is already past the detail distance.
  struct Case {
    int quality;
    Level body;
  } cases[] = {{0, Level::Far}, {2, Level::Middle}, {5, Level::Middle}};
  for (const Case& c : cases) {
    SCOPED_TRACE("the chase camera at quality " + std::to_string(c.quality));
    run.SetQuality(c.quality);
    EXPECT_STREQ(Name(run.Drawn("LevelCamera", "Body")), Name(c.body));
  }
  {
    SCOPED_TRACE("the chase camera at the best quality, the springs hidden behind the tyres");
    run.ExpectHeavyParts("LevelCamera", Level::Middle, Level::NotDrawn);
  }
  // The driver's seat shows the cabin instead; from the camera by the front wheel the
  // body is round the eye.
  run.Tap("CameraBTN");
  run.Tap("CameraBTN");
  run.Frames(2);
  EXPECT_STREQ(Name(run.Drawn("LevelCamera", "Body")), Name(Level::Whole)) << "from the wheel's camera";
}

}  // namespace
