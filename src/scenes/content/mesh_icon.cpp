/*
 * Rasterises a mesh on the CPU into a small square of the painter. Vertices are turned to the
 * view, the kept faces are measured and scaled to fit, and each triangle then writes its
 * brightness into a sample grid guarded by a depth buffer. The grid is finally averaged down to
 * pixels and blended in the given colour. Sizing must follow face selection, since only kept faces
 * count towards the fit.
 */
#include "scenes/content/mesh_icon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace content {

using engine::Vec3;

void DrawMeshIcon(Painter& p, const engine::Mesh& mesh, engine::Color color, IconView view, float x, float y,
                  float size, float margin) {
  if (mesh.indices.empty()) return;
  constexpr int kSamples = 2;  // a side, per pixel
  const float yaw = view.yawDegrees * 3.14159265f / 180, pitch = view.pitchDegrees * 3.14159265f / 180;
  // Yaw comes first, then pitch: at yaw 90 a point on +Z lands on +X, and at pitch 90 the top (+Y)
  // faces the viewer.
  auto turn = [&](Vec3 v) {
    const Vec3 a{v.x * std::cos(yaw) + v.z * std::sin(yaw), v.y, -v.x * std::sin(yaw) + v.z * std::cos(yaw)};
    return Vec3{a.x, a.y * std::cos(pitch) - a.z * std::sin(pitch), a.y * std::sin(pitch) + a.z * std::cos(pitch)};
  };
  // A part in the middle (some corner near x = 0, where a pair leaves a gap) is drawn
  // whole, even when asked for a half.
  float widest = 0, nearest = 1e9f;
  for (const Vec3& v : mesh.positions) widest = std::max(widest, std::fabs(v.x)), nearest = std::min(nearest, std::fabs(v.x));
  // With corners from x = 0.6 to 0.9 the limit is 0.225, so the part counts as one of a pair and
  // can be halved.
  const bool middle = nearest < 0.25f * widest;
  const bool half = view.rightHalf && !middle;
  std::vector<uint32_t> faces;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    // The sum has the sign of the triangle's centre, so a face straddling x = 0 is kept or dropped
    // whole.
    const float x = mesh.positions[mesh.indices[t]].x + mesh.positions[mesh.indices[t + 1]].x +
                    mesh.positions[mesh.indices[t + 2]].x;
    if (!half || x > 0) faces.insert(faces.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
  }
  if (faces.empty()) return;
  std::vector<Vec3> turned(mesh.positions.size());
  Vec3 lo{1e9f, 1e9f, 0}, hi{-1e9f, -1e9f, 0};
  for (uint32_t i : faces) {
    turned[i] = turn(mesh.positions[i]);
    lo.x = std::min(lo.x, turned[i].x), lo.y = std::min(lo.y, turned[i].y);
    hi.x = std::max(hi.x, turned[i].x), hi.y = std::max(hi.y, turned[i].y);
  }
  const int n = static_cast<int>(size) * kSamples;
  const float inner = (size - 2 * margin) * kSamples;
  // The larger extent sets one scale for both axes, keeping proportions; the floor avoids dividing
  // by zero. Size 64 with margin 4 gives 112 samples, so a 2 by 1 shape gets scale 56.
  const float scale = inner / std::max({hi.x - lo.x, hi.y - lo.y, 1e-4f});
  const float cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
  // Screen samples: x right, y down, depth growing towards the viewer.
  std::vector<Vec3> screen(turned.size());
  for (uint32_t i : faces) screen[i] = {n / 2.0f + (turned[i].x - cx) * scale, n / 2.0f - (turned[i].y - cy) * scale, turned[i].z};
  std::vector<float> depth(static_cast<std::size_t>(n) * n, -std::numeric_limits<float>::infinity());
  // -1 marks a sample no face has covered; real brightness is never below 0.38.
  std::vector<float> shade(static_cast<std::size_t>(n) * n, -1);
  const Vec3 light = engine::Normalized(Vec3{-0.45f, 0.75f, 0.5f});
  for (std::size_t t = 0; t + 2 < faces.size(); t += 3) {
    const Vec3 a = screen[faces[t]], b = screen[faces[t + 1]], c = screen[faces[t + 2]];
    const Vec3 wa = turned[faces[t]], wb = turned[faces[t + 1]], wc = turned[faces[t + 2]];
    Vec3 normal = engine::Normalized(engine::Cross(wb - wa, wc - wa));
    if (normal.z < 0) normal = normal * -1.0f;  // whichever side is seen
    const float lit = 0.38f + 0.62f * std::max(0.0f, engine::Dot(normal, light)) + 0.25f * std::pow(std::max(0.0f, normal.y), 8.0f);
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A face seen edge-on has no area to divide by below.
    if (std::fabs(area) < 1e-6f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int sy = y0; sy <= y1; ++sy)
      for (int sx = x0; sx <= x1; ++sx) {
        const float px = sx + 0.5f, py = sy + 0.5f;
        // Dividing by the signed area makes the weights positive inside for either winding.
        const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        const float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float z = w0 * a.z + w1 * b.z + w2 * c.z;
        float& d = depth[static_cast<std::size_t>(sy) * n + sx];
        if (z <= d) continue;
        d = z;
        shade[static_cast<std::size_t>(sy) * n + sx] = lit;
      }
  }
  const int pixels = static_cast<int>(size);
  for (int py = 0; py < pixels; ++py)
    for (int px = 0; px < pixels; ++px) {
      float sum = 0;
      int covered = 0;
      for (int k = 0; k < kSamples * kSamples; ++k) {
        // k walks the pixel's 2 by 2 block: pixel column 3 reads sample columns 6 and 7.
        const float s = shade[static_cast<std::size_t>(py * kSamples + k / kSamples) * n + px * kSamples + k % kSamples];
        if (s >= 0) sum += s, ++covered;
      }
      if (covered == 0) continue;
      // Brightness averages over covered samples only, so edges don't darken; three of four
      // covered passes 0.75 as coverage instead.
      const float k = sum / covered;
      // Brightness can exceed 1 on upward faces, hence the clamp.
      const engine::Color c{std::min(1.0f, color.r * k), std::min(1.0f, color.g * k), std::min(1.0f, color.b * k), 1};
      p.Blend(static_cast<int>(x) + px, static_cast<int>(y) + py, c, static_cast<float>(covered) / (kSamples * kSamples));
    }
}

}  // namespace content
