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
// The sky's texture: the panorama of the dome in its top three quarters (elevations from
// overhead down to kLowest), under it the two rings of hills round the compass, each
// from its ridge down to its foot: the far ones, then the near ones.
constexpr int kTexW = 512, kTexH = 256;
constexpr float kDomeRows = 0.75f, kLowest = -6;
constexpr float kFarTop = 0.765f, kFarBottom = 0.865f, kNearTop = 0.885f, kNearBottom = 0.985f;

const Color kZenith = Color::Rgb(0x3F78C2);
const Color kHorizon = Color::Rgb(0x9CC3E6);  // the fog's colour
const Color kFarHills = Color::Rgb(0x7C9AAE);
const Color kNearHills = Color::Rgb(0x5F8368);
const Color kCloud = Color::Rgb(0xF7F8FA);
const Color kCloudShade = Color::Rgb(0xC5D0DC);
const Color kSun = Color::Rgb(0xFFF8E6);

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
float Smooth(float a, float b, float x) {
  float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Value noise on a lattice, and a few octaves of it: the clouds' billows.
float Lattice(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}
float Noise(float x, float y) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = Smooth(0, 1, x - fx), ty = Smooth(0, 1, y - fy);
  const float a = Lattice(ix, iy), b = Lattice(ix + 1, iy), c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
  return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}
float Billows(float x, float y) {
  float sum = 0, amplitude = 0.5f;
  for (int i = 0; i < 5; ++i, x *= 2.03f, y *= 2.03f, amplitude *= 0.5f) sum += Noise(x, y) * amplitude;
  return sum / 0.97f;
}

// The open sky in a direction: the gradient, the clouds on a high flat layer (thinning
// into the haze towards the horizon) and the sun with its glow.
Color SkyAt(Vec3 d, Vec3 towardsSun) {
  const float up = std::clamp(d.y, 0.0f, 1.0f);
  Color c = Mix(kHorizon, kZenith, std::pow(up, 0.55f));
  if (d.y > 0.01f) {
    const float x = d.x / (d.y + 0.08f) * 1.6f, z = d.z / (d.y + 0.08f) * 1.6f;
    const float n = Billows(x + 17.3f, z - 4.1f);
    const float cover = Smooth(0.5f, 0.72f, n) * Smooth(0.02f, 0.22f, d.y);
    c = Mix(c, Mix(kCloudShade, kCloud, Smooth(0.55f, 0.85f, n)), cover * 0.92f);
  }
  const float toward = std::clamp(engine::Dot(d, towardsSun), -1.0f, 1.0f);
  const float glow = std::pow(std::max(toward, 0.0f), 180.0f) * 0.55f + std::pow(std::max(toward, 0.0f), 12.0f) * 0.12f;
  c = Mix(c, kSun, std::min(glow, 1.0f));
  if (toward > 0.99955f) c = kSun;  // the disc, about two degrees across
  return c;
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

// The dome's texture coordinates for a direction: round the compass as the panorama
// (content::Panorama: atan2 of z and x), down from overhead to the lowest painted row.
Vec2 DomeUv(float azimuth, float elevationDegrees) {
  const float e = std::clamp(elevationDegrees, kLowest, 90.0f);
  return {azimuth / (2 * kPi) + 0.5f, std::min((90 - e) / (90 - kLowest) * kDomeRows, kDomeRows - 0.01f)};
}

void HillRing(content::MeshBuilder& b, float vTop, float vBottom, float base, float swell, float seed) {
  constexpr int kSteps = 96;
  for (int i = 0; i < kSteps; ++i) {
    float a0 = 2 * kPi * i / kSteps, a1 = 2 * kPi * (i + 1) / kSteps;
    const float u0 = static_cast<float>(i) / kSteps, u1 = static_cast<float>(i + 1) / kSteps;
    Vec3 t0 = Direction(a0, HillHeight(a0, base, swell, seed)) * kRadius;
    Vec3 t1 = Direction(a1, HillHeight(a1, base, swell, seed)) * kRadius;
    Vec3 b0 = Direction(a0, -2) * kRadius, b1 = Direction(a1, -2) * kRadius;
    Vec3 inward = (t0 + b1) * -0.5f;
    uint32_t i0 = b.Vertex(t0, {0, 1, 0}, {u0, vTop}), i1 = b.Vertex(t1, {0, 1, 0}, {u1, vTop});
    uint32_t i2 = b.Vertex(b1, {0, 1, 0}, {u1, vBottom}), i3 = b.Vertex(b0, {0, 1, 0}, {u0, vBottom});
    b.TriangleFacing(i0, i1, i2, inward);
    b.TriangleFacing(i0, i2, i3, inward);
  }
}

// The land on a ring of hills at (u round the compass, down from the ridge to the foot):
// fields in strips of greens and straw, woods in darker patches, a fringe of trees along
// the ridge, all fading into the haze as far off as the ring is.
Color HillAt(float u, float down, bool far) {
  const float x = u * (far ? 40.0f : 64.0f);
  const int field = static_cast<int>(std::floor(x + Noise(u * 11, down * 2) * 0.8f));
  const float pick = Lattice(field, far ? 5 : 6);
  static const Color kFields[] = {Color::Rgb(0x6E9A4A), Color::Rgb(0x86A852), Color::Rgb(0x5C8A45),
                                  Color::Rgb(0xB3A566), Color::Rgb(0x7FA05A)};
  Color c = kFields[static_cast<int>(pick * 4.99f)];
  const float woods = Noise(u * (far ? 30.0f : 48.0f), down * 3 + (far ? 7.0f : 0.0f));
  if (woods > 0.58f || down < 0.12f + 0.08f * Noise(u * 90, 1.5f)) c = Mix(Color::Rgb(0x3F6436), Color::Rgb(0x34562F), woods);
  // Hedges between the fields, a shade darker.
  if (x - std::floor(x) < 0.06f) c = Mix(c, Color::Rgb(0x3F6436), 0.5f);
  const float haze = far ? 0.32f + 0.3f * down : 0.04f + 0.3f * down;
  return Mix(Mix(c, far ? kFarHills : kNearHills, far ? 0.25f : 0.05f), kHorizon, haze);
}

// The city round a car, as its paint sees it: blocks of façades up to some twenty
// degrees, the streets below.
Color SkylineAt(Vec3 d, Color sky) {
  const float elevation = std::asin(std::clamp(d.y, -1.0f, 1.0f)) * 180 / kPi;
  if (elevation < 0) return Mix(Color::Rgb(0x3E434A), Color::Rgb(0x6E747C), Smooth(-60, 0, elevation));
  const float compass = std::atan2(d.z, d.x) / (2 * kPi) + 0.5f;
  const int block = static_cast<int>(compass * 40);
  const float height = 6 + Lattice(block, 3) * 22;
  if (elevation > height) return sky;
  static const Color kFacades[] = {Color::Rgb(0x8C7F72), Color::Rgb(0x6F7A86), Color::Rgb(0xA59C8E), Color::Rgb(0x7E6A5E)};
  return Mix(kFacades[static_cast<int>(Lattice(block, 9) * 3.99f)], kHorizon, 0.25f + 0.25f * elevation / height);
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
      uint32_t i00 = b.Vertex(p00, {0, 1, 0}, DomeUv(a0, e0)), i10 = b.Vertex(p10, {0, 1, 0}, DomeUv(a1, e0));
      uint32_t i01 = b.Vertex(p01, {0, 1, 0}, DomeUv(a0, e1)), i11 = b.Vertex(p11, {0, 1, 0}, DomeUv(a1, e1));
      Vec3 inward = (p00 + p11) * -0.5f;
      b.TriangleFacing(i00, i10, i11, inward);
      b.TriangleFacing(i00, i11, i01, inward);
    }
  // Later triangles draw over earlier ones: far hills, then near hills.
  HillRing(b, kFarTop, kFarBottom, 1.5f, 4.5f, 0.4f);
  HillRing(b, kNearTop, kNearBottom, 0.4f, 2.2f, 2.9f);
  return b.Build("Sky");
}

