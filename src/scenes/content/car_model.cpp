#include "scenes/content/car_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

#include "engine/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/content/tuning_meshes.h"
#include "scenes/content/cabin.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265358979323846f;

// A smooth curve through (u, value) points: monotone cubic, so it never overshoots.
class Curve {
 public:
  Curve() = default;
  Curve(std::initializer_list<std::pair<float, float>> pts) : p_(pts) { Prepare(); }
  float operator()(float u) const {
    if (p_.empty()) return 0;
    if (u <= p_.front().first) return p_.front().second;
    if (u >= p_.back().first) return p_.back().second;
    std::size_t i = 0;
    while (i + 1 < p_.size() && u > p_[i + 1].first) ++i;
    float h = p_[i + 1].first - p_[i].first;
    float t = (u - p_[i].first) / h;
    float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p_[i].second + (t3 - 2 * t2 + t) * h * m_[i] + (-2 * t3 + 3 * t2) * p_[i + 1].second +
           (t3 - t2) * h * m_[i + 1];
  }

 private:
  void Prepare() {
    const std::size_t n = p_.size();
    m_.assign(n, 0);
    if (n < 2) return;
    std::vector<float> d(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) d[i] = (p_[i + 1].second - p_[i].second) / (p_[i + 1].first - p_[i].first);
    m_[0] = d[0];
    m_[n - 1] = d[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i) m_[i] = (d[i - 1] * d[i] <= 0) ? 0 : (d[i - 1] + d[i]) * 0.5f;
    for (std::size_t i = 0; i + 1 < n; ++i) {  // Fritsch-Carlson limits
      if (d[i] == 0) {
        m_[i] = m_[i + 1] = 0;
        continue;
      }
      float a = m_[i] / d[i], b = m_[i + 1] / d[i];
      float s = a * a + b * b;
      if (s > 9) {
        float t = 3 / std::sqrt(s);
        m_[i] = t * a * d[i];
        m_[i + 1] = t * b * d[i];
      }
    }
  }
  std::vector<std::pair<float, float>> p_;
  std::vector<float> m_;
};

float SignedPow(float v, float e) { return std::copysign(std::pow(std::fabs(v), e), v); }

// The shape of a body style, u running from the rear (0) to the front (1).
struct Shape {
  float length = 4.4f, halfWidth = 0.95f;
  Curve top, widthFrac, bottom;
  float exponent = 4, tumble = 0.1f, endRound = 0.2f;
  // Greenhouse (glass) and the panels on it.
  Curve cabinTop;
  float cabinU0 = 0.2f, cabinU1 = 0.65f, cabinBaseFrac = 0.85f, cabinTopFrac = 0.6f, cabinExponent = 3;
  float roofU0 = 0.3f, roofU1 = 0.5f;
  float hoodU0 = 0.7f, hoodU1 = 0.95f, hoodWidthFrac = 0.78f, hoodBulge = 0;
  float wheelRadius = 0.34f, wheelWidth = 0.26f, archGap = 0.05f;
  std::vector<float> axles;  // u of each axle, front first
  float lightY = 0.5f;       // height of the lamps' centres at the ends
  int sections = 110, loop = 40;
  float yScale = 1;  // CarLook::heightScale: heights of body and glass, not the wheels

  float Z(float u) const { return -length / 2 + u * length; }
  float U(float z) const { return (z + length / 2) / length; }
  float HalfWidth(float u) const { return halfWidth * widthFrac(u); }
  float Top(float u) const { return top(u) * yScale; }
  float CabinTop(float u) const { return cabinTop(u) * yScale; }
  float Bottom(float u) const {
    float y = bottom(u) * yScale;
    const float z = Z(u);
    for (float a : axles) {
      float dz = z - Z(a), r = wheelRadius + archGap;
      if (std::fabs(dz) < r) y = std::max(y, wheelRadius + std::sqrt(r * r - dz * dz));
    }
    return std::min(y, Top(u) - 0.04f);
  }
  // How far the section has shrunk towards its centre at the rounded ends (1: not at all).
  float EndScale(float u) const {
    float z = Z(u), d = std::min(z - Z(0), Z(1) - z);
    if (d >= endRound) return 1;
    float t = 1 - d / endRound;
    return std::sqrt(std::max(0.0f, 1 - t * t));
  }
  // A point of the body's surface: angle phi round the section (0 = right flank, pi/2 = top).
  Vec3 BodyPoint(float u, float phi) const {
    const float yb = Bottom(u), yt = Top(u);
    const float yc = (yb + yt) / 2, hh = (yt - yb) / 2, hw = HalfWidth(u);
    const float sx = SignedPow(std::cos(phi), 2 / exponent), sy = SignedPow(std::sin(phi), 2 / exponent);
    const float k = EndScale(u);
    const float x = hw * (1 - tumble * std::max(0.0f, sy)) * sx;
    return {x * k, yc + hh * sy * k, Z(u)};
  }
  // The height of the body's top at (u, x).
  float TopAt(float u, float x) const {
    float lo = 0, hi = kPi / 2;  // x falls from the flank to the centre as phi grows
    x = std::fabs(x);
    if (x >= BodyPoint(u, 0).x) return BodyPoint(u, 0).y;
    for (int i = 0; i < 30; ++i) {
      float mid = (lo + hi) / 2;
      (BodyPoint(u, mid).x > x ? lo : hi) = mid;
    }
    return BodyPoint(u, (lo + hi) / 2).y;
  }
  float CabinBase(float u) const { return TopAt(u, HalfWidth(u) * cabinBaseFrac) - 0.015f; }
  // A point of the glass: phi from 0 (right, at its base) over the top to pi (left).
  Vec3 GlassPoint(float u, float phi) const {
    const float base = CabinBase(u);
    const float h = (u > cabinU0 && u < cabinU1) ? std::max(0.0f, CabinTop(u) - base) : 0.0f;
    const float sy = std::pow(std::fabs(std::sin(phi)), 2 / cabinExponent);
    const float sx = SignedPow(std::cos(phi), 2 / cabinExponent);
    const float hwB = HalfWidth(u) * cabinBaseFrac, hwT = HalfWidth(u) * cabinTopFrac;
    return {(hwB + (hwT - hwB) * sy) * sx, base + h * sy, Z(u)};
  }
  // The height of the glass over (u, x): the roof's inside, as the shell has no
  // thickness; the cabin's base beside the glass and where the car has none.
  float GlassTopAt(float u, float x) const {
    float lo = 0, hi = kPi / 2;  // x falls from the base to the middle as phi grows
    x = std::fabs(x);
    if (x >= GlassPoint(u, 0).x) return GlassPoint(u, 0).y;
    for (int i = 0; i < 30; ++i) {
      float mid = (lo + hi) / 2;
      (GlassPoint(u, mid).x > x ? lo : hi) = mid;
    }
    return GlassPoint(u, (lo + hi) / 2).y;
  }
  float HoodTop(float u, float x) const {
    float y = TopAt(u, x) + 0.01f;
    if (hoodBulge > 0) {
      float w = HalfWidth(u) * 0.3f;
      float t = std::clamp(1 - std::fabs(x) / w, 0.0f, 1.0f);
      float along = std::clamp((u - hoodU0) / (hoodU1 - hoodU0), 0.0f, 1.0f);
      y += hoodBulge * t * t * (3 - 2 * t) * std::sin(along * kPi);
    }
    return y;
  }
};

