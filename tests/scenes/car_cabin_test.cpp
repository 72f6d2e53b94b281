// The cabin the first-person view shows sits inside the car: straight above every corner
// of the seat, the dashboard, the wheel and the hands, the body or its glass covers it
// (nothing of the cabin pokes out through the roof or the rear deck), and the driver's
// eye is under the roof too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "scenes/content/car_model.h"
#include "scenes/content/vehicle_roster.h"

namespace {

using engine::Vec3;

struct Triangle {
  Vec3 a, b, c;
};

// The car's shell, in the car's space: the body (with its roof panel) and the glass,
// its triangles filed by the 10 cm squares of the plan they reach over.
class Shell {
 public:
  explicit Shell(engine::GameObject& car) {
    for (const char* part : {"Body", "Glass"}) {
      engine::GameObject* object = car.FindChild(part);
      if (!object) {
        ADD_FAILURE() << "no " << part;
        continue;
      }
      const engine::Mesh& mesh = *object->GetComponent<engine::MeshRenderer>()->mesh;
      const engine::Mat4& m = object->WorldMatrix();
      for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Triangle t{m.TransformPoint(mesh.positions[mesh.indices[i]]),
                         m.TransformPoint(mesh.positions[mesh.indices[i + 1]]),
                         m.TransformPoint(mesh.positions[mesh.indices[i + 2]])};
        const int x0 = Cell(std::min({t.a.x, t.b.x, t.c.x})), x1 = Cell(std::max({t.a.x, t.b.x, t.c.x}));
        const int z0 = Cell(std::min({t.a.z, t.b.z, t.c.z})), z1 = Cell(std::max({t.a.z, t.b.z, t.c.z}));
        for (int x = x0; x <= x1; ++x)
          for (int z = z0; z <= z1; ++z) cells_[{x, z}].push_back(t);
      }
    }
  }

  // How high over `p` the shell's outermost surface is (the roof, over the cabin),
  // straight up; none where nothing covers it.
  std::optional<float> CoverAbove(Vec3 p) const {
    const auto cell = cells_.find({Cell(p.x), Cell(p.z)});
    if (cell == cells_.end()) return std::nullopt;
    std::optional<float> highest;
    for (const Triangle& t : cell->second) {
      // Where the vertical line through p crosses the triangle, by its barycentric
      // weights in the plan.
      const float d = (t.b.z - t.c.z) * (t.a.x - t.c.x) + (t.c.x - t.b.x) * (t.a.z - t.c.z);
      if (std::fabs(d) < 1e-12f) continue;
      const float wa = ((t.b.z - t.c.z) * (p.x - t.c.x) + (t.c.x - t.b.x) * (p.z - t.c.z)) / d;
      const float wb = ((t.c.z - t.a.z) * (p.x - t.c.x) + (t.a.x - t.c.x) * (p.z - t.c.z)) / d;
      const float wc = 1 - wa - wb;
      if (wa < 0 || wb < 0 || wc < 0) continue;
      const float y = wa * t.a.y + wb * t.b.y + wc * t.c.y;
      if (y > p.y && (!highest || y > *highest)) highest = y;
    }
    if (!highest) return std::nullopt;
    return *highest - p.y;
  }

 private:
  static int Cell(float v) { return static_cast<int>(std::floor(v * 10)); }
  std::map<std::pair<int, int>, std::vector<Triangle>> cells_;
};

void ExpectCabinUnderTheShell(engine::GameObject& car) {
  const Shell shell(car);
  engine::GameObject* cabin = car.FindChild("Cabin");
  ASSERT_NE(cabin, nullptr);
  std::vector<engine::GameObject*> pieces{cabin};
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (engine::GameObject* child : pieces[i]->children()) pieces.push_back(child);
  int checked = 0;
  for (engine::GameObject* piece : pieces) {
    const auto* renderer = piece->GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh) continue;
    const engine::Mat4& m = piece->WorldMatrix();
    // The worst corner of each piece: the one with the least cover over it.
    std::optional<float> worst;
    Vec3 worstAt;
    bool uncovered = false;
    for (const Vec3& local : renderer->mesh->positions) {
      const Vec3 p = m.TransformPoint(local);
      const std::optional<float> cover = shell.CoverAbove(p);
      ++checked;
      if (!cover) {
        uncovered = true;
        worstAt = p;
        break;
      }
      if (!worst || *cover < *worst) {
        worst = cover;
        worstAt = p;
      }
    }
    EXPECT_FALSE(uncovered) << piece->name() << " pokes out of the shell at " << worstAt.x << " " << worstAt.y
                            << " " << worstAt.z;
    // A centimetre of headroom under the shell, which has no thickness of its own.
    if (!uncovered && worst) {
      EXPECT_GE(*worst, 0.01f) << piece->name() << " touches the shell at " << worstAt.y;
    }
  }
  EXPECT_GT(checked, 100) << "the cabin has its pieces";
  engine::GameObject* eye = car.FindChild("Cabin/DriverEye");
  ASSERT_NE(eye, nullptr);
  const std::optional<float> headroom = shell.CoverAbove(eye->position());
  ASSERT_TRUE(headroom.has_value()) << "the driver's eye is out in the open";
  EXPECT_GT(*headroom, 0.05f);
}

TEST(CarCabin, EveryCarsCabinStaysUnderItsRoof) {
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  engine::Scene scene(engine, "Cars");
  std::vector<content::CarLook> looks;
  for (const content::RosterVehicle& v : content::VehicleRoster()) looks.push_back(v.look);
  // The town's saloon and coupe are shaped as the roster's Kamion Sedan and Kamion GT.
  for (const content::CarLook& look : content::TrafficLooks())
    if (look.displayName != "Kamion Sedan" && look.displayName != "Kamion GT") looks.push_back(look);
  for (const content::CarLook& look : looks) {
    SCOPED_TRACE(look.displayName);
    ExpectCabinUnderTheShell(content::BuildCarModel(scene, look));
  }
}

}  // namespace
