#include "scenes/content/tanker_model.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "scenes/content/meshes.h"

namespace content {
namespace {

using engine::Vec3;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kRadius = 1.1f;
constexpr int kSegments = 28;

// A surface turned about the barrel's axis (along Z at `axisY`) through the profile's
// (z, radius) points, from the rear end to the front.
std::shared_ptr<engine::Mesh> Lathe(const std::vector<std::pair<float, float>>& profile, float axisY) {
  MeshBuilder b;
  std::vector<uint32_t> last;
  for (const auto& [z, r] : profile) {
    std::vector<uint32_t> ring;
    for (int s = 0; s <= kSegments; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / kSegments;
      ring.push_back(b.Vertex({r * std::cos(a), axisY + r * std::sin(a), z}, {std::cos(a), std::sin(a), 0}));
    }
    if (!last.empty())
      for (int s = 0; s < kSegments; ++s) {
        // Out from the barrel's middle: away from the axis, and along it at the ends.
        const Vec3 mid = (b.position(last[s]) + b.position(ring[s + 1])) * 0.5f;
        const Vec3 outward = mid - Vec3{0, axisY, 0};
        b.TriangleFacing(last[s], last[s + 1], ring[s + 1], outward);
        b.TriangleFacing(last[s], ring[s + 1], ring[s], outward);
      }
    last = std::move(ring);
  }
  b.SmoothNormals();
  return b.Build("TankerBarrel");
}

TankerMeshes Make(float length, float axisY) {
  TankerMeshes m;
  const float half = length / 2 - 0.3f;  // where the straight barrel ends
  std::vector<std::pair<float, float>> profile;
  // The rear end dished outwards, the barrel, the front end.
  for (float t : {1.0f, 0.92f, 0.75f, 0.5f, 0.25f, 0.0f}) profile.push_back({-half - 0.3f * t, kRadius * std::sqrt(1 - t * t)});
  for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 0.92f, 1.0f}) profile.push_back({half + 0.3f * t, kRadius * std::sqrt(1 - t * t)});
  profile.front().second = profile.back().second = 0.001f;
  m.tank = Lathe(profile, axisY);

  MeshBuilder trim;
  for (float z : {-half + 0.5f, -half / 3, half / 3, half - 0.5f})
    trim.CylinderBetween({0, axisY, z - 0.06f}, {0, axisY, z + 0.06f}, kRadius + 0.03f, kSegments, false);
  for (float z : {-half / 2, half / 2}) {
    trim.CylinderBetween({0, axisY + kRadius - 0.05f, z}, {0, axisY + kRadius + 0.16f, z}, 0.32f, 16);
    trim.CylinderBetween({0, axisY + kRadius + 0.16f, z}, {0, axisY + kRadius + 0.2f, z}, 0.2f, 12);
  }
  trim.Box({0, axisY + kRadius + 0.04f, 0}, {0.5f, 0.04f, length - 2.8f});
  // The ladder up the rear end, to the walkway.
  const float ladderZ = -length / 2 - 0.08f;
  const float ladderFoot = 0.5f, ladderTop = axisY + kRadius + 0.1f;
  for (float x : {-0.22f, 0.22f})
    trim.Box({x, (ladderFoot + ladderTop) / 2, ladderZ}, {0.04f, ladderTop - ladderFoot, 0.04f});
  for (float y = ladderFoot + 0.1f; y < ladderTop - 0.1f; y += 0.32f) trim.Box({0, y, ladderZ}, {0.44f, 0.03f, 0.03f});
  m.trim = trim.Build("TankerTrim");

  MeshBuilder frame;
  for (float x : {-0.45f, 0.45f}) frame.Box({x, 0.85f, 0}, {0.16f, 0.3f, length});
  for (float z = -length / 2 + 0.6f; z < length / 2; z += 1.4f) frame.Box({0, 0.85f, z}, {1.6f, 0.1f, 0.12f});
  frame.Box({0, 1.0f, length / 2 - 1.1f}, {1.7f, 0.06f, 2.2f});  // the coupling plate over the kingpin
  // Cradles under the barrel.
  for (float z : {-half + 1.0f, 0.0f, half - 1.0f}) frame.Box({0, 1.02f, z}, {1.7f, 0.12f, 0.25f});
  // The landing legs, folded up short of the ground, with their feet.
  const float legZ = length / 2 - 2.4f;
  for (float x : {-0.55f, 0.55f}) {
    frame.Box({x, 0.55f, legZ}, {0.12f, 0.6f, 0.12f});
    frame.Box({x, 0.22f, legZ}, {0.3f, 0.05f, 0.3f});
  }
  frame.Box({0, 0.55f, legZ}, {1.1f, 0.06f, 0.06f});
  // Mudguards over the two axles, the side guards between the legs and the wheels, the bumper.
  for (float x : {-1.0f, 1.0f}) {
    frame.Box({x, 1.12f, -length / 2 + 1.8f}, {0.5f, 0.05f, 2.5f});
    frame.Box({x * 1.08f, 0.72f, 0.4f}, {0.04f, 0.12f, 3.6f});
    frame.Box({x * 1.08f, 0.45f, 0.4f}, {0.04f, 0.12f, 3.6f});
  }
  frame.Box({0, 0.55f, -length / 2 + 0.05f}, {2.3f, 0.16f, 0.16f});
  m.frame = frame.Build("TankerFrame");

  MeshBuilder lamps;
  for (float x : {-0.95f, 0.95f}) lamps.Box({x, 0.72f, -length / 2 - 0.02f}, {0.28f, 0.12f, 0.06f});
  m.lamps = lamps.Build("TankerLamps");
  return m;
}

}  // namespace

// The tankers made so far, by length and axis height.
struct TankerModels {
  std::map<std::pair<float, float>, TankerMeshes> made;
};

const TankerMeshes& Tanker(engine::Engine& engine, float length, float axisHeight) {
  auto& slot = engine.shared<TankerModels>().made[{length, axisHeight}];
  if (!slot.tank) slot = Make(length, axisHeight);
  return slot;
}

}  // namespace content