Shape ShapeFor(const CarLook& look) {
  Shape s;
  switch (look.style) {
    case BodyStyle::Sports:
      s.length = 4.45f;
      s.halfWidth = 0.96f;
      s.top = {{0, 0.62f}, {0.05f, 0.86f}, {0.13f, 0.93f}, {0.3f, 0.95f}, {0.6f, 0.93f}, {0.75f, 0.85f},
               {0.92f, 0.72f}, {1, 0.6f}};
      s.widthFrac = {{0, 0.9f}, {0.1f, 0.98f}, {0.22f, 1}, {0.75f, 1}, {0.9f, 0.96f}, {1, 0.86f}};
      s.bottom = {{0, 0.34f}, {0.06f, 0.22f}, {0.94f, 0.2f}, {1, 0.3f}};
      s.cabinTop = {{0.13f, 0.9f}, {0.3f, 1.2f}, {0.38f, 1.26f}, {0.47f, 1.26f}, {0.56f, 1.16f}, {0.67f, 0.9f}};
      s.cabinU0 = 0.13f, s.cabinU1 = 0.67f, s.cabinBaseFrac = 0.86f, s.cabinTopFrac = 0.62f;
      s.roofU0 = 0.33f, s.roofU1 = 0.5f;
      s.hoodU0 = 0.69f, s.hoodU1 = 0.95f, s.hoodBulge = 0.03f;
      s.wheelRadius = 0.34f, s.wheelWidth = 0.27f;
      s.axles = {0.805f, 0.2f};
      s.lightY = 0.5f;
      break;
    case BodyStyle::Sedan:
      s.length = 4.7f;
      s.halfWidth = 0.92f;
      s.tumble = 0.12f;
      s.top = {{0, 0.72f}, {0.04f, 0.93f}, {0.12f, 0.98f}, {0.25f, 1.0f}, {0.65f, 0.98f}, {0.8f, 0.92f},
               {0.94f, 0.82f}, {1, 0.68f}};
      s.widthFrac = {{0, 0.9f}, {0.08f, 0.98f}, {0.2f, 1}, {0.8f, 1}, {0.93f, 0.96f}, {1, 0.88f}};
      s.bottom = {{0, 0.38f}, {0.05f, 0.25f}, {0.95f, 0.25f}, {1, 0.36f}};
      s.cabinTop = {{0.22f, 0.97f}, {0.3f, 1.36f}, {0.36f, 1.44f}, {0.58f, 1.44f}, {0.64f, 1.36f}, {0.74f, 0.96f}};
      s.cabinU0 = 0.22f, s.cabinU1 = 0.74f, s.cabinBaseFrac = 0.88f, s.cabinTopFrac = 0.7f;
      s.roofU0 = 0.35f, s.roofU1 = 0.59f;
      s.hoodU0 = 0.76f, s.hoodU1 = 0.96f;
      s.wheelRadius = 0.33f, s.wheelWidth = 0.24f;
      s.axles = {0.8f, 0.19f};
      s.lightY = 0.62f;
      break;
    case BodyStyle::TruckCab:
      s.length = 6.4f;
      s.halfWidth = 1.24f;
      s.exponent = 7;
      s.tumble = 0.04f;
      s.endRound = 0.14f;
      s.top = {{0, 1.16f}, {0.02f, 1.2f}, {0.4f, 1.2f}, {0.44f, 1.92f}, {0.7f, 1.92f}, {0.74f, 1.52f},
               {0.97f, 1.42f}, {1, 1.3f}};
      s.widthFrac = {{0, 0.8f}, {0.02f, 0.82f}, {0.38f, 0.82f}, {0.44f, 1}, {0.72f, 1}, {0.76f, 0.8f}, {1, 0.76f}};
      s.bottom = {{0, 0.62f}, {0.4f, 0.62f}, {0.44f, 0.55f}, {1, 0.5f}};
      s.cabinTop = {{0.435f, 1.9f}, {0.45f, 2.6f}, {0.66f, 2.64f}, {0.7f, 2.58f}, {0.715f, 1.9f}};
      s.cabinU0 = 0.435f, s.cabinU1 = 0.715f, s.cabinBaseFrac = 0.97f, s.cabinTopFrac = 0.92f, s.cabinExponent = 8;
      s.roofU0 = 0.46f, s.roofU1 = 0.68f;
      s.hoodU0 = 0.74f, s.hoodU1 = 0.985f, s.hoodWidthFrac = 0.8f;
      s.wheelRadius = 0.52f, s.wheelWidth = 0.34f, s.archGap = 0.07f;
      s.axles = {0.84f, 0.22f, 0.055f};
      s.lightY = 1.0f;
      break;
    case BodyStyle::Hatch:
      s.length = 4.0f;
      s.halfWidth = 0.88f;
      s.tumble = 0.12f;
      s.top = {{0, 0.8f}, {0.04f, 0.95f}, {0.15f, 1.0f}, {0.6f, 0.98f}, {0.78f, 0.92f}, {0.93f, 0.82f}, {1, 0.68f}};
      s.widthFrac = {{0, 0.92f}, {0.08f, 0.98f}, {0.2f, 1}, {0.8f, 1}, {0.93f, 0.96f}, {1, 0.88f}};
      s.bottom = {{0, 0.36f}, {0.05f, 0.25f}, {0.95f, 0.25f}, {1, 0.36f}};
      s.cabinTop = {{0.07f, 0.99f}, {0.1f, 1.36f}, {0.16f, 1.45f}, {0.5f, 1.45f}, {0.58f, 1.35f}, {0.7f, 0.97f}};
      s.cabinU0 = 0.07f, s.cabinU1 = 0.7f, s.cabinBaseFrac = 0.88f, s.cabinTopFrac = 0.72f;
      s.roofU0 = 0.17f, s.roofU1 = 0.5f;
      s.hoodU0 = 0.72f, s.hoodU1 = 0.96f;
      s.wheelRadius = 0.31f, s.wheelWidth = 0.22f;
      s.axles = {0.82f, 0.17f};
      s.lightY = 0.66f;
      break;
    case BodyStyle::Van:
      s.length = 4.9f;
      s.halfWidth = 0.98f;
      s.exponent = 6;
      s.tumble = 0.04f;
      s.endRound = 0.16f;
      s.top = {{0, 1.1f}, {0.02f, 1.15f}, {0.85f, 1.15f}, {0.93f, 1.05f}, {1, 0.85f}};
      s.widthFrac = {{0, 0.96f}, {0.05f, 1}, {0.9f, 1}, {1, 0.92f}};
      s.bottom = {{0, 0.4f}, {0.05f, 0.32f}, {0.95f, 0.32f}, {1, 0.4f}};
      s.cabinTop = {{0.035f, 1.14f}, {0.06f, 1.94f}, {0.7f, 1.97f}, {0.78f, 1.88f}, {0.86f, 1.16f}};
      s.cabinU0 = 0.035f, s.cabinU1 = 0.86f, s.cabinBaseFrac = 0.96f, s.cabinTopFrac = 0.9f, s.cabinExponent = 6;
      s.roofU0 = 0.1f, s.roofU1 = 0.7f;
      s.hoodU0 = 0.87f, s.hoodU1 = 0.98f, s.hoodWidthFrac = 0.8f;
      s.wheelRadius = 0.34f, s.wheelWidth = 0.24f;
      s.axles = {0.84f, 0.16f};
      s.lightY = 0.8f;
      break;
    case BodyStyle::Pickup:
      s.length = 5.1f;
      s.halfWidth = 0.96f;
      s.exponent = 5;
      s.tumble = 0.05f;
      s.top = {{0, 1.02f}, {0.02f, 1.08f}, {0.42f, 1.08f}, {0.44f, 1.12f}, {0.72f, 1.12f}, {0.76f, 1.08f},
               {0.95f, 1.0f}, {1, 0.86f}};
      s.widthFrac = {{0, 0.98f}, {0.05f, 1}, {0.9f, 1}, {1, 0.92f}};
      s.bottom = {{0, 0.5f}, {0.05f, 0.42f}, {0.95f, 0.42f}, {1, 0.5f}};
      s.cabinTop = {{0.43f, 1.11f}, {0.46f, 1.78f}, {0.62f, 1.8f}, {0.66f, 1.7f}, {0.72f, 1.11f}};
      s.cabinU0 = 0.43f, s.cabinU1 = 0.72f, s.cabinBaseFrac = 0.95f, s.cabinTopFrac = 0.86f, s.cabinExponent = 5;
      s.roofU0 = 0.47f, s.roofU1 = 0.63f;
      s.hoodU0 = 0.74f, s.hoodU1 = 0.97f;
      s.wheelRadius = 0.35f, s.wheelWidth = 0.26f, s.archGap = 0.06f;
      s.axles = {0.8f, 0.18f};
      s.lightY = 0.82f;
      break;
  }
  s.length *= look.lengthScale;
  s.halfWidth *= look.widthScale;
  s.yScale = look.heightScale > 0 ? look.heightScale : 1;
  return s;
}

