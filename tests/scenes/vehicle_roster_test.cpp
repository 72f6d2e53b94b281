// The roster as the showroom and the levels rely on it, and its car models as built.
#include "scenes/content/vehicle_roster.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "game/garage/light_options.h"
#include "scenes/content/tanker_model.h"

namespace {

TEST(VehicleRoster, OrderKeysPricesAndLights) {
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  const auto& roster = content::VehicleRoster();
  // The minimum matches the later checks: seven trucks and at least five cars make twelve. It also
  // guards the access to roster[0].
  ASSERT_GE(roster.size(), 12u);
  EXPECT_EQ(roster[0].keyName, "LJHEFJWFJWBF");
  int cars = 0;
  std::set<std::string> names, keys;
  for (std::size_t i = 0; i < roster.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& v = roster[i];
    const bool truck = v.look.style == content::BodyStyle::TruckCab;
    // Compares two conditions, so it fails both for a truck outside 1 to 7 and for a car inside
    // that range.
    EXPECT_EQ(truck, i >= 1 && i <= 7) << "the trucks are models 1 to 7";
    cars += !truck;
    EXPECT_TRUE(names.insert(v.look.displayName).second) << "names find the models";
    EXPECT_TRUE(keys.insert(v.keyName).second);
    // Models 0 to 7, the first car and the seven trucks, cost nothing. From index 8 on, a price
    // must lie between 6000 and 40000 inclusive.
    if (i < 8) {
      EXPECT_EQ(v.price, 0);
    } else {
      EXPECT_GE(v.price, 6000);
      EXPECT_LE(v.price, 40000);
    }
    // CarHasLightOptions decides by index alone, so reordering the roster means keeping that
    // function in step with the hasLights flags.
    EXPECT_EQ(v.hasLights, game::CarHasLightOptions(static_cast<int32_t>(i)));
    EXPECT_GT(v.motor, 0);
    EXPECT_LE(v.motor, content::kRatingMax);
    EXPECT_GT(v.speed, 0);
    EXPECT_LE(v.speed, content::kRatingMax);
    ASSERT_NE(content::RosterLogo(engine, static_cast<int>(i)), nullptr);
    EXPECT_NE(content::RosterLogo(engine, static_cast<int>(i))->texture, nullptr);
  }
  EXPECT_GE(cars, 5);
  // The index one past the end must give null rather than a logo.
  EXPECT_EQ(content::RosterLogo(engine, static_cast<int>(roster.size())), nullptr);
}

TEST(VehicleRoster, EveryModelCarriesItsPartsAndWheels) {
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  const auto& roster = content::VehicleRoster();
  engine.scenes().Register("Cars", [&](engine::SceneRecipe& r) {
    r.AddStage([&](engine::Scene& s) {
      // All models are built into one scene and switched off at once. The loop below then switches
      // on one at a time, which the exact rim counts depend on.
      for (const auto& v : roster) content::BuildCarModel(s, v.look).SetActive(false);
    });
  });
  engine.scenes().LoadNow("Cars");
  engine.Frame(1.0 / 60);
  for (const auto& v : roster) {
    SCOPED_TRACE(v.look.displayName);
    engine::GameObject* root = engine.scene()->Find(v.look.displayName);
    ASSERT_NE(root, nullptr);
    root->SetActive(true);
    for (const std::string& tag : content::AllPartTags()) {
      bool found = false;
      // The position argument 0 makes rfind a prefix test: the object counts only if its path
      // begins with this model's name.
      for (auto* o : engine.scene()->FindAllWithTag(tag)) found |= o->Path().rfind(v.look.displayName, 0) == 0;
      // The spoiler is the one part a look may lack. For a look without one, its absence is
      // accepted and its presence is not checked.
      if (tag != "SPORT_SPOILER" || v.look.spoiler) {
        EXPECT_TRUE(found) << tag;
      }
    }
    const auto rims = engine.scene()->FindAllWithTag("SPORT_RIM").size();
    EXPECT_EQ(rims, v.look.style == content::BodyStyle::TruckCab ? 6u : 4u);
    root->SetActive(false);
  }
}

// A car model's meshes and materials are the engine's: the garage and the level share
// them, and they go with the engine.
TEST(CarModelAssets, AreSharedByScenesAndReleasedWithTheEngine) {
  // Weak pointers observe the assets without owning them. Shared pointers here would keep the
  // assets alive and make the expiry checks after the block fail.
  std::weak_ptr<engine::Mesh> meshes[2];
  std::weak_ptr<engine::Material> paints[2];
  {
    engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
    for (int n = 0; n < 2; ++n) {
      const std::string name = "Scene" + std::to_string(n);
      // The arrays are captured by reference so that the results reach the test, but n by value,
      // so each recipe keeps its own slot.
      engine.scenes().Register(name, [&meshes, &paints, n](engine::SceneRecipe& r) {
        r.AddStage([&meshes, &paints, n](engine::Scene& s) {
          auto* body = content::BuildCarModel(s, content::SportsCarLook()).GetComponentInChildren<engine::MeshRenderer>();
          meshes[n] = body->mesh;
          paints[n] = body->sharedMaterial();
        });
      });
      engine.scenes().LoadNow(name);
      engine.Frame(1.0 / 60);
    }
    // Has to come before the comparisons: two expired pointers both lock to null and would compare
    // equal, passing without any sharing.
    ASSERT_FALSE(meshes[0].expired()) << "kept while the engine lives";
    EXPECT_EQ(meshes[0].lock(), meshes[1].lock());
    EXPECT_EQ(paints[0].lock(), paints[1].lock());
  }
  // The engine was destroyed at the end of the block above, so anything still holding the mesh or
  // the paint shows up here.
  EXPECT_TRUE(meshes[0].expired());
  EXPECT_TRUE(paints[0].expired());
}

// The tanker's meshes likewise: one set for every trailer of the run, none after it.
TEST(TankerModels, AreMadeOnceForTheEngineAndReleasedWithIt) {
  std::weak_ptr<engine::Mesh> tank;
  {
    engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
    tank = content::Tanker(engine, 12, 2).tank;
    // The same engine, length and second argument must return the very same mesh. If nothing but
    // the first call's result had owned it, lock() would give null and this would fail.
    EXPECT_EQ(content::Tanker(engine, 12, 2).tank, tank.lock());
    EXPECT_NE(content::Tanker(engine, 10, 2).tank, tank.lock()) << "another length is another barrel";
    engine::Engine other(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
    // A second engine has to make its own mesh even for equal arguments, so the models cannot be
    // kept in one store shared by all engines.
    EXPECT_NE(content::Tanker(other, 12, 2).tank, tank.lock());
  }
  EXPECT_TRUE(tank.expired());
}

}  // namespace
