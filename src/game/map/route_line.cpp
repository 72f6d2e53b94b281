#include "game/map/route_line.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "game/save/save_keys.h"

namespace game {
namespace {

using engine::Vec3;

// How far the car moves before its way is worked out again.
constexpr float kRerouteDistance = 3;

float GroundDistance(Vec3 a, Vec3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)); }

// To the right of a heading on the ground (+X of +Z), of unit length; zero for none.
Vec3 RightOf(Vec3 from, Vec3 to) {
  const float dx = to.x - from.x, dz = to.z - from.z, length = std::sqrt(dx * dx + dz * dz);
  if (length <= 0) return {};
  return {dz / length, 0, -dx / length};
}

}  // namespace

void BuildBand(engine::Mesh& mesh, const std::vector<Vec3>& points, float width, float lift) {
  mesh.positions.clear();
  mesh.normals.clear();
  mesh.uvs.clear();
  mesh.indices.clear();
  ++mesh.version;
  if (points.size() < 2) return;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 in = i > 0 ? RightOf(points[i - 1], points[i]) : Vec3{};
    const Vec3 out = i + 1 < n ? RightOf(points[i], points[i + 1]) : Vec3{};
    Vec3 side = in + out;
    const float length = side.Length();
    side = length > 0 ? side * (1 / length) : Vec3{};
    // A mitred corner: half the width across each piece, at most three times that out.
    const Vec3 piece = i > 0 ? in : out;
    const float across = std::max(side.x * piece.x + side.z * piece.z, 1.0f / 3);
    const Vec3 half = side * (width / 2 / across);
    const Vec3 ground{points[i].x, lift, points[i].z};
    for (const Vec3& corner : {ground - half, ground + half}) {
      mesh.positions.push_back(corner);
      mesh.normals.push_back({0, 1, 0});
      mesh.uvs.push_back({0, 0});
    }
  }
  // Seen from above (+X right, +Z up) each piece's left, next left, next right, right
  // run clockwise: the band faces up.
  for (uint32_t i = 0; i + 1 < n; ++i) {
    const uint32_t left = 2 * i, right = left + 1, nextLeft = left + 2, nextRight = left + 3;
    mesh.indices.insert(mesh.indices.end(), {left, nextLeft, nextRight, left, nextRight, right});
  }
}

void RouteLine::OnCreated() {
  mesh_ = std::make_shared<engine::Mesh>();
  mesh_->name = "RouteLine";
  if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) {
    renderer->mesh = mesh_;
    renderer->enabled = false;
  }
}

void RouteLine::OnBeforeDraw() {
  const Destination* lit = nullptr;
  if (engine().prefs().GetInt(keys::kCarryingCargo) == 1)
    for (const Destination& d : destinations)
      if (d.zone && d.zone->activeInHierarchy()) {
        lit = &d;
        break;
      }
  const engine::GameObject* player = lit ? scene().FindWithTag("_PLAYER") : nullptr;
  if (!lit || !player || !streets) {
    destination_.reset();
    routedTo_ = -1;
    if (!points_.empty()) {
      points_.clear();
      Draw();
    }
    return;
  }
  destination_ = lit->zone->position();
  const Vec3 at = player->position();
  if (lit->node == routedTo_ && GroundDistance(at, routedFrom_) < kRerouteDistance) return;
  routedTo_ = lit->node;
  routedFrom_ = at;
  points_ = streets->Route(at, lit->node);
  Draw();
}

void RouteLine::Draw() {
  BuildBand(*mesh_, points_, width, lift);
  if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) renderer->enabled = points_.size() >= 2;
}

void RouteLine::Describe(engine::Fields& fields) const {
  fields.Add("pointCount", static_cast<int>(points_.size()));
  for (std::size_t i = 0; i < points_.size(); ++i) fields.Add("point" + std::to_string(i), points_[i]);
  fields.Add("routed", destination_.has_value());
  if (destination_) fields.Add("destination", *destination_);
}

}  // namespace game
