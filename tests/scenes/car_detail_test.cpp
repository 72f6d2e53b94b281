// The car models' coarser meshes, drawn far off, in shadow maps and on the corner map:
// every car and every rim the shop sells has them, and they cost a fraction of the whole.
// Their middle meshes, drawn from the chase camera, cost about a third of the whole and
// keep its outline.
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

float Top(const engine::Mesh& m) {
  float y = -1e9f;
  for (const engine::Vec3& p : m.positions) y = std::max(y, p.y);
  return y;
}

// The parts that carry most of a car's triangles have a middle level between the whole
// mesh and the far one: about a third of the whole, as large within a centimetre or two
// (a pixel from the chase camera), and the body and glass keep their skins and the painted
// roof on top. The shop's rims, which every car wears, have one too. The springs, up in
// the arches, are left out from there on.
TEST(CarDetail, TheHeavyPartsOfEveryCarHaveAMiddleLevel) {
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  engine::Scene scene(engine, "Cars");
  for (const content::RosterVehicle& v : content::VehicleRoster()) {
    engine::GameObject& car = content::BuildCarModel(scene, v.look);
    const auto& spring = car.FindChild("Wheel_FL/Spring")->GetComponent<engine::MeshRenderer>()->mesh;
    ASSERT_NE(spring->middle, nullptr);
    EXPECT_EQ(spring->middle->triangleCount(), 0u) << v.look.displayName;
    for (const char* part : {"Body", "Glass", "Wheel_FL/Tyre", "Wheel_FL/Rim"}) {
      SCOPED_TRACE(v.look.displayName + " " + part);
      engine::GameObject* object = car.FindChild(part);
      ASSERT_NE(object, nullptr);
      const auto& whole = object->GetComponent<engine::MeshRenderer>()->mesh;
      const auto& middle = whole->middle;
      ASSERT_NE(middle, nullptr);
      ASSERT_NE(whole->coarser, nullptr);
      EXPECT_LT(middle->triangleCount() * 2, whole->triangleCount());
      EXPECT_GT(middle->triangleCount() * 5, whole->triangleCount());
      EXPECT_GT(middle->triangleCount(), whole->coarser->triangleCount());
      EXPECT_NEAR(middle->bounds().radius, whole->bounds().radius, 0.02f);
      EXPECT_NEAR(Top(*middle), Top(*whole), 0.02f);
      EXPECT_EQ(middle->normals.size(), middle->positions.size());
      EXPECT_EQ(middle->uvs.size(), middle->positions.size());
    }
    const auto& body = car.FindChild("Body")->GetComponent<engine::MeshRenderer>()->mesh;
    const auto& glass = car.FindChild("Glass")->GetComponent<engine::MeshRenderer>()->mesh;
    EXPECT_GT(Top(*body->middle), Top(*glass)) << v.look.displayName << ": the roof stays painted";
  }
  for (const auto& rim : content::RimMeshes()) {
    SCOPED_TRACE(rim->name);
    ASSERT_NE(rim->middle, nullptr);
    EXPECT_LT(rim->middle->triangleCount() * 2, rim->triangleCount());
    EXPECT_GT(rim->middle->triangleCount(), rim->coarser->triangleCount());
  }
}

// Far off, on maps and in its flat shadow a car is its outline: the body, glass and
// tyres in a fraction of their far meshes' triangles, the body and glass together and
// each tyre as large within a few centimetres; the rims inside the tyres and the
// exhausts under the body have empty ones.
TEST(CarDetail, ACarsOutlineIsAFewTrianglesAsLargeAsTheCar) {
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  engine::Scene scene(engine, "Cars");
  for (const content::RosterVehicle& v : content::VehicleRoster()) {
    engine::GameObject& car = content::BuildCarModel(scene, v.look);
    // The box round some meshes (all in the car's own space).
    struct Box {
      engine::Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
      void Add(const engine::Mesh& m) {
        const engine::MeshBounds& b = m.bounds();
        lo = engine::Min(lo, b.center - b.extent);
        hi = engine::Max(hi, b.center + b.extent);
      }
    };
    for (const std::vector<const char*>& group : {std::vector<const char*>{"Body", "Glass"}, {"Wheel_FL/Tyre"}}) {
      SCOPED_TRACE(v.look.displayName + " " + group[0]);
      Box outline, whole;
      for (const char* part : group) {
        const auto& mesh = car.FindChild(part)->GetComponent<engine::MeshRenderer>()->mesh;
        ASSERT_NE(mesh->outline, nullptr) << part;
        EXPECT_GT(mesh->outline->triangleCount(), 0u) << part;
        EXPECT_LE(mesh->outline->triangleCount() * 3, mesh->coarser->triangleCount()) << part;
        outline.Add(*mesh->outline);
        whole.Add(*mesh);
      }
      EXPECT_LT((outline.lo - whole.lo).Length(), 0.04f);
      EXPECT_LT((outline.hi - whole.hi).Length(), 0.04f);
    }
    for (const char* part : {"Wheel_FL/Rim", "ExhaustMount/Exhaust"}) {
      const auto& mesh = car.FindChild(part)->GetComponent<engine::MeshRenderer>()->mesh;
      ASSERT_NE(mesh->outline, nullptr) << v.look.displayName << " " << part;
      EXPECT_EQ(mesh->outline->triangleCount(), 0u) << v.look.displayName << " " << part;
    }
  }
  for (const auto& rim : content::RimMeshes()) EXPECT_EQ(rim->outline->triangleCount(), 0u) << rim->name;
  for (const auto& pipes : content::ExhaustMeshes()) EXPECT_EQ(pipes->outline->triangleCount(), 0u) << pipes->name;
}

}  // namespace
