// The town's traffic drawn side on: each model its own shape, not the same body in
// other colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "scenes/content/car_model.h"
#include "sdl_test_util.h"

namespace {

std::string ShotPath(const std::string& name) {
  const char* dir = std::getenv("KAMION_SHOT_DIR");
  return std::string(dir && *dir ? dir : ::testing::TempDir().c_str()) + "/" + name;
}

// The car's outline on the picture, in pixels, and how high its top stands over the
// rear quarter and over the middle of its length.
struct Outline {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  int rearTop = 1 << 30, middleTop = 1 << 30;
  int length() const { return right - left; }
  int height() const { return bottom - top; }
};

Outline SideOn(engine::Engine& engine, const content::CarLook& look) {
  const engine::Color background = engine::Color::Rgb(0x2040A0);
  sdltest::LoadScene(engine, "side " + look.displayName, [&](engine::Scene& s) {
    auto& eye = s.CreateObject("Camera");
    eye.SetLocalPosition({12, 1.0f, 0});
    eye.SetLocalEulerAngles({0, -90, 0});  // looking along -X at the car's right flank
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.background = background;
    camera.fieldOfView = 40;
    s.CreateObject("Sun").AddComponent<engine::Light>().gameObject().SetLocalEulerAngles({50, -60, 0});
    content::BuildCarModel(s, look);
  });
  sdltest::Frames(engine, 2);
  EXPECT_TRUE(engine.platform().SaveScreenshot(ShotPath("traffic_" + look.displayName + ".png")));
  const sdltest::Frame f = sdltest::Grab(engine);
  const sdltest::Rgba bg = sdltest::FromColor(background);
  Outline o;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x)
      if (!sdltest::Near(f.At(x, y), bg, 24)) {
        o.left = std::min(o.left, x), o.right = std::max(o.right, x);
        o.top = std::min(o.top, y), o.bottom = std::max(o.bottom, y);
      }
  // Looking along -X at the right flank, the car's front (+Z) is to the left.
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      if (sdltest::Near(f.At(x, y), bg, 24)) continue;
      const float along = static_cast<float>(x - o.left) / std::max(1, o.length());  // 0 front .. 1 rear
      if (along > 0.8f && along < 0.9f) o.rearTop = std::min(o.rearTop, y);
      if (along > 0.45f && along < 0.55f) o.middleTop = std::min(o.middleTop, y);
    }
  return o;
}

TEST(SdlTraffic, EachModelHasItsOwnShape) {
  SDL_ENGINE_OR_SKIP(engine);
  std::map<content::BodyStyle, Outline> seen;
  for (const content::CarLook& look : content::TrafficLooks()) {
    SCOPED_TRACE(look.displayName);
    const Outline o = SideOn(*engine, look);
    ASSERT_GT(o.length(), 300) << "the car is in the picture";
    seen[look.style] = o;
  }
  ASSERT_EQ(seen.size(), content::TrafficLooks().size()) << "no two alike";
  const Outline& sedan = seen[content::BodyStyle::Sedan];
  const Outline& hatch = seen[content::BodyStyle::Hatch];
  const Outline& van = seen[content::BodyStyle::Van];
  const Outline& pickup = seen[content::BodyStyle::Pickup];
  EXPECT_LT(hatch.length(), sedan.length() * 0.92f) << "the hatch is the short one";
  EXPECT_GT(van.height(), sedan.height() * 1.25f) << "the van stands tall";
  // The van's roof runs on to its tail; the sedan's falls to a boot; the pickup's bed
  // lies far below its cab.
  EXPECT_LT(van.rearTop - van.middleTop, van.height() / 10);
  EXPECT_GT(pickup.rearTop - pickup.top, pickup.height() / 3);
}

}  // namespace
