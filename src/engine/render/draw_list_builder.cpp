#include "engine/render/draw_list_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/ground_shadows.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kReferenceLines = 720;  // what small-thing culling counts pixels on, whatever the resolution

// Metres from the eye within which moving things keep their full meshes, per quality
// level, for a 60-degree view (a narrower one reaches further): the plainest level keeps
// only a car right before the eye whole (a showroom's; the chase camera's car is further),
// the best keeps the nearby traffic whole.
constexpr float kDetailDistance[6] = {8, 14, 14, 22, 22, 32};
// Past this many metres (the same way) moving things with an outline (Mesh::outline) are
// drawn with it: a car there is some 70 of 1280 pixels long at the plainest level, 30 at
// the best.
constexpr float kOutlineDistance[6] = {40, 50, 50, 70, 70, 90};
// The same for scenery, measured to the nearest point of its batch's box.
constexpr float kStaticDetailDistance[6] = {60, 90, 90, 120, 120, 160};
// Within this many metres (for a 60-degree view) moving things keep their full meshes
// rather than their middle ones: the cars of the showroom and the tuning shop (narrow
// views, 7-10 m off) and the car round the cameras on it (the driver's seat, the wheel's)
// are inside it; the chase camera's car (about 10 m off, a wide view) is not.
constexpr float kCloseUpDistance = 6;
// The solids that may hide things: the nearest this many within this many metres.
constexpr std::size_t kMaxSolids = 48;
constexpr float kSolidReach = 160;

float MaxScale(const Mat4& m) {
  auto col = [&](int c) { return Vec3{m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}.Length(); };
  return std::max({col(0), col(1), col(2)});
}

Mat4 Ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 m;
  std::fill(std::begin(m.m), std::end(m.m), 0.0f);
  m.m[0] = 2 / (r - l);
  m.m[5] = 2 / (t - b);
  m.m[10] = -2 / (f - n);
  m.m[12] = -(r + l) / (r - l);
  m.m[13] = -(t + b) / (t - b);
  m.m[14] = -(f + n) / (f - n);
  m.m[15] = 1;
  return m;
}

const Material& MaterialOf(const MeshRenderer& r) {
  static const Material kDefault{};
  return r.sharedMaterial() ? *r.sharedMaterial() : kDefault;
}

}  // namespace

void DrawListBuilder::Clear() {
  list_.cameras.clear();
  list_.sun = {};
  list_.statics = nullptr;
  statics_.Clear();
  moving_.clear();
  layered_.clear();
}

const DrawList& DrawListBuilder::Build(const Scene& scene, const RenderSettings& settings, int width, int height) {
  statics_.Update(scene);
  list_.statics = &statics_;
  FindSun(scene);
  GatherMoving(scene);

  scene.ActiveOfKind(cameras_);
  std::erase_if(cameras_, [](const Camera* c) { return !c->enabled; });
  std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  const QualityPreset preset = PresetFor(settings.qualityLevel);
  std::size_t used = 0;
  for (const Camera* camera : cameras_) {
    if (used == list_.cameras.size()) list_.cameras.emplace_back();
    CameraView& view = list_.cameras[used];
    if (!FrameCamera(*camera, width, height, view)) continue;
    ++used;
    CullRule rule;
    rule.eye = view.eye;
    rule.layers = camera->layers;
    rule.sizeReach = SizeReach(*camera, preset);
    rule.detailReach = camera->plainView ? 0 : DetailReach(*camera, settings.qualityLevel, kDetailDistance);
    rule.closeReach = camera->plainView ? 0 : std::min(rule.detailReach, Reach(*camera, kCloseUpDistance));
    rule.outlineReach = camera->plainView ? 0 : DetailReach(*camera, settings.qualityLevel, kOutlineDistance);
    rule.staticDetailReach = camera->plainView ? 0 : DetailReach(*camera, settings.qualityLevel, kStaticDetailDistance);
    const Frustum frustum = Frustum::FromViewProjection(view.viewProjection);
    const OcclusionBuffer* occlusion = nullptr;
    if (settings.occlusionCulling && !camera->plainView) {
      DrawSolids(view, frustum);
      occlusion = &occlusion_;
    }
    Cull(frustum, rule, occlusion, view.visible);
    view.shadow.on = false;
    view.shadow.casters.Clear();
    if (preset.shadowMapSize > 0 && list_.sun.on && !camera->plainView) PlaceShadow(view, preset, view.shadow);
    view.groundShadows.Clear();
    if (!camera->plainView)
      PlaceGroundShadows(moving_, list_.sun, view, std::min(view.farClip, preset.groundShadowDistance),
                         scene.physicsIfMade(), view.groundShadows);
  }
  list_.cameras.resize(used);
  return list_;
}

void DrawListBuilder::FindSun(const Scene& scene) {
  list_.sun = {};
  scene.ActiveOfKind(lights_);
  for (const Light* l : lights_) {
    if (!l->enabled) continue;
    list_.sun.on = true;
    list_.sun.direction = Normalized(l->gameObject().forward());
    if (list_.sun.direction.Length() == 0) list_.sun.direction = {0, -1, 0};
    list_.sun.color = Vec3{l->color.r, l->color.g, l->color.b} * l->intensity;
    list_.sun.environment = l->environment;
    break;
  }
}

