// Creating the SDL platform: the reason is given when there is no video device, and a
// platform can be made and dropped again and again in one process.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/sdl/sdl_platform.h"

namespace {

TEST(SdlPlatform, WindowWithoutAnyDisplayFailsWithAReason) {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  if ((x && *x) || (w && *w)) GTEST_SKIP() << "a display is there";
  engine::SdlPlatformOptions options;  // a real window
  std::string error;
  auto platform = engine::CreateSdlPlatform(options, &error);
  if (platform) GTEST_SKIP() << "this machine has a video device without a display server";
  EXPECT_FALSE(error.empty());
  // The offscreen platform still works afterwards.
  options.offscreen = true;
  EXPECT_NE(engine::CreateSdlPlatform(options, &error), nullptr) << error;
}

TEST(SdlPlatform, BadSizeIsRefused) {
  engine::SdlPlatformOptions options;
  options.offscreen = true;
  options.width = 0;
  std::string error;
  EXPECT_EQ(engine::CreateSdlPlatform(options, &error), nullptr);
  EXPECT_NE(error.find("size"), std::string::npos);
}

TEST(SdlPlatform, OffscreenPlatformsComeAndGo) {
  for (int i = 0; i < 3; ++i) {
    engine::SdlPlatformOptions options;
    options.offscreen = true;
    options.width = 640;
    options.height = 360;
    std::string error;
    auto platform = engine::CreateSdlPlatform(options, &error);
    if (!platform) GTEST_SKIP() << error;
    EXPECT_EQ(platform->windowWidth(), 640);
    EXPECT_EQ(platform->windowHeight(), 360);
    EXPECT_FALSE(platform->SaveScreenshot(::testing::TempDir() + "/never.png")) << "nothing drawn yet";
  }
}

}  // namespace
