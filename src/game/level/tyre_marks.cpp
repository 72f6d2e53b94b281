/*
 * Draws skid marks and tyre smoke for the wheels found under its object. OnFrame tests each
 * wheel's ground contact, feeds the slides into `marks_` and `puffs_`, and ages the puffs;
 * OnBeforeDraw then turns both lists into meshes in world space. The marks mesh is rebuilt only
 * when `marksChanged_` is set, the smoke mesh for each picture while there are puffs, as they move
 * and must face the camera. The quality preset caps both lists.
 */
#include "game/level/tyre_marks.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"
#include "engine/scene.h"

namespace game {
namespace {

using engine::Vec3;

constexpr int kSmokeStages = 4;   // columns of the smoke texture, each paler than the last
constexpr float kMarkLift = 0.03f;  // m above the road, clear of its depth

// Soft round puffs in four columns from thick to thin: a puff reads its column by age,
// so one mesh holds puffs of every age.
std::shared_ptr<engine::Texture> SmokeTexture() {
  // Built on the first call and shared by later ones: 4 columns of 32 texels, 128 x 32 in all.
  static const std::shared_ptr<engine::Texture> texture = [] {
    constexpr int kCell = 32;
    auto t = std::make_shared<engine::Texture>();
    t->name = "TyreSmoke";
    t->width = kCell * kSmokeStages;
    t->height = kCell;
    t->pixels.resize(static_cast<std::size_t>(t->width) * t->height * 4);
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < t->width; ++x) {
        const int stage = x / kCell;
        // Texel centres are mapped to -1..1 within the column, so `r` is 0 at the puff's middle
        // and 1 where the circle meets the cell's edge.
        const float dx = ((x % kCell) + 0.5f) / kCell * 2 - 1, dy = (y + 0.5f) / kCell * 2 - 1;
        const float r = std::sqrt(dx * dx + dy * dy);
        // A lumpy edge, so that overlapping puffs do not read as discs.
        const float lump = 0.12f * std::sin(std::atan2(dy, dx) * 5 + static_cast<float>(stage));
        const float fall = std::clamp(1 - r / (0.95f + lump), 0.0f, 1.0f);
        // Squaring softens the rim. The opacity stays below 0.62 in column 0 and below 0.62 - 0.45
        // = 0.17 in column 3.
        const float alpha = fall * fall * (0.62f - 0.15f * static_cast<float>(stage));
        uint8_t* p = &t->pixels[(static_cast<std::size_t>(y) * t->width + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
      }
    return t;
  }();
  return texture;
}

engine::GameObject& MeshObject(engine::Scene& scene, const char* name, std::shared_ptr<engine::Mesh> mesh,
                               engine::Color color, std::shared_ptr<engine::Texture> texture) {
  engine::GameObject& object = scene.CreateObject(name);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->color = color;
  material->unlit = true;
  material->mainTexture = std::move(texture);
  renderer.SetSharedMaterial(std::move(material));
  object.SetActive(false);
  return object;
}

}  // namespace

void TyreMarks::OnStart() {
  std::vector<engine::WheelCollider*> colliders;
  gameObject().GetComponentsInChildren(colliders, true);
  for (engine::WheelCollider* c : colliders) wheels_.push_back({c});
  marksMesh_ = std::make_shared<engine::Mesh>();
  marksMesh_->name = "SkidMarks";
  smokeMesh_ = std::make_shared<engine::Mesh>();
  smokeMesh_->name = "TyreSmoke";
  marksObject_ = &MeshObject(scene(), "SkidMarks", marksMesh_, {0.06f, 0.06f, 0.07f, 0.6f}, nullptr);
  smokeObject_ = &MeshObject(scene(), "TyreSmoke", smokeMesh_, engine::Color::Rgb(0xDDE1E6, 0.999f), SmokeTexture());
}

bool TyreMarks::Sliding(const engine::WheelHit& hit, float speed) const {
  // Slip at a crawl leaves nothing. From `minSpeed` up, sideways slip counts either way, while
  // forward slip has a floor, `lockSlip`, and a ceiling, `spinSlip`.
  if (speed < minSpeed) return false;
  return std::fabs(hit.sidewaysSlip) > sidewaysSlip || hit.forwardSlip < lockSlip || hit.forwardSlip > spinSlip;
}

void TyreMarks::AddMark(Vec3 from, Vec3 to, Vec3 up) {
  const Vec3 along = to - from;
  Vec3 side = engine::Cross(up, along);
  // The cross product vanishes when the two points coincide or the step runs along `up`; there is
  // then no direction to widen the piece in.
  if (side.Length() < 1e-4f) return;
  side = engine::Normalized(side) * (markWidth * 0.5f);
  const Vec3 lift = up * kMarkLift;
  marks_.push_back({{from - side + lift, from + side + lift, to + side + lift, to - side + lift}});
  // A negative preset is raised to 0 before the unsigned cast, which would make it huge. The
  // oldest pieces go first, and the trim happens as a mark is added, so a lowered preset takes
  // effect with the next one.
  const auto budget = static_cast<std::size_t>(std::max(engine::PresetFor(engine().renderSettings().qualityLevel).tyreMarks, 0));
  while (marks_.size() > budget) marks_.pop_front();
  marksChanged_ = true;
}

void TyreMarks::OnFrame() {
  const float dt = engine().time().deltaTime;
  if (dt <= 0) return;
  const int puffBudget = engine::PresetFor(engine().renderSettings().qualityLevel).smokePuffs;
  for (Wheel& wheel : wheels_) {
    engine::WheelHit hit;
    engine::WheelCollider* collider = wheel.collider.get();
    engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
    if (!collider || !body || !collider->gameObject().activeInHierarchy() || !collider->GetGroundHit(hit)) {
      // Losing the ground ends the slide, so the next contact starts a new strip and no mark is
      // drawn across the gap.
      wheel.sliding = false;
      continue;
    }
    const Vec3 velocity = body->PointVelocity(hit.point);
    if (!Sliding(hit, velocity.Length())) {
      wheel.sliding = false;
      continue;
    }
    // The first sliding frame only notes where the slide starts. With a `markStep` of 0.2 m and
    // 0.08 m a frame, the third frame after it lays one piece of 0.24 m.
    if (!wheel.sliding) {
      wheel.last = hit.point;
      wheel.sliding = true;
    } else if ((hit.point - wheel.last).Length() >= markStep) {
      AddMark(wheel.last, hit.point, hit.normal);
      wheel.last = hit.point;
    }
    wheel.sincePuff += dt;
    // `sincePuff` keeps growing while the budget is full, so a sliding wheel puffs as soon as it
    // finds room.
    if (wheel.sincePuff >= puffInterval && static_cast<int>(puffs_.size()) < puffBudget) {
      wheel.sincePuff = 0;
      auto random = [this] {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float>(seed_ >> 8) / 16777216.0f - 0.5f;
      };
      // Thrown back a little with the car's motion, then rising and spreading.
      puffs_.push_back({hit.point + hit.normal * 0.25f,
                        velocity * 0.15f + Vec3{random() * 0.8f, 0.7f + random() * 0.4f, random() * 0.8f}});
    }
  }
  for (Puff& puff : puffs_) {
    puff.age += dt;
    puff.position = puff.position + puff.velocity * dt;
    // At 0.02 s a frame the puff loses 3% of its speed; the floor of 0 keeps a frame longer than
    // 2/3 s from turning it back.
    puff.velocity = puff.velocity * std::max(0.0f, 1 - 1.5f * dt);
    // Grows from 0.45 to 1.65 over its life, 1.05 at half.
    puff.size = 0.45f + 1.2f * std::min(puff.age / puffLife, 1.0f);
  }
  puffs_.erase(std::remove_if(puffs_.begin(), puffs_.end(), [&](const Puff& p) { return p.age >= puffLife; }),
               puffs_.end());
}

void TyreMarks::OnBeforeDraw() {
  if (marksChanged_) MakeMarksMesh();
  MakeSmokeMesh();
}

void TyreMarks::MakeMarksMesh() {
  marksChanged_ = false;
  engine::Mesh& m = *marksMesh_;
  m.positions.clear();
  m.normals.clear();
  m.uvs.clear();
  m.indices.clear();
  for (const Piece& piece : marks_) {
    // Index of the piece's first corner: with four per piece, the third piece starts at 8.
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (const Vec3& corner : piece.corners) {
      m.positions.push_back(corner);
      m.normals.push_back({0, 1, 0});
      m.uvs.push_back({0, 0});
    }
    // Seen from above: the corners run round the piece, faced up either way it was laid.
    const bool up = engine::Cross(piece.corners[1] - piece.corners[0], piece.corners[2] - piece.corners[0]).y > 0;
    // Corners at (x, z) = (0, 0), (1, 0), (1, 1) on flat ground give a cross product with y = -1,
    // so `up` is false and the first row, 0 2 1, reverses the order.
    const uint32_t order[2][6] = {{0, 2, 1, 0, 3, 2}, {0, 1, 2, 0, 2, 3}};
    for (uint32_t i : order[up ? 1 : 0]) m.indices.push_back(base + i);
  }
  ++m.version;
  if (marksObject_) marksObject_->SetActive(!marks_.empty());
}

void TyreMarks::MakeSmokeMesh() {
  if (smokeObject_ && puffs_.empty()) {
    if (smokeObject_->activeSelf()) smokeObject_->SetActive(false);
    return;
  }
  // Puffs face the view the player sees: the first camera that draws the world.
  const engine::Camera* eye = nullptr;
  for (const engine::Camera* camera : scene().ActiveOfKind<engine::Camera>())
    if (camera->enabled && !camera->plainView && (!eye || camera->depth < eye->depth)) eye = camera;
  if (!eye) return;
  const Vec3 right = eye->gameObject().right(), up = eye->gameObject().up(), back = eye->gameObject().forward() * -1.0f;
  engine::Mesh& m = *smokeMesh_;
  m.positions.clear();
  m.normals.clear();
  m.uvs.clear();
  m.indices.clear();
  for (const Puff& puff : puffs_) {
    // At 60% of its life a puff takes column int(0.6 x 4) = 2, with u from 0.5 to 0.75; the min
    // keeps the index within the last column.
    const int stage = std::min(static_cast<int>(puff.age / puffLife * kSmokeStages), kSmokeStages - 1);
    const float u0 = static_cast<float>(stage) / kSmokeStages, u1 = u0 + 1.0f / kSmokeStages;
    const Vec3 r = right * (puff.size * 0.5f), u = up * (puff.size * 0.5f);
    const auto base = static_cast<uint32_t>(m.positions.size());
    const Vec3 corners[4] = {puff.position - r + u, puff.position + r + u, puff.position + r - u, puff.position - r - u};
    const engine::Vec2 uvs[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
    for (int i = 0; i < 4; ++i) {
      m.positions.push_back(corners[i]);
      m.normals.push_back(back);
      m.uvs.push_back(uvs[i]);
    }
    // Clockwise as the camera sees it: top left, top right, bottom right.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
  }
  ++m.version;
  if (smokeObject_ && !smokeObject_->activeSelf()) smokeObject_->SetActive(true);
}

void TyreMarks::Describe(engine::Fields& fields) const {
  fields.Add("marks", marks());
  fields.Add("puffs", puffs());
  int sliding = 0;
  for (const Wheel& w : wheels_) sliding += w.sliding ? 1 : 0;
  fields.Add("sliding", sliding);
}

}  // namespace game
