// The city's atlas painted in parts, as a load spreads it over its frames, is the atlas
// painted in one go, whatever the order the parts were asked for in.
#include "scenes/city/city_atlas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/engine.h"

namespace scenes::city {
namespace {

TEST(CityAtlas, PaintedInPartsIsThePaintingInOne) {
  struct Case {
    const char* name;
    std::function<void(engine::Engine&)> before;  // what the load painted before CityAtlas
  };
  const Case cases[] = {
      {"every part in turn", [](engine::Engine& e) { for (int p = 0; p < kAtlasParts; ++p) PaintCityAtlasPart(e, p); }},
      {"the first part, the rest left to CityAtlas", [](engine::Engine& e) { PaintCityAtlasPart(e, 0); }},
      {"a later part asked for first", [](engine::Engine& e) { PaintCityAtlasPart(e, kAtlasParts - 1); }},
      {"the first part twice", [](engine::Engine& e) { PaintCityAtlasPart(e, 0); PaintCityAtlasPart(e, 0); }},
      {"nothing", [](engine::Engine&) {}},
  };
  const std::shared_ptr<engine::Texture> whole = PaintCityAtlas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
    c.before(engine);
    const std::shared_ptr<engine::Texture> atlas = CityAtlas(engine);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->width, whole->width);
    EXPECT_EQ(atlas->height, whole->height);
    EXPECT_TRUE(atlas->pixels == whole->pixels) << "the parts left something out or painted it twice";
    EXPECT_EQ(CityAtlas(engine), atlas) << "painted once a run";
    PaintCityAtlasPart(engine, 0);
    EXPECT_TRUE(atlas->pixels == whole->pixels) << "a part asked for after the whole changed it";
  }
}

}  // namespace
}  // namespace scenes::city
