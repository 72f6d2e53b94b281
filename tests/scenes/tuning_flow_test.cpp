// The tuning shop in the real game: a purchase shows on the car in the showroom, in the
// level and after coming back; a tampered store goes through every shop.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"
#include "game/save/save_keys.h"
#include "game/save/scramble.h"
#include "kits/ai/drive_control.h"
#include "game/tuning/suspension_distance.h"
#include "game/tuning/tuning_handler.h"
#include "scenes/content/tuning_items.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"
#include "scenes/tap.h"

namespace {

// Every path inside the tuning screen starts here. The home screen's buttons and
// "TuningBackToHome" are looked up without this prefix.
const std::string kPage = "MenuCanvas/TUNING_UI/";
// The scrambled key name of the roster's first model. It is appended to a plain prefix, as in
// "SELECTCOLOR_" + kS, to form the key of that car's saved choice.
const std::string kS = game::Scramble("LJHEFJWFJWBF");

// One run of the game on a headless engine. The constructor registers the scenes and loads the
// splash scene, so each test first calls RunUntil to reach the garage before it taps anything.
class Game {
 public:
  Game() : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 3) {
    engine.app().SetLauncher([](const std::vector<std::string>&) { return true; });
    scenes::RegisterAll(engine.scenes());
    engine.prefs().SetInt("Help", 1);
    engine.scenes().LoadNow(scenes::kSplash);
  }
  void Frames(int n) {
    for (int i = 0; i < n && engine.running(); ++i) engine.Frame(1.0 / 60);
  }
  // Looks at the scene's name before each frame, so a scene that is already open returns true
  // without running one. It gives up after 600 frames, ten seconds of game time, or sooner if the
  // engine stops.
  bool RunUntil(const std::string& scene) {
    for (int i = 0; i < 600 && engine.running(); ++i) {
      if (engine.scene()->name() == scene) return true;
      engine.Frame(1.0 / 60);
    }
    return false;
  }
  engine::GameObject* Find(const std::string& path) { return engine.scene()->Find(path); }
  // A failed ASSERT inside TapButton leaves only that helper, so the failure is recorded but the
  // test runs on to its next line. Each successful tap also advances the game by two frames.
  void Tap(const std::string& path) { testing_support::TapButton(engine, path); }
  // The part of the player's car (the object tagged "_PLAYER").
  engine::MeshRenderer* CarPart(const std::string& path) {
    // The path is relative to the car, not to the scene. A missing car, part or renderer gives
    // null, so a caller has to check before it reads the mesh.
    auto* car = engine.scene()->FindWithTag("_PLAYER");
    auto* part = car ? car->FindChild(path) : nullptr;
    return part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
  }
  // Scrambles both key and value. The SELECT… choices are stored differently: a plain prefix, a
  // scrambled car name and a plain integer.
  void SetScrambled(const std::string& key, const std::string& value) {
    engine.prefs().SetString(game::Scramble(key), game::Scramble(value));
  }
  engine::Engine engine;
};

TEST(TuningFlow, ABoughtRoofShowsInTheLevelAndBackInTheShowroom) {
  Game g;
  ASSERT_TRUE(g.RunUntil(scenes::kGarage));
  g.SetScrambled("REKT", "700");
  // Item 6 is saved before the tuning screen opens. The checks below expect colors[6] on the body
  // and on the newly bought roof alike, so the roof has to take the car's paint.
  g.engine.prefs().SetInt("SELECTCOLOR_" + kS, 6);
  g.Tap("TuningBTN");
  g.Tap(kPage + "CategoryPanel/Roof");
  g.Frames(1);
  // The icon's number is the zero-based item index: Icons2 has to end up as RoofMeshes()[2], the
  // third mesh.
  g.Tap(kPage + "RoofEvent/RoofPurchase/Icons2");
  g.Tap(kPage + "RoofEvent/RoofPurchase/FinalBuy");
  g.Tap("TuningBackToHome");
  g.Tap("StartBTN");
  g.Tap("FreeDriveBTN");
  ASSERT_TRUE(g.RunUntil(scenes::kCityLevel));
  g.Frames(1);
  // Stops the test here if the roof is missing, because the next lines dereference the renderer.
  ASSERT_NE(g.CarPart("RoofMount/Roof"), nullptr);
  EXPECT_EQ(g.CarPart("RoofMount/Roof")->mesh, content::RoofMeshes()[2]);
  EXPECT_EQ(g.CarPart("RoofMount/Roof")->sharedMaterial(), content::Tuning().colors[6]);
  EXPECT_EQ(g.CarPart("Body")->sharedMaterial(), content::Tuning().colors[6]);
  // A stale "InShop" (the game was closed in a shop) does not keep the car bare.
  g.engine.prefs().SetInt("InShop", 1);
  g.Tap("GarageBTN");
  ASSERT_TRUE(g.RunUntil(scenes::kGarage));
  g.Frames(1);
  EXPECT_EQ(g.CarPart("RoofMount/Roof")->mesh, content::RoofMeshes()[2]);
  EXPECT_EQ(g.CarPart("Body")->sharedMaterial(), content::Tuning().colors[6]);
}