// --- meshes ---------------------------------------------------------------------

void LoftClosed(MeshBuilder& b, const std::vector<std::vector<Vec3>>& rings, const std::vector<Vec3>& centers) {
  std::vector<std::vector<uint32_t>> idx(rings.size());
  for (std::size_t i = 0; i < rings.size(); ++i)
    for (const Vec3& p : rings[i]) idx[i].push_back(b.Vertex(p));
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    const std::size_t n = rings[i].size();
    for (std::size_t k = 0; k < n; ++k) {
      std::size_t k2 = (k + 1) % n;
      Vec3 out = rings[i][k] - centers[i];
      b.TriangleFacing(idx[i][k], idx[i + 1][k], idx[i + 1][k2], out);
      b.TriangleFacing(idx[i][k], idx[i + 1][k2], idx[i][k2], out);
    }
  }
}

// Caps a ring (a flat fan round its centre), facing `outward`.
void Cap(MeshBuilder& b, const std::vector<Vec3>& ring, Vec3 center, Vec3 outward) {
  uint32_t c = b.Vertex(center, engine::Normalized(outward));
  std::vector<uint32_t> idx;
  for (const Vec3& p : ring) idx.push_back(b.Vertex(p, engine::Normalized(outward)));
  for (std::size_t k = 0; k < idx.size(); ++k) b.TriangleFacing(c, idx[k], idx[(k + 1) % idx.size()], outward);
}

