/*
 * Builds a small garage scene for the tuning tests and drives it as a player would. BuildGarage
 * writes the save entries first and then starts the scene, so that the car and the page find them;
 * it is a free function so that a test can run it on fixtures of its own. TuningRig wraps it
 * around one fixture per test. The usual order is Build, further stored values, OpenPage,
 * OpenCategory and then taps, with results read back from the store, the labels and the renderers
 * of the car's parts.
 */
#pragma once
// A garage in miniature: the save store, one showroom car wearing its saved tuning and
// the real tuning page, with taps and look-ups by path.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh_renderer.h"
#include "game/game_fixture.h"
#include "game/save/scramble.h"
#include "game/save/scrambled_prefs.h"
#include "game/tuning/part_shop.h"
#include "game/tuning/suspension_distance.h"
#include "game/tuning/tuning_handler.h"
#include "scenes/car_tuning.h"
#include "scenes/content/car_model.h"
#include "scenes/content/tuning_items.h"
#include "scenes/tuning_page.h"
#include "scenes/ui_kit.h"

namespace tuning_test {

// Stored scrambled as the value of "CarName" and, scrambled again by S(), used as the ending of
// this car's tuning keys.
inline const std::string kCar = "LJHEFJWFJWBF";
inline const std::string kCarRoot = "ShowroomCars/Kamion GT/";
inline const std::string kPage = "MenuCanvas/TUNING_UI/";

// A returning player with `coins` whose selected car is `car`.
inline void BuildGarage(testing_support::GameFixture& f, const std::string& coins = "2000",
                        const std::string& car = kCar) {
  f.SetScrambled("FIRST_11212", "A");
  f.SetScrambled("REKT", coins);
  f.SetScrambled("CarName", car);
  f.Start([](engine::Scene& s) {
    auto& prefs = s.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
    auto& cars = s.CreateObject("ShowroomCars");
    scenes::WearSavedTuning(content::BuildCarModel(s, content::SportsCarLook(), &cars));
    scenes::BuildTuningPage(s, scenes::MakeCanvas(s, "MenuCanvas"), &prefs);
  });
}

class TuningRig : public ::testing::Test {
 protected:
  void Build(const std::string& coins = "2000", const std::string& car = kCar) { BuildGarage(f, coins, car); }
  void OpenPage() {
    Object("MenuCanvas/TUNING_UI").SetActive(true);
    f.Frames(1);
  }
  // Opens the category's panel as a player does, and lets its shop run a frame.
  void OpenCategory(const std::string& button) {
    Tap(kPage + "CategoryPanel/" + button);
    f.Frames(1);
  }
  engine::GameObject& Object(const std::string& path) {
    auto* o = f.scene().Find(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return *o;
  }
  // A button counts as reachable only if all its parents are active too, so a tap in a closed
  // panel fails. The assertion returns from this function alone; the calling test goes on.
  void Tap(const std::string& path) {
    auto& o = Object(path);
    ASSERT_TRUE(o.activeInHierarchy()) << path;
    testing_support::Tap(f, *o.GetComponent<engine::Button>());
  }
  game::PartShop& Shop(const std::string& name) { return *f.scene().Find(name)->GetComponent<game::PartShop>(); }
  std::string ShopPath(const std::string& panel, const std::string& shop) { return kPage + panel + "/" + shop + "/"; }
  engine::MeshRenderer& Part(const std::string& path) { return *Object(kCarRoot + path).GetComponent<engine::MeshRenderer>(); }
  std::string Label(const std::string& path) { return engine::FirstChildText(Object(path))->text; }

  static std::string S() { return game::Scramble(kCar); }
  // Takes the complete key: tuning entries need S() appended by the caller, while "InShop" is used
  // bare.
  int Int(const std::string& key) { return f.prefs().GetInt(key); }
  void SetInt(const std::string& key, int v) { f.prefs().SetInt(key, v); }
  std::string Coins() { return f.GetScrambled("REKT"); }

  testing_support::GameFixture f;
};

}  // namespace tuning_test
