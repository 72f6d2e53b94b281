// The full map of the real city as a player opens it: a label for every yard, both fuel
// stations, the drift lot and the ramp, all on screen, none over another, none over the
// map's title, its close button or the job's destination beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget.h"
#include "game/map/show_big_map.h"
#include "game/save/save_keys.h"
#include "scenes/city/companies.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(CityMap, EveryPlaceHasALabelOnScreenAndTheyKeepOutOfEachOthersWay) {
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 3);
  scenes::RegisterAll(engine.scenes());
  engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);
  engine.scenes().LoadNow(scenes::kCityLevel);
  engine.Frame(1.0 / 60);
  engine::Scene& scene = *engine.scene();
  scene.Find("ShowBigMap")->GetComponent<game::ShowBigMap>()->Active();
  scene.Find("Etelaat")->SetActive(true);  // as during a job
  engine.Frame(1.0 / 60);
  engine.drawList();

  std::vector<std::string> places;
  for (const auto& yard : scenes::city::CityCompanies()) places.push_back(yard.company.placeName);
  for (const char* place : {"FuelStation1", "FuelStation2", "DriftLot", "KhakiRamp"}) places.push_back(place);
  std::vector<std::pair<std::string, engine::Rect>> shown;
  for (const char* other : {"MapTitle", "HideeBigMap", "Etelaat"})
    shown.push_back({other, engine::CanvasRect(*scene.Find(other)->GetComponent<engine::Widget>())});
  const engine::Rect screen{0, 0, 1280, 720};
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    engine::GameObject* label = scene.Find("MapLabel_" + place);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->activeInHierarchy());
    const engine::Rect r = engine::CanvasRect(*label->GetComponent<engine::Widget>());
    EXPECT_TRUE(r.x >= screen.x && r.y >= screen.y && r.x + r.width <= screen.width && r.y + r.height <= screen.height)
        << r.x << " " << r.y << " " << r.width << " " << r.height;
    for (const auto& [name, rect] : shown) EXPECT_FALSE(Overlap(r, rect)) << "over " << name;
    shown.push_back({"MapLabel_" + place, r});
  }
  scene.Find("ShowBigMap")->GetComponent<game::ShowBigMap>()->DeActive();
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(scene.Find("MapLabel_Torvin")->activeInHierarchy()) << "only while the map is open";
}

}  // namespace