std::shared_ptr<Mesh> BodyMesh(const Shape& s) {
  MeshBuilder b;
  std::vector<std::vector<Vec3>> rings;
  std::vector<Vec3> centers;
  for (int i = 0; i <= s.sections; ++i) {
    // Sections crowd towards the rounded ends, where the shape changes fastest.
    float t = static_cast<float>(i) / s.sections;
    float u = 0.5f - 0.5f * std::cos(t * kPi);
    u = 0.5f * u + 0.5f * t;
    std::vector<Vec3> ring;
    for (int k = 0; k < s.loop; ++k) ring.push_back(s.BodyPoint(u, 2 * kPi * k / s.loop));
    rings.push_back(ring);
    centers.push_back({0, (s.Bottom(u) + s.Top(u)) / 2, s.Z(u)});
  }
  LoftClosed(b, rings, centers);
  b.SmoothNormals();
  return b.Build("CarBody");
}

std::shared_ptr<Mesh> GlassMesh(const Shape& s, int sections, int loop) {
  MeshBuilder b;
  std::vector<std::vector<uint32_t>> idx;
  std::vector<std::vector<Vec3>> pts;
  std::vector<float> bases;
  for (int i = 0; i <= sections; ++i) {
    float u = s.cabinU0 + (s.cabinU1 - s.cabinU0) * i / sections;
    std::vector<Vec3> ring;
    std::vector<uint32_t> ids;
    for (int k = 0; k <= loop; ++k) {
      Vec3 p = s.GlassPoint(u, kPi * k / loop);
      ring.push_back(p);
      ids.push_back(b.Vertex(p));
    }
    pts.push_back(ring);
    idx.push_back(ids);
    bases.push_back(s.CabinBase(u));
  }
  for (int i = 0; i < sections; ++i)
    for (int k = 0; k < loop; ++k) {
      Vec3 out = pts[i][k] - Vec3{0, bases[i] - 0.3f, pts[i][k].z};
      b.TriangleFacing(idx[i][k], idx[i + 1][k], idx[i + 1][k + 1], out);
      b.TriangleFacing(idx[i][k], idx[i + 1][k + 1], idx[i][k + 1], out);
    }
  b.SmoothNormals();
  return b.Build("CarGlass");
}

// A thin panel lying on a surface: `surface(u, w)` gives the surface point for w in
// -1..1 across; the panel's top stands `lift` above it and its bottom `sink` below; it is
// `sections` long and `across` wide in quads.
template <class Surface>
std::shared_ptr<Mesh> PanelMesh(const char* name, float u0, float u1, Surface surface, float lift, float sink,
                                int sections, int across) {
  MeshBuilder b;
  std::vector<std::vector<Vec3>> rings;
  std::vector<Vec3> centers;
  for (int i = 0; i <= sections; ++i) {
    float u = u0 + (u1 - u0) * i / sections;
    std::vector<Vec3> ring;
    for (int k = 0; k <= across; ++k) ring.push_back(surface(u, -1 + 2.0f * k / across) + Vec3{0, lift, 0});
    for (int k = across; k >= 0; --k) ring.push_back(surface(u, -1 + 2.0f * k / across) - Vec3{0, sink, 0});
    Vec3 c{};
    for (const Vec3& p : ring) c = c + p * (1.0f / ring.size());
    rings.push_back(ring);
    centers.push_back(c);
  }
  LoftClosed(b, rings, centers);
  b.SmoothNormals();
  Cap(b, rings.front(), centers.front(), {0, 0, -1});
  Cap(b, rings.back(), centers.back(), {0, 0, 1});
  return b.Build(name);
}

// A decal hugging a surface: `surface(a, c)` for a, c in 0..1 gives the point under the
// decal's (u = a, v = c) texel; it floats `offset` off the surface, facing `outward`.
template <class Surface>
void DecalInto(MeshBuilder& b, Surface surface, Vec3 outwardHint, float offset) {
  const int grid = 6;
  std::vector<std::vector<uint32_t>> idx(grid + 1);
  std::vector<std::vector<Vec3>> pts(grid + 1);
  for (int j = 0; j <= grid; ++j)
    for (int i = 0; i <= grid; ++i) {
      float a = static_cast<float>(i) / grid, c = static_cast<float>(j) / grid;
      const float e = 1e-3f;
      Vec3 p = surface(a, c);
      Vec3 n = engine::Normalized(engine::Cross(surface(std::min(a + e, 1.0f), c) - surface(std::max(a - e, 0.0f), c),
                                                surface(a, std::min(c + e, 1.0f)) - surface(a, std::max(c - e, 0.0f))));
      if (engine::Dot(n, outwardHint) < 0) n = n * -1.0f;
      Vec3 q = p + n * offset;
      pts[j].push_back(q);
      idx[j].push_back(b.Vertex(q, n, {a, c}));
    }
  for (int j = 0; j < grid; ++j)
    for (int i = 0; i < grid; ++i) {
      b.TriangleFacing(idx[j][i], idx[j][i + 1], idx[j + 1][i + 1], outwardHint);
      b.TriangleFacing(idx[j][i], idx[j + 1][i + 1], idx[j + 1][i], outwardHint);
    }
}

// --- shared resources -------------------------------------------------------------

unsigned Hex(Color c) {
  auto ch = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return ch(c.r) << 24 | ch(c.g) << 16 | ch(c.b) << 8 | ch(c.a);
}

// How much of the world each glossy part mirrors (Material::reflectivity): clear-coated
// paint, the dark glass, chrome; the rubber and the black trim none.
float ReflectivityOf(const std::string& role) {
  static const std::map<std::string, float> kGloss = {
      {"Paint", 0.45f}, {"Accent", 0.28f}, {"Glass", 0.8f}, {"Chrome", 0.85f}, {"Rim", 0.3f}, {"SideDecal", 0.2f}};
  auto it = kGloss.find(role);
  return it == kGloss.end() ? 0.0f : it->second;
}