TEST(TuningFlow, TheOpenCategorysButtonIsGreenInTheGarage) {
  Game g;
  ASSERT_TRUE(g.RunUntil(scenes::kGarage));
  g.Tap("TuningBTN");
  g.Tap(kPage + "CategoryPanel/Wheels");
  g.Frames(1);
  // Comparing the opened category with an unopened one means that painting every button green, or
  // none, fails.
  EXPECT_EQ(g.Find(kPage + "CategoryPanel/Wheels")->GetComponent<engine::Image>()->color,
            game::TuningHandler::kGreen);
  EXPECT_EQ(g.Find(kPage + "CategoryPanel/Roof")->GetComponent<engine::Image>()->color,
            game::TuningHandler::kWhite);
  EXPECT_TRUE(g.Find(kPage + "WheelEvent/WheelPurchase")->activeInHierarchy());
}

TEST(TuningFlow, ATamperedStoreGoesThroughEveryShopWithoutHarm) {
  // Each of these is joined to kS and given the same integer, so all the choices of this one car
  // are damaged together.
  const char* selections[] = {"SELECTCOLOR_", "SELECTSKIN_", "SELECTRIM_", "SELECTEWHEELCOLOR_", "SELECTSUSPENSION_",
                              "SELECTSPOILER_", "SELECTROOF_", "SELECTHOOD_", "SELECTEGZOZ_", "SELECTFRONTLIGHT_",
                              "SELECTREARLIGHT_", "SELECTSIDELOGO_", "SELECTCAPOTL_", "SELECTCAPOTR_", "SELECTGLASSL_",
                              "SELECTGLASSR_", "SkinOn"};
  for (int value : {-3, 57}) {
    SCOPED_TRACE(value);
    Game g;
    ASSERT_TRUE(g.RunUntil(scenes::kGarage));
    for (const char* prefix : selections) g.engine.prefs().SetInt(prefix + kS, value);
    // This key ends at its underscore with no car name after it, so it is set on its own and is
    // not restored in the loops below.
    g.engine.prefs().SetInt("SELECTCARNM_", value);
    g.Tap("TuningBTN");
    // LogosBTN has to stay last: the loop after this one taps tabs under LogosEvent, and TapButton
    // requires them to be shown.
    for (const char* button : {"BodyColor", "Wheels", "WheelColor", "Suspension", "Spoiler", "Roof", "Hood", "Egzoz",
                               "Skin", "FrontLightButton", "RearLightButton", "LogosBTN"}) {
      g.Tap(kPage + "CategoryPanel/" + button);
      g.Frames(2);
      // First openings write their defaults; put the damage back so every shop meets it.
      for (const char* prefix : selections) g.engine.prefs().SetInt(prefix + kS, value);
      g.Frames(2);
    }
    for (const char* tab : {"CapotLogoLTab", "CapotLogoRTab", "GlassLogoLTab", "GlassLogoRTab"}) {
      g.Tap(kPage + "LogosEvent/" + tab);
      g.Frames(2);
    }
    g.Tap(kPage + "CategoryPanel/Roof");
    g.Tap(kPage + "RoofEvent/RoofPurchase/FinalBuy");
    // "CarName" that is not Base64: the shops and the applier stop and wait.
    g.engine.prefs().SetString(game::Scramble("CarName"), "%%%");
    g.Frames(3);
    g.Tap(kPage + "CategoryPanel/Skin");
    g.Frames(3);
    g.Tap("TuningBackToHome");
    g.Frames(2);
    // Besides surviving, the game must still be in the garage with its home screen showing, so the
    // way back works even with the damaged car name.
    EXPECT_EQ(g.engine.scene()->name(), scenes::kGarage);
    EXPECT_TRUE(g.Find("HOME_UI")->activeInHierarchy());
  }
}

TEST(TuningFlow, ASavedSuspensionLiftsTheLevelsCarOnItsSprings) {
  // The same car in the level on the lowest and on the highest item.
  float rest[2] = {};
  // Indexes into suspensionDistances. The run number picks the slot in rest, so run 1 uses item 3
  // and fills rest[1].
  const int items[2] = {0, 3};
  for (int run = 0; run < 2; ++run) {
    Game g;
    ASSERT_TRUE(g.RunUntil(scenes::kGarage));
    g.engine.prefs().SetInt("SELECTSUSPENSION_" + kS, items[run]);
    g.engine.prefs().SetInt(game::keys::kTraffic, 4);  // traffic on both roads
    g.Tap("StartBTN");
    g.Tap("FreeDriveBTN");
    ASSERT_TRUE(g.RunUntil(scenes::kCityLevel));
    // Three seconds of game time for the car to settle on its springs, since its height is read
    // just below.
    g.Frames(180);
    auto* car = g.engine.scene()->FindWithTag("_PLAYER");
    ASSERT_NE(car, nullptr);
    auto* wheel = car->FindChild("Wheel_FL");
    ASSERT_NE(wheel, nullptr);
    EXPECT_FLOAT_EQ(game::SuspensionDistanceOf(*wheel), content::Tuning().suspensionDistances[items[run]]);
    rest[run] = car->position().y;
    // The traffic on the loop keeps its stock look: only the player's car has part tags.
    ASSERT_FALSE(g.engine.scene()->FindComponents<ai::DriveControl>().empty());
    for (auto* part : g.engine.scene()->FindAllWithTag("SPORT_BODY")) {
      // Climbs to the topmost ancestor, which must be the player's car itself, so that car has to
      // stay a root object. The check above that traffic exists keeps this from passing on an
      // empty road.
      auto* root = part;
      while (root->parent()) root = root->parent();
      EXPECT_EQ(root, car);
    }
  }
  // Both heights are filled in by now, because a failed ASSERT in either run would have left the
  // test. The highest item must raise the car by more than 0.1 units.
  EXPECT_GT(rest[1] - rest[0], 0.1f);
}

}  // namespace
