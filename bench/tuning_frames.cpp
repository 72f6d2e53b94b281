// Headless garage frames with the tuning page open and every one of the sixteen part
// shops created, against the home page's frame. The shops' frame steps search tags,
// read the car's name and one entry per item every frame.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "game/tuning/part_shop.h"
#include "game/tuning/tuning_handler.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

void Click(engine::Engine& engine, const std::string& path) {
  engine.scene()->Find(path)->GetComponent<engine::Button>()->Click();
  for (int i = 0; i < 2; ++i) engine.Frame(1.0 / 60);
}

std::unique_ptr<engine::Engine> Garage() {
  auto engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  scenes::RegisterAll(engine->scenes());
  engine->prefs().SetInt("Help", 1);
  engine->scenes().LoadNow(scenes::kGarage);
  for (int i = 0; i < 10; ++i) engine->Frame(1.0 / 60);
  return engine;
}

void BM_GarageHomePageFrame(benchmark::State& state) {
  auto engine = Garage();
  for (auto _ : state) engine->Frame(1.0 / 60);
}
BENCHMARK(BM_GarageHomePageFrame);

// Every shop is made once (each panel shown), then the given panel stays open.
void TuningFrame(benchmark::State& state, const std::string& open) {
  auto engine = Garage();
  const std::string page = "MenuCanvas/TUNING_UI/";
  Click(*engine, "TuningBTN");
  for (const char* button : {"BodyColor", "Wheels", "WheelColor", "Suspension", "Spoiler", "Roof", "Hood", "Egzoz",
                             "Skin", "FrontLightButton", "RearLightButton", "LogosBTN"})
    Click(*engine, page + "CategoryPanel/" + button);
  for (const char* tab : {"CapotLogoLTab", "CapotLogoRTab", "GlassLogoLTab", "GlassLogoRTab", "SideLogoTab"})
    Click(*engine, page + "LogosEvent/" + tab);
  Click(*engine, page + "CategoryPanel/" + open);
  for (auto _ : state) engine->Frame(1.0 / 60);
}

void BM_TuningPageFrameBodyColourShop(benchmark::State& state) { TuningFrame(state, "BodyColor"); }
BENCHMARK(BM_TuningPageFrameBodyColourShop);
void BM_TuningPageFrameRoofShop(benchmark::State& state) { TuningFrame(state, "Roof"); }
BENCHMARK(BM_TuningPageFrameRoofShop);

// All sixteen shops shown at once: the page never does this, but it bounds what the
// sixteen frame steps cost together. A page name of no page leaves the panels alone.
void BM_TuningPageFrameSixteenShopsShown(benchmark::State& state) {
  auto engine = Garage();
  Click(*engine, "TuningBTN");
  auto* page = engine->scene()->Find("MenuCanvas/TUNING_UI");
  page->GetComponent<game::TuningHandler>()->PageName = "EveryShop";
  for (auto* o : engine->scene()->Objects())
    if (o->name().ends_with("Event") || o->GetComponent<game::PartShop>()) o->SetActive(true);
  for (int i = 0; i < 2; ++i) engine->Frame(1.0 / 60);
  int shown = 0;
  for (auto* shop : engine->scene()->FindComponents<game::PartShop>()) shown += shop->gameObject().activeInHierarchy();
  if (shown != 16) state.SkipWithError("not every shop is shown");
  for (auto _ : state) engine->Frame(1.0 / 60);
}
BENCHMARK(BM_TuningPageFrameSixteenShopsShown);

}  // namespace
