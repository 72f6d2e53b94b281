// The car models' coarser meshes, drawn far off, in shadow maps and on the corner map:
// every car and every rim the shop sells has them, and they cost a fraction of the whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "scenes/content/tuning_meshes.h"
#include "scenes/content/vehicle_roster.h"

namespace {

// Triangles of the car's outside (the cabin is seen only from the driver's seat), whole
// and as drawn from afar.
struct Cost {
  long whole = 0, plain = 0;
};

Cost OutsideCost(engine::GameObject& object) {
  Cost cost;
  if (object.name() == "Cabin") return cost;
  if (auto* r = object.GetComponent<engine::MeshRenderer>()) {
    cost.whole = static_cast<long>(r->mesh->triangleCount());
    cost.plain = static_cast<long>((r->mesh->coarser ? r->mesh->coarser : r->mesh)->triangleCount());
  }
  for (engine::GameObject* child : object.children()) {
    const Cost c = OutsideCost(*child);
    cost.whole += c.whole;
    cost.plain += c.plain;
  }
  return cost;
}

TEST(CarDetail, EveryCarFromAfarCostsAFifthOfItsWholeModel) {
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  engine::Scene scene(engine, "Cars");
  for (const content::RosterVehicle& v : content::VehicleRoster()) {
    SCOPED_TRACE(v.look.displayName);
    engine::GameObject& car = content::BuildCarModel(scene, v.look);
    const Cost cost = OutsideCost(car);
    EXPECT_GT(cost.whole, 10000) << "the whole model keeps its detail";
    EXPECT_LT(cost.plain * 5, cost.whole);
    // The body and the glass keep their outline: their plain meshes reach as far, within
    // 10 cm (a pixel or two where they are drawn).
    for (const char* part : {"Body", "Glass"}) {
      const auto& mesh = car.FindChild(part)->GetComponent<engine::MeshRenderer>()->mesh;
      ASSERT_NE(mesh->coarser, nullptr) << part;
      EXPECT_NEAR(mesh->coarser->bounds().radius, mesh->bounds().radius, 0.1f) << part;
      EXPECT_EQ(mesh->coarser->uvs.size(), mesh->coarser->positions.size()) << part << " wears the skins too";
    }
    // The painted roof panel stays on: from afar (and from the map above) the roof is
    // the car's colour, not the glass under it.
    auto top = [](const engine::Mesh& m) {
      float y = -1e9f;
      for (const engine::Vec3& p : m.positions) y = std::max(y, p.y);
      return y;
    };
    const auto& body = car.FindChild("Body")->GetComponent<engine::MeshRenderer>()->mesh;
    const auto& glass = car.FindChild("Glass")->GetComponent<engine::MeshRenderer>()->mesh;
    EXPECT_NEAR(top(*body->coarser), top(*body), 0.01f);
    EXPECT_GT(top(*body->coarser), top(*glass));
  }
}

TEST(CarDetail, EveryRimTheShopSellsHasAPlainerOne) {
  for (const auto& rim : content::RimMeshes()) {
    SCOPED_TRACE(rim->name);
    ASSERT_NE(rim->coarser, nullptr);
    EXPECT_FALSE(rim->coarser->indices.empty());
    EXPECT_LT(rim->coarser->triangleCount() * 2, rim->triangleCount());
  }
}

}  // namespace