void DrawListBuilder::GatherMoving(const Scene& scene) {
  moving_.clear();
  layered_.clear();
  scene.ForEachMovingRenderer([&](Component& c) {
    const auto& r = static_cast<const MeshRenderer&>(c);
    if (!r.enabled || !r.mesh || MaterialOf(r).color.a <= 0.0f) return;
    DrawItem item;
    item.renderer = &r;
    item.mesh = r.mesh;
    item.model = r.gameObject().WorldMatrix();
    const MeshBounds& b = r.mesh->bounds();
    item.center = item.model.TransformPoint(b.center);
    item.radius = b.radius * MaxScale(item.model);
    (r.layer == kWorldLayer ? moving_ : layered_).push_back(item);
  });
}

bool DrawListBuilder::FrameCamera(const Camera& camera, int width, int height, CameraView& view) const {
  const ViewportRect& v = camera.viewport;
  const int x0 = static_cast<int>(std::lround(std::clamp(v.x, 0.0f, 1.0f) * width));
  const int y0 = static_cast<int>(std::lround(std::clamp(v.y, 0.0f, 1.0f) * height));
  const int x1 = static_cast<int>(std::lround(std::clamp(v.x + v.width, 0.0f, 1.0f) * width));
  const int y1 = static_cast<int>(std::lround(std::clamp(v.y + v.height, 0.0f, 1.0f) * height));
  if (x1 <= x0 || y1 <= y0) return false;
  view.camera = &camera;
  view.x = x0;
  view.y = y0;
  view.width = x1 - x0;
  view.height = y1 - y0;
  view.nearClip = std::max(camera.nearClip, 0.001f);
  view.farClip = std::max(camera.farClip, view.nearClip * 1.01f);
  const GameObject& eye = camera.gameObject();
  view.eye = eye.position();
  const float aspect = static_cast<float>(view.width) / static_cast<float>(view.height);
  view.view = Mat4::LookAt(view.eye, eye.forward(), eye.up());
  view.projection = Mat4::Perspective(std::clamp(camera.fieldOfView, 1.0f, 179.0f), aspect, view.nearClip, view.farClip);
  view.viewProjection = view.projection * view.view;
  return true;
}

void DrawListBuilder::PlaceShadow(const CameraView& view, const QualityPreset& preset, ShadowView& shadow) const {
  const Camera& camera = *view.camera;
  const GameObject& eyeObject = camera.gameObject();
  const Vec3 eye = view.eye;
  const Vec3 f = Normalized(eyeObject.forward()), up = Normalized(eyeObject.up()), right = Normalized(eyeObject.right());
  const float nearD = std::max(camera.nearClip, 0.01f);
  const float farD = std::min(camera.farClip, preset.shadowDistance);
  if (farD <= nearD) return;

  // A sphere around the visible slice of the view, so the map does not swim as the
  // camera turns; its centre is snapped to whole texels so it does not shimmer as it moves.
  const float aspect = static_cast<float>(view.width) / static_cast<float>(view.height);
  const float tanY = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDegToRad * 0.5f), tanX = tanY * aspect;
  Vec3 corners[8];
  int k = 0;
  for (float d : {nearD, farD})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) corners[k++] = eye + f * d + right * (sx * d * tanX) + up * (sy * d * tanY);
  Vec3 center{};
  for (const Vec3& c : corners) center = center + c * 0.125f;
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, (c - center).Length());
  radius = std::ceil(radius * 4.0f) / 4.0f;

  const Vec3 l = list_.sun.direction;
  const Vec3 lightUp = std::fabs(l.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  const Mat4 lightView = Mat4::LookAt({0, 0, 0}, l, lightUp);
  Vec3 c = lightView.TransformPoint(center);
  // The box moves in steps of a quarter of its size, so the map stays the same for many
  // frames and is kept (see SceneRenderer); grown by one step, it still holds the slice
  // wherever the slice is within the step.
  const float step = std::ceil(radius * 0.25f);
  c.x = std::round(c.x / step) * step;
  c.y = std::round(c.y / step) * step;
  c.z = std::round(c.z / step) * step;
  radius += step;
  shadow.texelWorld = 2 * radius / static_cast<float>(preset.shadowMapSize);
  c.x = std::floor(c.x / shadow.texelWorld) * shadow.texelWorld;
  c.y = std::floor(c.y / shadow.texelWorld) * shadow.texelWorld;
  const float behind = 120;  // casters between the light and the slice
  const float depthCenter = -c.z;
  const float nearZ = depthCenter - radius - behind, farZ = depthCenter + radius;
  shadow.depthRange = farZ - nearZ;
  shadow.lightViewProjection = Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, nearZ, farZ) * lightView;
  shadow.mapSize = preset.shadowMapSize;
  shadow.distance = std::min(view.farClip, preset.shadowDistance);
  shadow.on = true;
  CullRule rule;
  rule.casters = true;
  rule.eye = eye;
  rule.sizeReach = SizeReach(camera, preset);
  Cull(Frustum::FromViewProjection(shadow.lightViewProjection), rule, nullptr, shadow.casters);
}

