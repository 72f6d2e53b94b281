// The settings page's five toggles in a small scene: first-creation defaults, click
// cycles, labels, what each applies, and values an edited store put outside a cycle.
#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "game/settings/change_cotrol.h"
#include "game/settings/far_cam.h"
#include "game/settings/graphic.h"
#include "game/settings/resulation.h"
#include "game/settings/startup_graphic.h"
#include "game/settings/trafficc.h"
#include "kits/vehicle/vehicle_settings.h"

namespace {

using testing_support::GameFixture;

// One settings page with its own fixture. Values a test wants the toggles to find must go into
// f.prefs() before Build, because the components read the store as the scene starts. The pointers
// are null until Build has run and belong to the scene afterwards.
struct Page {
  GameFixture f;
  game::Graphic* graphic = nullptr;
  game::Resulation* resolution = nullptr;
  game::FarCam* far = nullptr;
  game::Trafficc* traffic = nullptr;
  game::ChangeCotrol* control = nullptr;

  void Build() {
    f.Start([this](engine::Scene& s) {
      auto& canvas = testing_support::MakeTestCanvas(s, "Canvas");
      auto& holder = s.CreateObject("SETTING_UI");
      auto label = [&](const char* name) {
        auto& t = s.CreateObject(name, &canvas).AddComponent<engine::Text>();
        // A placeholder that no toggle writes, so a label still showing it was never touched.
        t.text = "scene text";
        return &t;
      };
      graphic = &holder.AddComponent<game::Graphic>();
      graphic->GraphicBTN = &testing_support::MakeTestButton(s, "GraphicBTN", &canvas);
      graphic->GraphicText = label("GraphicText");
      resolution = &holder.AddComponent<game::Resulation>();
      resolution->ResulationBTN = &testing_support::MakeTestButton(s, "ResulationBTN", &canvas);
      resolution->ResulationText = label("ResulationText");
      far = &holder.AddComponent<game::FarCam>();
      far->FarBTN = &testing_support::MakeTestButton(s, "FarBTN", &canvas);
      far->FarText = label("FarText");
      traffic = &holder.AddComponent<game::Trafficc>();
      traffic->TrafficBTN = &testing_support::MakeTestButton(s, "TrafficBTN", &canvas);
      traffic->TrafficText = label("TrafficText");
      control = &holder.AddComponent<game::ChangeCotrol>();
      control->ControlType = &testing_support::MakeTestButton(s, "ControlType", &canvas);
      control->ControlTypeText = label("ControlTypeText");
      control->ControlTypeIcon = &s.CreateObject("ControlTypeIcon", &canvas).AddComponent<engine::Image>();
      // The sprites are named by index while stored values count from 1, so value 1 shows type0
      // and value 3 shows type2.
      for (int i = 0; i < 3; ++i) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = "type" + std::to_string(i);
        control->Types.push_back(sprite);
      }
    });
  }
  int Int(const char* key) { return f.prefs().GetInt(key); }
  // Text and Button look objects up by name and dereference the result unchecked, so a misspelt
  // name crashes the test instead of failing an expectation.
  std::string Text(const char* name) { return f.scene().Find(name)->GetComponent<engine::Text>()->text; }
  engine::Button& Button(const char* name) { return *f.scene().Find(name)->GetComponent<engine::Button>(); }
};

TEST(SettingsToggles, FirstCreationStoresOneEverywhereAndAppliesTheBestPreset) {
  Page page;
  // Starts away from the best preset, so the 5 expected below can only come from the toggle
  // applying it.
  page.f.engine.renderSettings().qualityLevel = 1;
  page.Build();
  // None of these keys was written beforehand, so each 1 was stored by the component itself.
  for (const char* key : {"GRAPHIC", "Resulation", "FAR", "Traffic", "ControlType"}) EXPECT_EQ(page.Int(key), 1) << key;
  EXPECT_EQ(page.f.engine.renderSettings().qualityLevel, 5);
  EXPECT_EQ(page.Text("GraphicText"), "jI\xC3\x84p");
  EXPECT_EQ(page.Text("ResulationText"), "1280*720");
  EXPECT_EQ(page.Text("FarText"), "(\xC3\x81jI\xC2\xBF\xC2\xB9z\xC3\x83Q) oT\xC2\xB6 200");
  EXPECT_EQ(page.Text("TrafficText"), "(\xC3\x81jI\xC2\xBF\xC2\xB9z\xC3\x83Q) x\xC2\xBC\xC2\xB6Ii");
  EXPECT_EQ(page.Text("ControlTypeText"), "\xC2\xBE\xC2\xB5\xC2\xA8j");
  EXPECT_EQ(page.control->ControlTypeIcon->sprite->name, "type0");
  EXPECT_EQ(page.control->applied(), game::SteeringInput::TouchButtons);
  EXPECT_EQ(vehicle::VehicleSettings::Of(page.f.engine).mobileController, vehicle::MobileController::TouchScreen);
}

