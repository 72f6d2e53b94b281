#include "engine/render/occlusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/mesh.h"

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The corners of each face of a SolidBox, in a ring.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

}  // namespace

OcclusionBuffer::Clip OcclusionBuffer::ToClip(Vec3 p) const {
  const float* m = viewProjection_.m;
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]};
}

void OcclusionBuffer::Begin(const Mat4& viewProjection, Vec3 eye, float nearClip) {
  viewProjection_ = viewProjection;
  eye_ = eye;
  nearClip_ = nearClip;
  solids_ = 0;
  std::fill(nearness_.begin(), nearness_.end(), 0.0f);
}

void OcclusionBuffer::AddSolid(const SolidBox& box) {
  Vec3 centre{};
  for (const Vec3& c : box.corners) centre = centre + c * 0.125f;
  for (const auto& face : kFaces) {
    const Vec3 faceCentre = (box.corners[face[0]] + box.corners[face[2]]) * 0.5f;
    // Faces turned away from the eye lie behind the others.
    if (Dot(eye_ - faceCentre, faceCentre - centre) <= 0) continue;
    Clip ring[4];
    for (int k = 0; k < 4; ++k) ring[k] = ToClip(box.corners[face[k]]);
    AddFace(ring);
  }
  ++solids_;
}

void OcclusionBuffer::AddFace(const Clip (&ring)[4]) {
  // What of the face lies beyond the near plane (a quad cut by a plane keeps at most five
  // corners), then onto the picture.
  Corner kept[5];
  int n = 0;
  for (int k = 0; k < 4; ++k) {
    const Clip& a = ring[k];
    const Clip& b = ring[(k + 1) % 4];
    const bool aIn = a.w >= nearClip_, bIn = b.w >= nearClip_;
    auto project = [&](Clip c) {
      const float inv = 1.0f / c.w;
      return Corner{(c.x * inv * 0.5f + 0.5f) * kWidth, (0.5f - c.y * inv * 0.5f) * kHeight, c.w};
    };
    if (aIn) kept[n++] = project(a);
    if (aIn != bIn) {
      const float t = (nearClip_ - a.w) / (b.w - a.w);
      kept[n++] = project({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, nearClip_});
    }
  }
  for (int k = 1; k + 1 < n; ++k) FillTriangle(kept[0], kept[k], kept[k + 1]);
}

void OcclusionBuffer::FillTriangle(Corner a, Corner b, Corner c) {
  const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (std::fabs(area) < 1e-6f) return;
  const float invArea = 1.0f / area;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  const int x1 = std::min(kWidth - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  const int y1 = std::min(kHeight - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  // The weights of b and c at a pixel's centre (inside where they and a's are all 0..1)
  // and one over the depth, which blends evenly across the picture, step evenly along a row.
  const float bx = (c.y - a.y) * invArea, by = -(c.x - a.x) * invArea;
  const float cx = -(b.y - a.y) * invArea, cy = (b.x - a.x) * invArea;
  const float ia = 1.0f / a.depth, ib = 1.0f / b.depth - ia, ic = 1.0f / c.depth - ia;
  for (int y = y0; y <= y1; ++y) {
    const float dx = static_cast<float>(x0) + 0.5f - a.x, dy = static_cast<float>(y) + 0.5f - a.y;
    float wb = dx * bx + dy * by, wc = dx * cx + dy * cy;
    float* row = &nearness_[static_cast<std::size_t>(y) * kWidth];
    for (int x = x0; x <= x1; ++x, wb += bx, wc += cx) {
      if (wb < 0 || wc < 0 || wb + wc > 1) continue;
      row[x] = std::max(row[x], ia + wb * ib + wc * ic);
    }
  }
}

bool OcclusionBuffer::BoxVisible(Vec3 min, Vec3 max) const {
  if (solids_ == 0) return true;
  float x0 = kInfinity, y0 = kInfinity, x1 = -kInfinity, y1 = -kInfinity, nearest = kInfinity;
  for (int i = 0; i < 8; ++i) {
    const Clip c = ToClip(BoxCorner(min, max, i));
    if (c.w < nearClip_) return true;  // reaches the eye
    const float sx = (c.x / c.w * 0.5f + 0.5f) * kWidth, sy = (0.5f - c.y / c.w * 0.5f) * kHeight;
    x0 = std::min(x0, sx), x1 = std::max(x1, sx), y0 = std::min(y0, sy), y1 = std::max(y1, sy);
    nearest = std::min(nearest, c.w);
  }
  // Grown by a pixel: the box's edges may cross pixels whose centres it misses.
  const int px0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  const int px1 = std::min(kWidth - 1, static_cast<int>(std::ceil(x1)) + 1);
  const int py0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int py1 = std::min(kHeight - 1, static_cast<int>(std::ceil(y1)) + 1);
  if (px0 > px1 || py0 > py1) return true;  // off the picture: the frustum decides
  const float boxNearness = 1.0f / nearest;
  for (int y = py0; y <= py1; ++y) {
    const float* row = &nearness_[static_cast<std::size_t>(y) * kWidth];
    for (int x = px0; x <= px1; ++x)
      if (row[x] <= boxNearness) return true;
  }
  return false;
}

}  // namespace engine