// The car models' materials, meshes and textures, shared by every car of the same
// look; the engine holds them, so the garage and the level build them once.
class CarModelAssets {
 public:
  std::shared_ptr<Material> SharedMaterial(const std::string& role, Color color, bool unlit = false,
                                     std::shared_ptr<engine::Texture> texture = nullptr) {
    char key[96];
    std::snprintf(key, sizeof key, "%s/%08x/%d/%p", role.c_str(), Hex(color), unlit ? 1 : 0,
                  static_cast<void*>(texture.get()));
    auto& slot = materials_[key];
    if (!slot) {
      slot = std::make_shared<Material>();
      slot->name = role;
      slot->color = color;
      slot->unlit = unlit;
      slot->mainTexture = std::move(texture);
      slot->reflectivity = unlit ? 0.0f : ReflectivityOf(role);
    }
    return slot;
  }
  template <class Make>
  std::shared_ptr<Mesh> CachedMesh(const std::string& key, Make make) {
    auto& slot = meshes_[key];
    if (!slot) slot = make();
    return slot;
  }
  // The cabin's frame of a shape, with its seat's height worked out.
  template <class Make>
  const CabinFrame& CachedCabin(const std::string& key, Make make) {
    auto it = cabins_.find(key);
    if (it == cabins_.end()) {
      CabinFrame frame = make();
      frame.seatHeightScale = SeatHeightScale(frame);
      it = cabins_.emplace(key, std::move(frame)).first;
    }
    return it->second;
  }
  template <class Make>
  std::shared_ptr<engine::Texture> CachedTexture(const std::string& key, Make make) {
    auto& slot = textures_[key];
    if (!slot) slot = make();
    return slot;
  }

 private:
  std::map<std::string, std::shared_ptr<Material>> materials_;
  std::map<std::string, std::shared_ptr<Mesh>> meshes_;
  std::map<std::string, std::shared_ptr<engine::Texture>> textures_;
  std::map<std::string, CabinFrame> cabins_;
};

std::string ShapeKey(const CarLook& look) {
  char key[96];
  std::snprintf(key, sizeof key, "%d/%.3f/%.3f/%.3f", static_cast<int>(look.style), look.lengthScale, look.widthScale,
                look.heightScale);
  return key;
}

GameObject& Part(engine::Scene& scene, GameObject& parent, const std::string& name, const char* tag,
                 std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  GameObject& o = scene.CreateObject(name, &parent);
  if (tag) o.SetTag(tag);
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetSharedMaterial(std::move(material));
  return o;
}

// An untagged object that places and sizes a swappable part for this body.
GameObject& Mount(engine::Scene& scene, GameObject& parent, const std::string& name, Vec3 at, Vec3 eulerDegrees,
                  float scale) {
  GameObject& o = scene.CreateObject(name, &parent);
  o.SetLocalPosition(at);
  o.SetLocalEulerAngles(eulerDegrees);
  o.SetLocalScale({scale, scale, scale});
  return o;
}

// Texture coordinates seen from the side: u from the rear (0) to the nose (1), v from
// the top of the cabin (0) to the ground (1). Skins are painted for this view.
void ProjectSideUvs(Mesh& mesh, const Shape& s) {
  float top = 0.1f;
  for (const Vec3& p : mesh.positions) top = std::max(top, p.y);
  mesh.uvs.resize(mesh.positions.size());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i)
    mesh.uvs[i] = {s.U(mesh.positions[i].z), 1 - mesh.positions[i].y / top};
}

// The driver sits on the left, under the highest part of the roof, looking over the hood.
CabinFrame CabinFrameFor(const CarLook& look, const Shape& s) {
  const bool truck = look.style == BodyStyle::TruckCab;
  const float eyeU = truck                                 ? 0.6f
                     : look.style == BodyStyle::Sedan  ? 0.5f
                     : look.style == BodyStyle::Pickup ? 0.56f  // in the cab, ahead of the bed
                                                       : 0.44f;
  CabinFrame f;
  f.scale = truck ? 1.35f : 1.0f;
  f.halfWidth = s.HalfWidth(eyeU) * s.cabinBaseFrac * 0.92f;
  f.beltY = s.CabinBase(s.cabinU1 - 0.02f);
  f.floorY = s.Bottom(eyeU) + 0.08f;
  const float base = s.CabinBase(eyeU), top = s.CabinTop(eyeU);
  f.eye = {-f.halfWidth * 0.45f, base + (top - base) * 0.5f, s.Z(eyeU)};
  f.dashZ = f.eye.z + (s.Z(s.cabinU1) - f.eye.z) * 0.6f;
  f.dashFrontZ = s.Z(s.cabinU1);
  f.roofAt = [s](float x, float z) { return s.GlassTopAt(s.U(z), x); };
  if (truck) {
    // High in a tall cab the driver would see only the road: he sits a little lower and
    // further back from the dashboard and looks down, and the wheel lies low as a
    // truck's does, so the gauges show over its rim above the driving screen's panels.
    f.eye.y = f.beltY + 0.28f * f.scale;
    f.eye.z = std::min(f.eye.z, f.dashZ - 0.9f);
    f.eyePitch = 20;
    f.wheelDrop = 0.32f;
  }
  return f;
}

}  // namespace

const std::vector<std::string>& AllPartTags() {
  static const std::vector<std::string> tags = {
      part_tags::kBody,          part_tags::kRim,           part_tags::kSpoiler,        part_tags::kRoof,
      part_tags::kHood,          part_tags::kExhaust,       part_tags::kSuspension,     part_tags::kFrontLight,
      part_tags::kBackLight,     part_tags::kSideLogo,      part_tags::kLeftCapotLogo,  part_tags::kRightCapotLogo,
      part_tags::kLeftGlassLogo, part_tags::kRightGlassLogo};
  return tags;
}

CarLook SportsCarLook() { return CarLook{}; }

CarLook SedanLook() {
  CarLook look;
  look.displayName = "Kamion Sedan";
  look.style = BodyStyle::Sedan;
  look.bodyColor = Color::Rgb(0x2BB3A3);
  look.accentColor = Color::Rgb(0xF4F1E8);
  look.rim = RimStyle::TenSpoke;
  look.logo = Logo::Star;
  look.spoiler = false;
  return look;
}

CarLook TruckCabLook() {
  CarLook look;
  look.displayName = "Kamion Hauler";
  look.style = BodyStyle::TruckCab;
  look.bodyColor = Color::Rgb(0xD9483B);
  look.accentColor = Color::Rgb(0xF4F1E8);
  look.rim = RimStyle::SolidDisc;
  look.logo = Logo::Bolt;
  look.spoiler = true;
  return look;
}

