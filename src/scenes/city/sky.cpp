#include "scenes/city/sky.h"

#include <algorithm>
#include <cmath>

#include "scenes/content/meshes.h"
#include "scenes/content/textures.h"

namespace scenes::city {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr float kPi = 3.14159265358979f;
constexpr float kRadius = 100;  // any size: the sky is drawn at the far plane
constexpr int kTexW = 64, kTexH = 128;
// Texture columns: the dome's gradient, the far hills, the near hills.
constexpr float kDomeU = 8.0f / kTexW, kFarHillsU = 40.0f / kTexW, kNearHillsU = 56.0f / kTexW;

const Color kZenith = Color::Rgb(0x3F78C2);
const Color kHorizon = Color::Rgb(0x9CC3E6);  // the fog's colour
const Color kFarHills = Color::Rgb(0x7C9AAE);
const Color kNearHills = Color::Rgb(0x5F8368);

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Height of a ring of hills (degrees above the horizon) round the compass.
float HillHeight(float angle, float base, float swell, float seed) {
  float h = std::sin(angle * 3 + seed) * 0.5f + std::sin(angle * 7 + seed * 2.3f) * 0.3f +
            std::sin(angle * 13 + seed * 0.7f) * 0.2f;
  return base + swell * (0.5f + 0.5f * h);
}

Vec3 Direction(float azimuth, float elevationDegrees) {
  float e = elevationDegrees * kPi / 180;
  return {std::cos(e) * std::cos(azimuth), std::sin(e), std::cos(e) * std::sin(azimuth)};
}

// v of the dome's gradient for an elevation: 0 overhead, 0.5 at the horizon and below.
float DomeV(float elevationDegrees) { return std::clamp(0.5f - elevationDegrees / 180.0f, 0.02f, 0.98f); }

void HillRing(content::MeshBuilder& b, float u, float base, float swell, float seed) {
  constexpr int kSteps = 96;
  for (int i = 0; i < kSteps; ++i) {
    float a0 = 2 * kPi * i / kSteps, a1 = 2 * kPi * (i + 1) / kSteps;
    Vec3 t0 = Direction(a0, HillHeight(a0, base, swell, seed)) * kRadius;
    Vec3 t1 = Direction(a1, HillHeight(a1, base, swell, seed)) * kRadius;
    Vec3 b0 = Direction(a0, -2) * kRadius, b1 = Direction(a1, -2) * kRadius;
    Vec3 inward = (t0 + b1) * -0.5f;
    uint32_t i0 = b.Vertex(t0, {0, 1, 0}, {u, 0.05f}), i1 = b.Vertex(t1, {0, 1, 0}, {u, 0.05f});
    uint32_t i2 = b.Vertex(b1, {0, 1, 0}, {u, 0.95f}), i3 = b.Vertex(b0, {0, 1, 0}, {u, 0.95f});
    b.TriangleFacing(i0, i1, i2, inward);
    b.TriangleFacing(i0, i2, i3, inward);
  }
}

}  // namespace

std::shared_ptr<engine::Mesh> SkyMesh() {
  content::MeshBuilder b;
  // The dome, seen from inside, from below the horizon to the top.
  constexpr int kRings = 10, kSegments = 32;
  const float elevations[kRings + 1] = {-40, -5, 0, 3, 8, 15, 25, 38, 52, 70, 90};
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      float a0 = 2 * kPi * s / kSegments, a1 = 2 * kPi * (s + 1) / kSegments;
      float e0 = elevations[r], e1 = elevations[r + 1];
      Vec3 p00 = Direction(a0, e0) * kRadius, p10 = Direction(a1, e0) * kRadius;
      Vec3 p01 = Direction(a0, e1) * kRadius, p11 = Direction(a1, e1) * kRadius;
      uint32_t i00 = b.Vertex(p00, {0, 1, 0}, {kDomeU, DomeV(e0)}), i10 = b.Vertex(p10, {0, 1, 0}, {kDomeU, DomeV(e0)});
      uint32_t i01 = b.Vertex(p01, {0, 1, 0}, {kDomeU, DomeV(e1)}), i11 = b.Vertex(p11, {0, 1, 0}, {kDomeU, DomeV(e1)});
      Vec3 inward = (p00 + p11) * -0.5f;
      b.TriangleFacing(i00, i10, i11, inward);
      b.TriangleFacing(i00, i11, i01, inward);
    }
  // Later triangles draw over earlier ones: far hills, then near hills.
  HillRing(b, kFarHillsU, 1.5f, 4.5f, 0.4f);
  HillRing(b, kNearHillsU, 0.4f, 2.2f, 2.9f);
  return b.Build("Sky");
}

std::shared_ptr<engine::Material> SkyMaterial() {
  content::Painter p(kTexW, kTexH);
  for (int y = 0; y < kTexH; ++y) {
    float v = (y + 0.5f) / kTexH;
    float up = std::clamp((0.5f - v) / 0.5f, 0.0f, 1.0f);  // 1 overhead, 0 at the horizon
    Color dome = Mix(kHorizon, kZenith, std::pow(up, 0.55f));
    Color far = Mix(kFarHills, kHorizon, std::clamp((v - 0.05f) / 0.9f, 0.0f, 1.0f) * 0.85f);
    Color near = Mix(kNearHills, kHorizon, std::clamp((v - 0.05f) / 0.9f, 0.0f, 1.0f) * 0.7f);
    p.Rect(0, static_cast<float>(y), 32, 1, dome);
    p.Rect(32, static_cast<float>(y), 16, 1, far);
    p.Rect(48, static_cast<float>(y), 16, 1, near);
  }
  auto m = std::make_shared<engine::Material>();
  m->name = "Sky";
  m->mainTexture = p.Build("SkyGradient");
  m->unlit = true;
  m->sky = true;
  return m;
}

}  // namespace scenes::city