float DrawListBuilder::SizeReach(const Camera& camera, const QualityPreset& preset) {
  if (preset.minPixels <= 0) return 0;
  // A sphere of radius r at distance d is r / (d tan(fov / 2)) half-heights of the
  // picture tall: at least minPixels of 720 lines while d <= r * reach.
  const float tanY = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDegToRad * 0.5f);
  return kReferenceLines * 0.5f / (tanY * preset.minPixels);
}

float DrawListBuilder::Reach(const Camera& camera, float distance) {
  const float tanY = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDegToRad * 0.5f);
  return distance * std::tan(30 * kDegToRad) / tanY;
}

float DrawListBuilder::DetailReach(const Camera& camera, int qualityLevel, const float (&distances)[6]) {
  return Reach(camera, distances[std::clamp(qualityLevel, 0, 5)]);
}

const std::shared_ptr<Mesh>& DrawListBuilder::LevelOf(const std::shared_ptr<Mesh>& mesh, float distanceSquared,
                                                      const CullRule& rule) {
  if (mesh->outline && distanceSquared > rule.outlineReach * rule.outlineReach) return mesh->outline;
  if (mesh->coarser && (rule.casters || distanceSquared > rule.detailReach * rule.detailReach)) return mesh->coarser;
  if (mesh->middle && (rule.casters || distanceSquared > rule.closeReach * rule.closeReach)) return mesh->middle;
  return mesh;
}

void DrawListBuilder::DrawSolids(const CameraView& view, const Frustum& frustum) {
  const auto& solids = statics_.solids();
  nearSolids_.clear();
  for (uint32_t i = 0; i < solids.size(); ++i) {
    const StaticSolid& s = solids[i];
    const float gap = (s.center - view.eye).Length() - s.radius;
    if (gap > kSolidReach || !frustum.SphereVisible(s.center, s.radius)) continue;
    nearSolids_.push_back({gap, i});
  }
  const std::size_t used = std::min(nearSolids_.size(), kMaxSolids);
  std::partial_sort(nearSolids_.begin(), nearSolids_.begin() + static_cast<std::ptrdiff_t>(used), nearSolids_.end());
  occlusion_.Begin(view.viewProjection, view.eye, view.nearClip);
  for (std::size_t k = 0; k < used; ++k) occlusion_.AddSolid(solids[nearSolids_[k].second].box);
}

void DrawListBuilder::Cull(const Frustum& frustum, const CullRule& rule, const OcclusionBuffer* occlusion,
                           VisibleSet& out) const {
  out.Clear();
  // A sky is drawn round the eye, so it is always in view and never casts a shadow.
  // Moving things cast flat shadows on the ground (ground_shadows.h), not into the map.
  if (!rule.casters) {
    if (rule.layers & kWorldLayer) CullMoving(moving_, frustum, rule, occlusion, out);
    if (rule.layers & ~kWorldLayer) CullMoving(layered_, frustum, rule, occlusion, out);
  }
  if (!(rule.layers & kWorldLayer)) return;
  const auto& batches = statics_.batches();
  for (uint32_t i = 0; i < batches.size(); ++i) {
    const StaticBatch& b = batches[i];
    if (rule.casters && (b.unlit || b.seeThrough || b.sky)) continue;
    if (!b.sky && (!frustum.BoxVisible(b.min, b.max) || (occlusion && !occlusion->BoxVisible(b.min, b.max)))) continue;
    const Mesh* coarser = b.mesh->coarser.get();
    if (coarser && (rule.casters || BoxDistanceSquared(rule.eye, b.min, b.max) > rule.staticDetailReach * rule.staticDetailReach)) {
      if (!coarser->indices.empty()) out.coarseStaticBatches.push_back(i);
      continue;
    }
    out.staticBatches.push_back(i);
  }
}


void DrawListBuilder::CullMoving(const std::vector<DrawItem>& items, const Frustum& frustum, const CullRule& rule,
                                 const OcclusionBuffer* occlusion, VisibleSet& out) {
  for (const DrawItem& item : items) {
    if (!(item.renderer->layer & rule.layers)) continue;
    const Material& m = MaterialOf(*item.renderer);
    if (m.sky) {
      out.items.push_back(item);
      continue;
    }
    if (rule.sizeReach > 0) {
      const float reach = item.radius * rule.sizeReach;
      const Vec3 d = item.center - rule.eye;
      if (Dot(d, d) > reach * reach) continue;
    }
    if (!frustum.SphereVisible(item.center, item.radius)) continue;
    const Vec3 half{item.radius, item.radius, item.radius};
    if (occlusion && !occlusion->BoxVisible(item.center - half, item.center + half)) continue;
    const Vec3 d = item.center - rule.eye;
    const std::shared_ptr<Mesh>& mesh = LevelOf(item.mesh, Dot(d, d), rule);
    if (mesh != item.mesh && mesh->indices.empty()) continue;  // left out at this distance
    out.items.push_back(item);
    out.items.back().mesh = mesh;
  }
}

}  // namespace engine