// The town's models pull away as briskly as the coupé: on the saloon's profile a car
// creeps off from a stop (some 5 m in 5 s), holding up the traffic behind it.
constexpr const char* kTownHandling = "Sports";

CarLook HatchLook() {
  CarLook look = SedanLook();
  look.displayName = "Town Hatch";
  look.handling = kTownHandling;
  look.style = BodyStyle::Hatch;
  look.rim = RimStyle::SolidDisc;
  return look;
}

CarLook VanLook() {
  CarLook look = SedanLook();
  look.displayName = "Town Van";
  look.handling = kTownHandling;
  look.style = BodyStyle::Van;
  look.bodyColor = Color::Rgb(0xE9E6DF);
  look.rim = RimStyle::SolidDisc;
  return look;
}

CarLook PickupLook() {
  CarLook look = SedanLook();
  look.displayName = "Town Pickup";
  look.handling = kTownHandling;
  look.style = BodyStyle::Pickup;
  look.bodyColor = Color::Rgb(0x3B6FA0);
  look.rim = RimStyle::FiveSpoke;
  return look;
}

std::vector<CarLook> TrafficLooks() { return {SedanLook(), HatchLook(), VanLook(), PickupLook(), SportsCarLook()}; }

engine::Vec3 CarDimensions(const CarLook& look) {
  Shape s = ShapeFor(look);
  float height = 0;
  for (int i = 0; i <= 50; ++i) height = std::max(height, s.CabinTop(s.cabinU0 + (s.cabinU1 - s.cabinU0) * i / 50.0f));
  return {s.halfWidth * 2, height + 0.02f, s.length};
}