// The counterpart of first creation: keys already present are not overwritten with 1, and their
// settings take effect without a click. FAR and Traffic are left unset here.
TEST(SettingsToggles, StoredChoicesAreKeptAndShown) {
  Page page;
  page.f.prefs().SetInt("GRAPHIC", 2);
  page.f.prefs().SetInt("Resulation", 3);
  page.f.prefs().SetInt("ControlType", 3);
  page.Build();
  EXPECT_EQ(page.Int("GRAPHIC"), 2);
  EXPECT_EQ(page.f.engine.renderSettings().qualityLevel, 2);
  EXPECT_EQ(page.Text("ResulationText"), "770*443");
  EXPECT_EQ(page.f.engine.renderSettings().screenWidth, 770);
  EXPECT_EQ(page.f.engine.renderSettings().screenHeight, 433);
  EXPECT_EQ(page.Text("ControlTypeText"), "n\xC2\xBCv\xC2\xB9w");
  EXPECT_EQ(page.control->ControlTypeIcon->sprite->name, "type2");
  EXPECT_EQ(page.control->applied(), game::SteeringInput::Gyro);
  EXPECT_EQ(vehicle::VehicleSettings::Of(page.f.engine).mobileController, vehicle::MobileController::Gyro);
}

// Graphics counts down and wraps from 1 to 3, while the others count up and wrap to 1. Traffic
// alone has a fourth value.
TEST(SettingsToggles, ClicksWalkEachCycle) {
  struct Case {
    const char* button;
    const char* key;
    std::vector<int> values;  // after each click, from 1
  } cases[] = {
      {"GraphicBTN", "GRAPHIC", {3, 2, 1}},
      {"ResulationBTN", "Resulation", {2, 3, 1}},
      {"FarBTN", "FAR", {2, 3, 1}},
      {"TrafficBTN", "Traffic", {2, 3, 4, 1}},
      {"ControlType", "ControlType", {2, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Page page;
    page.Build();
    for (int want : c.values) {
      // No frame runs between the click and the check, so the new value has to be stored within
      // the click itself.
      page.Button(c.button).Click();
      EXPECT_EQ(page.Int(c.key), want);
    }
  }
}

TEST(SettingsToggles, EachValueShowsItsLabelAndAppliesItsSetting) {
  Page page;
  page.Build();
  struct Graphics {
    int value, quality;
    // Rows follow the click order from the default 1, so the first change must give 3. Reordering
    // them breaks the test, because each row builds on the state the previous one left.
    const char* label;
  } graphics[] = {{3, 0, "\xC2\xB8\xC3\x83\xC3\x84IQ"}, {2, 2, "\xC3\xB4w\xC2\xBCT\xC2\xB6"}, {1, 5, "jI\xC3\x84p"}};
  for (const auto& g : graphics) {
    page.graphic->ChangeGraphic();
    // Labels and settings are read only after a frame has passed, unlike the stored value in the
    // click test, which is checked at once.
    page.f.Frames(1);
    EXPECT_EQ(page.Int("GRAPHIC"), g.value);
    EXPECT_EQ(page.f.engine.renderSettings().qualityLevel, g.quality);
    EXPECT_EQ(page.Text("GraphicText"), g.label);
  }
  struct Sizes {
    int value, width, height;
    const char* label;
  } sizes[] = {{2, 900, 506, "900*506"}, {3, 770, 433, "770*443"}, {1, 1280, 720, "1280*720"}};
  for (const auto& r : sizes) {
    page.resolution->ChangeGraphic();
    page.f.Frames(1);
    EXPECT_EQ(page.Text("ResulationText"), r.label);
    EXPECT_EQ(page.f.engine.renderSettings().screenWidth, r.width);
    EXPECT_EQ(page.f.engine.renderSettings().screenHeight, r.height);
  }
  // The labels for values 2, 3 and 4 in click order. The one for 1 is covered by the
  // first-creation test.
  const char* traffic[] = {"\xC3\x8F\xC2\xBBH \xC2\xB8\xC3\x84\xC2\xAF", "\xC2\xB3\xC2\xBBj \xC2\xB8\xC3\x84\xC2\xAF",
                           "\xC2\xB8\xC3\x84\xC2\xAF \xC2\xBBj o\xC3\x80"};
  for (const char* label : traffic) {
    page.traffic->ChangeType();
    page.f.Frames(1);
    EXPECT_EQ(page.Text("TrafficText"), label);
  }
  // One step each, from 1 to 2, is enough here, since the labels for 1 are checked at first
  // creation.
  page.far->ChangeGraphic();
  page.control->ChangeType();
  page.f.Frames(1);
  EXPECT_EQ(page.Text("FarText"), "oT\xC2\xB6 300");
  EXPECT_EQ(page.Text("ControlTypeText"), "\xC2\xB7I\xC2\xB6o\xC3\x8E");
  EXPECT_EQ(page.control->applied(), game::SteeringInput::SteeringWheel);
  EXPECT_EQ(vehicle::VehicleSettings::Of(page.f.engine).mobileController, vehicle::MobileController::SteeringWheel);
}

TEST(SettingsToggles, AValueOutsideTheCycleIsNeitherShownNorAdvanced) {
  // Values just above the cycle, far above it and below zero. Zero is left out because it is also
  // what GetInt gives for a key that is not there.
  for (int stored : {4, 9, -1}) {
    SCOPED_TRACE(stored);
    Page page;
    for (const char* key : {"GRAPHIC", "Resulation", "FAR", "ControlType"}) page.f.prefs().SetInt(key, stored);
    // 4 is a valid traffic value, so 5 takes its place as the first one past the end of that
    // cycle.
    page.f.prefs().SetInt("Traffic", stored == 4 ? 5 : stored);
    // No graphics preset uses level 3 (they give 5, 2 and 0), so finding it unchanged proves that
    // none was applied.
    page.f.engine.renderSettings().qualityLevel = 3;
    page.Build();
    // Clicking must not bring a stray value back into the cycle: a stored 9 is still 9 afterwards,
    // not 1 or 10.
    for (const char* button : {"GraphicBTN", "ResulationBTN", "FarBTN", "TrafficBTN", "ControlType"})
      page.Button(button).Click();
    page.f.Frames(1);
    EXPECT_EQ(page.Int("GRAPHIC"), stored);
    EXPECT_EQ(page.Int("Traffic"), stored == 4 ? 5 : stored);
    for (const char* label : {"GraphicText", "ResulationText", "FarText", "TrafficText", "ControlTypeText"})
      EXPECT_EQ(page.Text(label), "scene text") << label;
    EXPECT_EQ(page.f.engine.renderSettings().qualityLevel, 3);
    EXPECT_EQ(page.f.engine.renderSettings().screenWidth, 1280);
    // applied() is empty rather than a default kind, so callers can tell that no steering choice
    // is in force.
    EXPECT_FALSE(page.control->applied().has_value());
  }
}

TEST(SettingsToggles, TheSteeringChoiceIsTheVehicleKitsMobileController) {
  struct Case {
    int stored;
    vehicle::MobileController kind;
  } cases[] = {{0, vehicle::MobileController::TouchScreen},
               {1, vehicle::MobileController::TouchScreen},
               {2, vehicle::MobileController::SteeringWheel},
               {3, vehicle::MobileController::Gyro},
               {7, vehicle::MobileController::Joystick}};  // outside the cycle: the kit's choice stays
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Page page;
    // No value in the cycle selects Joystick, so it works as a marker: if it is still there, the
    // toggle left the kit alone, as the stored 7 expects.
    vehicle::VehicleSettings::Of(page.f.engine).mobileController = vehicle::MobileController::Joystick;
    // Case 0 writes nothing, so the toggle stores its own 1 and ends at TouchScreen. It reaches
    // the same result as case 1 by the first-creation path.
    if (c.stored) page.f.prefs().SetInt("ControlType", c.stored);
    page.Build();
    page.f.Frames(1);
    EXPECT_EQ(vehicle::VehicleSettings::Of(page.f.engine).mobileController, c.kind);
  }
}

// Stored 1, 2 and 3 give levels 5, 2 and 0, the same mapping as the settings page, and the other
// values tried end at 3. Unlike the page, this component leaves the store as it found it, so a 0
// stays 0.
TEST(StartupGraphic, PutsTheStoredPresetInForce) {
  struct Case {
    int stored, quality;
  } cases[] = {{0, 3}, {1, 5}, {2, 2}, {3, 0}, {4, 3}, {-2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    GameFixture f;
    f.prefs().SetInt("GRAPHIC", c.stored);
    f.Start([](engine::Scene& s) { s.CreateObject("StartupGraphic").AddComponent<game::StartupGraphic>(); });
    EXPECT_EQ(f.engine.renderSettings().qualityLevel, c.quality);
    EXPECT_EQ(f.prefs().GetInt("GRAPHIC"), c.stored) << "it writes nothing";
  }
}

// These free functions give the same numbers as the page: far value 1 is 200 and resolution 2 is
// 900 by 506. A far value outside the table gives an empty result, which callers must check before
// using the distance.
TEST(SettingsValues, TheLevelSideReadsTheSameTables) {
  EXPECT_EQ(game::FarDistanceFor(1), 200.0f);
  EXPECT_EQ(game::FarDistanceFor(3), 400.0f);
  EXPECT_FALSE(game::FarDistanceFor(0));
  engine::RenderSettings settings;
  // Runs on untouched settings, before value 2 changes them. The order matters, as both calls
  // share one object.
  game::ApplyResolution(settings, 0);
  EXPECT_EQ(settings.screenWidth, 1280);
  game::ApplyResolution(settings, 2);
  EXPECT_EQ(settings.screenWidth, 900);
  EXPECT_EQ(settings.screenHeight, 506);
}

}  // namespace