std::shared_ptr<engine::Material> SkyMaterial(Vec3 towardsSun) {
  content::Painter p(kTexW, kTexH);
  const int domeRows = static_cast<int>(kTexH * kDomeRows);
  for (int y = 0; y < domeRows; ++y) {
    const float elevation = 90 - (y + 0.5f) / domeRows * (90 - kLowest);
    for (int x = 0; x < kTexW; ++x) {
      const float azimuth = ((x + 0.5f) / kTexW - 0.5f) * 2 * kPi;
      p.Blend(x, y, SkyAt(Direction(azimuth, elevation), towardsSun), 1);
    }
  }
  for (int y = domeRows; y < kTexH; ++y) {
    const float v = (y + 0.5f) / kTexH;
    const bool far = v < (kFarBottom + kNearTop) / 2;
    const float top = far ? kFarTop : kNearTop, bottom = far ? kFarBottom : kNearBottom;
    const float down = std::clamp((v - top) / (bottom - top), 0.0f, 1.0f);
    for (int x = 0; x < kTexW; ++x) p.Blend(x, y, HillAt((x + 0.5f) / kTexW, down, far), 1);
  }
  auto m = std::make_shared<engine::Material>();
  m->name = "Sky";
  m->mainTexture = p.Build("SkyPanorama");
  m->unlit = true;
  m->sky = true;
  return m;
}

std::shared_ptr<engine::Texture> CityEnvironment(Vec3 towardsSun) {
  return content::Panorama("CityEnvironment", 64, 32, [&](Vec3 d) { return SkylineAt(d, SkyAt(d, towardsSun)); });
}

}  // namespace scenes::city