GameObject& BuildCarModel(engine::Scene& scene, const CarLook& look, GameObject* parent) {
  const Shape s = ShapeFor(look);
  const std::string key = ShapeKey(look);
  GameObject& root = scene.CreateObject(look.displayName, parent);
  CarModelAssets& assets = scene.engine().shared<CarModelAssets>();

  const auto paint = assets.SharedMaterial("Paint", look.bodyColor);
  const auto accent = assets.SharedMaterial("Accent", look.accentColor);
  const auto glass = assets.SharedMaterial("Glass", Color::Rgb(0x17222E));
  const auto rubber = assets.SharedMaterial("Rubber", Color::Rgb(0x1A1C20));
  const auto rimPaint = assets.SharedMaterial("Rim", look.rimColor);
  const auto chrome = assets.SharedMaterial("Chrome", Color::Rgb(0xD5DAE0));
  const auto dark = assets.SharedMaterial("Trim", Color::Rgb(0x0E1116));
  const auto headlight = assets.SharedMaterial("Headlight", Color::Rgb(0xFFF4D6), true);
  const auto taillight = assets.SharedMaterial("Taillight", Color::Rgb(0xE3262E), true);

  // Mirrors, roof and hood panels are part of the body's mesh, so they take its paint
  // and skin.
  auto mirrorMesh = assets.CachedMesh("mirrors/" + key, [&] {
    MeshBuilder b;
    const float u = s.cabinU1 - (look.style == BodyStyle::TruckCab ? 0.03f : 0.06f);
    const float base = s.CabinBase(u);
    const float x = s.HalfWidth(u) * s.cabinBaseFrac;
    const float size = look.style == BodyStyle::TruckCab ? 0.24f : 0.09f;
    // A housing that grows out of the window's base.
    for (float sx : {-1.0f, 1.0f}) b.Box({sx * (x + size * 0.55f), base + size * 0.6f, s.Z(u)}, {size * 1.5f, size, size * 0.7f});
    return b.Build("CarMirrors");
  });
  // Body and glass.
  auto bodyMesh = assets.CachedMesh("body/" + key, [&] {
    const float phiEdge = 0.42f;
    // The body with its roof and hood panels; further off, fewer sections round and along.
    auto build = [&](int sections, int loop, int panelSections, int panelAcross) {
      auto roofPanel = PanelMesh("CarRoof", s.roofU0, s.roofU1,
                                 [&](float u, float w) { return s.GlassPoint(u, kPi / 2 - w * (kPi / 2 - phiEdge)); },
                                 0.014f, 0.01f, panelSections, panelAcross);
      auto hoodPanel = PanelMesh("CarHood", s.hoodU0, s.hoodU1,
                                 [&](float u, float w) {
                                   float x = w * s.HalfWidth(u) * s.hoodWidthFrac;
                                   return Vec3{x, s.HoodTop(u, x) - 0.01f, s.Z(u)};
                                 },
                                 0.008f, 0.02f, panelSections, panelAcross);
      Shape shape = s;
      shape.sections = sections;
      shape.loop = loop;
      MeshBuilder b;
      for (const auto& m : {BodyMesh(shape), roofPanel, hoodPanel, mirrorMesh}) b.Append(*m, engine::Mat4{});
      auto body = b.Build("CarBody");
      ProjectSideUvs(*body, s);
      return body;
    };
    auto body = build(s.sections, s.loop, 24, 14);
    body->middle = build(64, 20, 8, 6);
    body->coarser = build(40, 24, 6, 4);
    // Far off and in its flat shadow only the outline shows: the hull in few sections and
    // the mirrors (the glass gives the cabin's).
    Shape few = s;
    few.sections = 16;
    few.loop = 10;
    MeshBuilder hull;
    for (const auto& m : {BodyMesh(few), mirrorMesh}) hull.Append(*m, engine::Mat4{});
    body->outline = hull.Build("CarBodyOutline");
    return body;
  });
  Part(scene, root, "Body", part_tags::kBody, bodyMesh, paint);
  auto glassMesh = assets.CachedMesh("glass/" + key, [&] {
    auto mesh = GlassMesh(s, 48, 24);
    mesh->middle = GlassMesh(s, 26, 14);
    mesh->coarser = GlassMesh(s, 14, 8);
    mesh->outline = GlassMesh(s, 6, 4);
    return mesh;
  });
  Part(scene, root, "Glass", nullptr, glassMesh, glass);

  // The parts the tuning shop swaps sit on mounts placed and sized for this body, so
  // the shop's one list of meshes fits every car (tuning_meshes.h).
  const float roofU = (s.roofU0 + s.roofU1) / 2;
  GameObject& roofMount = Mount(scene, root, "RoofMount", {0, s.CabinTop(roofU), s.Z(roofU)}, {},
                                s.HalfWidth(roofU) * s.cabinTopFrac / 0.6f);
  Part(scene, roofMount, "Roof", part_tags::kRoof, RoofMeshes()[0], paint);

  const float hoodU = s.hoodU0 + (s.hoodU1 - s.hoodU0) * 0.45f;
  const float slope = std::atan2(s.HoodTop(hoodU - 0.02f, 0) - s.HoodTop(hoodU + 0.02f, 0), s.Z(hoodU + 0.02f) - s.Z(hoodU - 0.02f));
  GameObject& hoodMount = Mount(scene, root, "HoodMount", {0, s.HoodTop(hoodU, 0), s.Z(hoodU)},
                                {slope * 180 / kPi, 0, 0}, s.HalfWidth(hoodU) * s.hoodWidthFrac / 0.75f);
  Part(scene, hoodMount, "Hood", part_tags::kHood, HoodMeshes()[0], paint);

  // The spoiler rides on the rear deck, or on the back of a truck's cab roof.
  const bool truck = look.style == BodyStyle::TruckCab;
  const float deckU = truck ? s.cabinU0 + 0.02f : 0.075f;
  const float deckY = truck ? s.CabinTop(deckU + 0.01f) : s.TopAt(deckU, 0);
  GameObject& spoilerMount = Mount(scene, root, "SpoilerMount", {0, deckY, s.Z(deckU)}, {},
                                   s.HalfWidth(deckU) * (truck ? s.cabinTopFrac : 0.84f) / 0.73f);
  Part(scene, spoilerMount, "Spoiler", part_tags::kSpoiler, SpoilerMeshes()[look.spoiler ? 2 : 0], paint);

  GameObject& exhaustMount = Mount(scene, root, "ExhaustMount", {0, std::max(0.3f, s.Bottom(0.03f) - 0.1f), s.Z(0)}, {},
                                   s.HalfWidth(0.05f) / 0.86f);
  Part(scene, exhaustMount, "Exhaust", part_tags::kExhaust, ExhaustMeshes()[0], chrome);

  // Wheels.
  struct WheelSpot {
    std::string name;
    Vec3 at;
    bool left;
  };
  std::vector<WheelSpot> wheels;
  const char* axleNames[3] = {"F", "R", "R2"};
  for (std::size_t a = 0; a < s.axles.size() && a < 3; ++a) {
    float u = s.axles[a];
    float x = s.HalfWidth(u) - s.wheelWidth / 2 - 0.02f;
    wheels.push_back({std::string("Wheel_") + axleNames[a] + "L", {-x, s.wheelRadius, s.Z(u)}, true});
    wheels.push_back({std::string("Wheel_") + axleNames[a] + "R", {x, s.wheelRadius, s.Z(u)}, false});
  }
  // Name them Wheel_FL, Wheel_FR, Wheel_RL, Wheel_RR, Wheel_R2L -> Wheel_RL2 ...
  for (auto& w : wheels) {
    if (w.name == "Wheel_R2L") w.name = "Wheel_RL2";
    if (w.name == "Wheel_R2R") w.name = "Wheel_RR2";
  }

  // Lamps: lenses hugging the body's rounded ends, both sides in one mesh.
  auto lamps = [&](bool front) {
    MeshBuilder b;
    const float u0 = front ? 0.952f : 0.004f, u1 = front ? 0.994f : 0.05f;
    const float phi0 = front ? 0.22f : 0.16f, phi1 = front ? 0.72f : 0.62f;
    for (float side : {1.0f, -1.0f}) {
      DecalInto(
          b,
          [&](float a, float c) {
            float u = u0 + (u1 - u0) * a;
            float phi = phi0 + (phi1 - phi0) * c;
            return s.BodyPoint(u, side > 0 ? phi : kPi - phi);
          },
          {side * 0.5f, 0.3f, front ? 1.0f : -1.0f}, 0.005f);
    }
    return b.Build(front ? "CarHeadlights" : "CarTaillights");
  };
  Part(scene, root, "FrontLights", part_tags::kFrontLight, assets.CachedMesh("front/" + key, [&] { return lamps(true); }),
       headlight);
  Part(scene, root, "BackLights", part_tags::kBackLight, assets.CachedMesh("back/" + key, [&] { return lamps(false); }),
       taillight);
  auto grilleMesh = assets.CachedMesh("grille/" + key, [&] {
    MeshBuilder b;
    const float hw = s.HalfWidth(0.98f);
    const float y = std::min(s.lightY, s.Top(0.97f) - 0.08f) - 0.14f;
    const float h = look.style == BodyStyle::TruckCab ? 0.5f : 0.12f;
    b.Box({0, y - h / 2 + 0.06f, s.Z(1) - 0.14f}, {hw * (look.style == BodyStyle::TruckCab ? 1.0f : 0.8f), h, 0.3f});
    return b.Build("CarGrille");
  });
  Part(scene, root, "Grille", nullptr, grilleMesh, dark);

  // Decals, in the accent colour with a second colour that stands out from it.
  const float luminance = 0.3f * look.accentColor.r + 0.59f * look.accentColor.g + 0.11f * look.accentColor.b;
  const Color second = luminance > 0.6f ? Color::Rgb(0x14202E) : Color::Rgb(0xF4F1E8);
  auto sideTexture = assets.CachedTexture("side/" + std::to_string(Hex(look.accentColor)), [&] {
    return SideStripeDecal(look.accentColor, second);
  });
  auto logoTexture = assets.CachedTexture(std::string("logo/") + LogoName(look.logo) + "/" + std::to_string(Hex(look.accentColor)),
                                   [&] { return LogoTexture(look.logo, look.accentColor, second); });
  auto sideMesh = assets.CachedMesh("sidelogo/" + key, [&] {
    MeshBuilder b;
    // Between the arches, round the flank's widest line; the chevrons point forward on both sides.
    float front = s.axles.front(), rear = s.axles.size() > 1 ? s.axles[1] : 0.2f;
    float margin = (s.wheelRadius + s.archGap + 0.08f) / s.length;
    float u0 = rear + margin, u1 = front - margin;
    float midY = (s.Bottom((u0 + u1) / 2) + s.Top((u0 + u1) / 2)) / 2;
    float h = std::min(0.26f, (u1 - u0) * s.length * 0.25f);
    for (float side : {1.0f, -1.0f}) {
      DecalInto(
          b,
          [&](float a, float c) {
            float u = u0 + (u1 - u0) * a;
            float phi = (0.5f - c) * h / std::max(s.Top(u) - s.Bottom(u), 0.1f) * 2.2f;
            Vec3 p = s.BodyPoint(u, side > 0 ? phi : kPi - phi);
            return p;
          },
          {side, 0, 0}, 0.006f);
    }
    (void)midY;
    return b.Build("CarSideLogo");
  });
  Part(scene, root, "SideLogo", part_tags::kSideLogo, sideMesh, assets.SharedMaterial("SideDecal", {1, 1, 1, 1}, false, sideTexture));

  auto capotMesh = [&](float side) {
    return assets.CachedMesh("capot/" + std::to_string(static_cast<int>(side)) + key, [&] {
      MeshBuilder b;
      const float uc = s.hoodU0 + (s.hoodU1 - s.hoodU0) * 0.55f;
      const float size = std::min(0.36f, s.HalfWidth(uc) * s.hoodWidthFrac * 0.6f);
      const float du = size / s.length / 2;
      const float xc = side * s.HalfWidth(uc) * s.hoodWidthFrac * 0.56f;
      // Upright for someone in front of the car: the texture's top towards the windscreen.
      DecalInto(
          b,
          [&](float a, float c) {
            float x = xc - (a - 0.5f) * size;
            float u = uc + du - c * 2 * du;
            return Vec3{x, s.HoodTop(u, x) + 0.008f, s.Z(u)};
          },
          {0, 1, 0}, 0.004f);
      return b.Build("CarCapotLogo");
    });
  };
  auto logoMaterial = assets.SharedMaterial("Logo", {1, 1, 1, 1}, false, logoTexture);
  Part(scene, root, "LeftCapotLogo", part_tags::kLeftCapotLogo, capotMesh(-1), logoMaterial);
  Part(scene, root, "RightCapotLogo", part_tags::kRightCapotLogo, capotMesh(1), logoMaterial);

  auto glassLogoMesh = [&](float side) {
    return assets.CachedMesh("glasslogo/" + std::to_string(static_cast<int>(side)) + key, [&] {
      MeshBuilder b;
      // A sticker low on the rear side window.
      const float u0 = s.cabinU0 + (s.cabinU1 - s.cabinU0) * 0.3f;
      const float span = std::min(0.22f, (s.cabinU1 - s.cabinU0) * s.length * 0.16f) / s.length;
      DecalInto(
          b,
          [&](float a, float c) {
            float u = side > 0 ? u0 + span * a : u0 + span * (1 - a);
            float phi = 0.33f + (1 - c) * 0.3f;
            return s.GlassPoint(u, side > 0 ? phi : kPi - phi);
          },
          {side, 0.3f, 0}, 0.004f);
      return b.Build("CarGlassLogo");
    });
  };
  Part(scene, root, "LeftGlassLogo", part_tags::kLeftGlassLogo, glassLogoMesh(-1), logoMaterial);
  Part(scene, root, "RightGlassLogo", part_tags::kRightGlassLogo, glassLogoMesh(1), logoMaterial);

  BuildCabin(scene, root, assets.CachedCabin(key, [&] { return CabinFrameFor(look, s); }));

  // Wheels last: tyre, rim and coil spring under an object at each axle end. The wheel
  // carries the suspension tag; the rims are the shop's, sized to this tyre.
  auto tyreMesh = assets.CachedMesh("tyre/" + key, [&] { return Wheel(s.wheelRadius, s.wheelWidth, 36); });
  const float springHeight = s.wheelRadius * 1.1f;
  auto springMesh = assets.CachedMesh("spring/" + key, [&] {
    // Up in the arch, it is not missed past a close look: from the chase camera it hides
    // behind the tyre and the body. Its wire is a centimetre thick, a pixel or two even in
    // the showroom: ten steps a turn and four sides round it are plenty.
    auto coil = Coil(s.wheelRadius * 0.2f, s.wheelRadius * 0.035f, springHeight, 6, 10, 4);
    coil->middle = SharedNothing();
    coil->coarser = SharedNothing();
    return coil;
  });
  const float rimScale = s.wheelRadius / kReferenceTyreRadius;
  const Vec3 rimSize{s.wheelWidth / kReferenceTyreWidth, rimScale, rimScale};
  for (const auto& w : wheels) {
    GameObject& wheel = scene.CreateObject(w.name, &root);
    wheel.SetTag(part_tags::kSuspension);
    wheel.SetLocalPosition(w.at);
    Part(scene, wheel, "Tyre", nullptr, tyreMesh, rubber);
    GameObject& rim = Part(scene, wheel, "Rim", part_tags::kRim, RimMeshes()[static_cast<int>(look.rim)], rimPaint);
    rim.SetLocalScale(rimSize);
    if (w.left) rim.SetLocalEulerAngles({0, 180, 0});
    // Inboard of the wheel, up into the arch; it stretches with the suspension's travel.
    float inboard = (w.left ? 1.0f : -1.0f) * (s.wheelWidth * 0.5f + s.wheelRadius * 0.25f);
    Part(scene, wheel, "Spring", nullptr, springMesh, accent).SetLocalPosition({inboard, -w.at.y * 0.25f, 0});
  }
  return root;
}

void PrepareCarModel(engine::Engine& engine, const CarLook& look) {
  engine::Scene scratch(engine, "CarModelAssets");
  BuildCarModel(scratch, look);
}

}  // namespace content
