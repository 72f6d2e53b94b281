// The garage showroom and the car models, drawn offscreen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/content/car_model.h"
#include "scenes/showroom.h"
#include "scenes/ui_kit.h"
#include "sdl_test_util.h"

namespace {

std::string ShotPath(const std::string& name) {
  const char* dir = std::getenv("KAMION_SHOT_DIR");
  // An empty variable counts as unset, so the shots then go to the test's temporary directory
  // rather than to the root. The pointer into the temporary string stays valid because the copy is
  // made within the same statement.
  return std::string(dir && *dir ? dir : ::testing::TempDir().c_str()) + "/" + name;
}

TEST(SdlShowroom, FramesTheCarRightOfTheMenu) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "showroom", [](engine::Scene& s) {
    auto& main = s.CreateObject("MainCamera");
    auto& tuning = s.CreateObject("TuningCamera");
    tuning.SetActive(false);
    scenes::BuildShowroom(s, main, tuning);
  });
  // LoadScene has already run a frame at the old quality, so another one is needed before the shot
  // shows this level.
  engine->renderSettings().qualityLevel = 5;
  sdltest::Frames(*engine, 1);
  EXPECT_TRUE(engine->platform().SaveScreenshot(ShotPath("showroom_main.png")));
  // With the studio hidden, whatever is drawn is the car: right of the menu's third.
  auto* scene = engine->scene();
  scene->Find("Showroom")->SetActive(false);
  sdltest::Frames(*engine, 1);
  auto frame = sdltest::Grab(*engine);
  const auto navy = sdltest::FromColor(engine::Color::Rgb(0x14202E));
  // In a 1280-wide frame the split falls at column 460 (460.8 cut down).
  const int menu = static_cast<int>(frame.width * 0.36);
  int left = frame.CountDifferent(0, 0, menu, frame.height, navy, 12);
  int right = frame.CountDifferent(menu, 0, frame.width, frame.height, navy, 12);
  // At 1280 x 720 the car must cover more than 92160 pixels, which also fails the test if nothing
  // is drawn. The left limit is relative: with 100000 car pixels on the right, fewer than 2000 may
  // stray into the menu's part. The printed corner pixel shows which background was really drawn
  // when it is not the navy expected here.
  EXPECT_GT(right, frame.width * frame.height / 10);
  EXPECT_LT(left, right / 50) << frame.At(10, 10).r << "," << frame.At(10, 10).g << "," << frame.At(10, 10).b;
  // The studio comes back before the tuning shot, which is taken of the whole scene.
  scene->Find("Showroom")->SetActive(true);

  ASSERT_NE(scene->Find("ShowroomCars"), nullptr);
  EXPECT_EQ(scene->Find("MainCamera")->name(), "MainCamera");
  EXPECT_FALSE(scene->Find("TuningCamera")->activeSelf());

  // The views are swapped by switching one camera off and the other on, so that just one of the
  // two is active when the frame is drawn.
  scene->Find("MainCamera")->SetActive(false);
  scene->Find("TuningCamera")->SetActive(true);
  sdltest::Frames(*engine, 1);
  EXPECT_TRUE(engine->platform().SaveScreenshot(ShotPath("showroom_tuning.png")));
}

TEST(SdlShowroom, EveryCarStyleDrawsInTheShowroom) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "styles", [](engine::Scene& s) {
    auto& main = s.CreateObject("MainCamera");
    auto& tuning = s.CreateObject("TuningCamera");
    tuning.SetActive(false);
    scenes::BuildShowroom(s, main, tuning);
    auto* cars = s.Find("ShowroomCars");
    // The car the showroom comes with is hidden but stays a child, so the sedan and the truck
    // added next sit at places 1 and 2. The loop below finds them by those places and depends on
    // this order.
    cars->children().front()->SetActive(false);
    content::BuildCarModel(s, content::SedanLook(), cars).SetActive(false);
    content::BuildCarModel(s, content::TruckCabLook(), cars).SetActive(false);
  });
  engine->renderSettings().qualityLevel = 4;
  auto* cars = engine->scene()->Find("ShowroomCars");
  const char* names[] = {"sedan", "truck"};
  for (int i = 0; i < 2; ++i) {
    cars->children()[1 + i]->SetActive(true);
    sdltest::Frames(*engine, 1);
    EXPECT_TRUE(engine->platform().SaveScreenshot(ShotPath(std::string("showroom_") + names[i] + ".png")));
    auto stats = engine->platform().renderStats();
    // The statistics are those of the frame just drawn, with one car active: the lower bound shows
    // that a real model was drawn, the upper one that its parts are not each costing a draw call.
    EXPECT_GT(stats.triangles, 5000);
    EXPECT_LT(stats.drawCalls, 60);
    // Hidden again so that the next car is drawn, and counted, alone.
    cars->children()[1 + i]->SetActive(false);
  }
}

TEST(SdlShowroom, MenuDrawsOverTheShowroom) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "garage", [](engine::Scene& s) {
    auto& main = s.CreateObject("MainCamera");
    auto& tuning = s.CreateObject("TuningCamera");
    tuning.SetActive(false);
    scenes::BuildShowroom(s, main, tuning);
    auto& canvas = scenes::MakeCanvas(s, "Menu");
    auto& panel = scenes::MakePanel(s, canvas, "Side", scenes::At(0, 0.5f, 30, 0, 380, 640));
    scenes::MakeLabel(s, panel, "Title", "KAMION", scenes::At(0.5f, 0, 0, 60, 340, 70), 52,
                      scenes::palette::kAccent);
    // The escapes are UTF-8 bytes of Latin-1 characters, such as C2 B7 for the middle dot. An
    // escape runs on through any hex digits after it; the H that follows BA is not one, so it
    // stays a letter.
    scenes::MakeLabel(s, panel, "Coins", "12 500 \xC2\xB7 JIhT\xC2\xBAH \xC3\x8C\xC3\x87\xC3\x8F\xC3\xA5",
                      scenes::At(0.5f, 0, 0, 120, 340, 40), 24, scenes::palette::kMuted);
    const char* names[] = {"Career", "Free Ride", "Garage", "Settings"};
    // The buttons start at 220, 315, 410 and 505; a step of 95 with a height of 76 leaves 19
    // between neighbours.
    for (int i = 0; i < 4; ++i)
      scenes::MakeButton(s, panel, names[i], names[i], scenes::At(0.5f, 0, 0, 220 + i * 95.0f, 320, 76),
                         i == 0 ? scenes::palette::kAccent : scenes::palette::kButton);
    scenes::MakeLabel(s, panel, "Hint",
                      "Tap a mode to start. Long labels wrap onto a second line inside their box.",
                      scenes::At(0.5f, 1, 0, -8, 330, 70), 20, scenes::palette::kMuted);
    auto& bar = scenes::MakeBar(s, canvas, "Fuel", scenes::At(1, 1, -40, -40, 360, 22), 0, 1);
    bar.SetValue(0.65f);
  });
  engine->renderSettings().qualityLevel = 3;
  sdltest::Frames(*engine, 1);
  EXPECT_TRUE(engine->platform().SaveScreenshot(ShotPath("showroom_menu.png")));
  auto stats = engine->platform().renderStats();
  // The limit is the same as for a car without a menu, so the panel, labels, buttons and bar must
  // fit in it together with the showroom.
  EXPECT_LT(stats.drawCalls, 60);
}

}  // namespace
