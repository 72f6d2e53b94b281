/*
 * Builds the meshes for cars and simple scenery out of numbers alone. Each shape function fills a
 * MeshBuilder with vertices and triangles, then Build copies them into a Mesh. Shapes mostly pass
 * a rough outward direction with each face, and TriangleFacing picks the winding from it, so
 * corner order matters less than that direction. Wheels and rims also carry simpler versions of
 * themselves in middle, coarser and outline. The Shared functions build one mesh on first use and
 * return that same object afterwards, so a change made through one holder shows for every other.
 */
#include "scenes/content/meshes.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Mat4;
using engine::Mesh;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265358979323846f;

// A point of a profile turned about the X axis: x stays, r is the distance from the axis.
struct ProfilePoint {
  float x, r;
};

// Turns a profile (x, r) about the X axis. `closed` joins the last point to the first;
// `smooth` shares normals between neighbouring edges of the profile (round shapes) rather
// than keeping each edge flat (machined shapes).
void Lathe(MeshBuilder& b, const std::vector<ProfilePoint>& profile, bool closed, bool smooth, int segments) {
  const std::size_t n = profile.size();
  if (n < 2 || segments < 3) return;
  // The profile's centre decides which side of each edge is outside.
  ProfilePoint mid{0, 0};
  // This is the mean of the points, not of the area. An edge's outside is the side facing away
  // from it, so a strongly hollow profile could get a normal pointing the wrong way.
  for (const auto& p : profile) mid = {mid.x + p.x / n, mid.r + p.r / n};
  const std::size_t edges = closed ? n : n - 1;
  std::vector<Vec2> edgeNormal(edges);
  for (std::size_t e = 0; e < edges; ++e) {
    const ProfilePoint& p = profile[e];
    const ProfilePoint& q = profile[(e + 1) % n];
    Vec2 d{q.x - p.x, q.r - p.r};
    Vec2 nrm{-d.y, d.x};
    Vec2 toEdge{(p.x + q.x) * 0.5f - mid.x, (p.r + q.r) * 0.5f - mid.r};
    if (nrm.x * toEdge.x + nrm.y * toEdge.y < 0) nrm = nrm * -1.0f;
    float len = std::sqrt(nrm.x * nrm.x + nrm.y * nrm.y);
    // Two equal neighbouring points make an edge with no direction. It gets a plain radial normal
    // instead of a division by zero.
    edgeNormal[e] = len > 0 ? nrm * (1.0f / len) : Vec2{0, 1};
  }
  auto ringPoint = [&](ProfilePoint p, float angle) { return Vec3{p.x, p.r * std::cos(angle), p.r * std::sin(angle)}; };
  auto ringNormal = [&](Vec2 nrm, float angle) { return Vec3{nrm.x, nrm.y * std::cos(angle), nrm.y * std::sin(angle)}; };

  for (std::size_t e = 0; e < edges; ++e) {
    const std::size_t i0 = e, i1 = (e + 1) % n;
    Vec2 n0 = edgeNormal[e], n1 = edgeNormal[e];
    // Neighbouring normals are only summed here, as they are normalized when the vertex is made.
    // Both edges meeting at a point reach the same sum, so shading runs on across it. The two ends
    // of an open profile have one edge each and keep its normal.
    if (smooth) {
      if (closed || e > 0) {
        Vec2 prev = edgeNormal[(e + edges - 1) % edges];
        n0 = prev + edgeNormal[e];
      }
      if (closed || e + 1 < edges) {
        Vec2 next = edgeNormal[(e + 1) % edges];
        n1 = next + edgeNormal[e];
      }
    }
    // Each edge makes its own two rings, even where it meets the next edge. Sharing them would
    // force one normal on both edges and round off the machined corners.
    std::vector<uint32_t> a(segments), c(segments);
    for (int s = 0; s < segments; ++s) {
      float angle = 2 * kPi * s / segments;
      a[s] = b.Vertex(ringPoint(profile[i0], angle), engine::Normalized(ringNormal(n0, angle)),
                      {static_cast<float>(s) / segments, 0});
      c[s] = b.Vertex(ringPoint(profile[i1], angle), engine::Normalized(ringNormal(n1, angle)),
                      {static_cast<float>(s) / segments, 1});
    }
    for (int s = 0; s < segments; ++s) {
      int t = (s + 1) % segments;
      // The half step aims at the middle of the quad, where the edge's flat normal is a fair
      // outward direction for both triangles.
      float angle = 2 * kPi * (s + 0.5f) / segments;
      Vec3 out = ringNormal(edgeNormal[e], angle);
      b.TriangleFacing(a[s], c[s], c[t], out);
      b.TriangleFacing(a[s], c[t], a[t], out);
    }
  }
}

// A point at radius r and angle a in the wheel's plane, offset t along the tangent.
Vec3 WheelPoint(float x, float r, float t, float angle) {
  // Angle 0 points along +Y and a quarter turn along +Z, matching Lathe's rings. At angle 0 the
  // result is simply {x, r, t}.
  float c = std::cos(angle), s = std::sin(angle);
  return {x, r * c - t * s, r * s + t * c};
}

// A tapered spoke from radius r0 to r1 at `angle`: widths w0/w1, its front face at
// xFront0/xFront1 and `depth` thick; `sweep` turns the outer end on by that angle.
void Spoke(MeshBuilder& b, float angle, float r0, float r1, float w0, float w1, float xFront0, float xFront1,
           float depth, float sweep = 0) {
  const float a0 = angle, a1 = angle + sweep;
  // The first four corners go round the inner end and the last four round the outer end in the
  // same order, as Hexahedron needs. A sweep turns only the outer four.
  Vec3 corners[8] = {
      WheelPoint(xFront0, r0, -w0 / 2, a0),         WheelPoint(xFront0, r0, w0 / 2, a0),
      WheelPoint(xFront0 - depth, r0, w0 / 2, a0),  WheelPoint(xFront0 - depth, r0, -w0 / 2, a0),
      WheelPoint(xFront1, r1, -w1 / 2, a1),         WheelPoint(xFront1, r1, w1 / 2, a1),
      WheelPoint(xFront1 - depth, r1, w1 / 2, a1),  WheelPoint(xFront1 - depth, r1, -w1 / 2, a1),
  };
  b.Hexahedron(corners);
}

}  // namespace

// The three arrays grow together, so the returned index is valid in all of them.
uint32_t MeshBuilder::Vertex(Vec3 position, Vec3 normal, Vec2 uv) {
  positions_.push_back(position);
  normals_.push_back(normal);
  uvs_.push_back(uv);
  return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  indices_.insert(indices_.end(), {a, b, c});
}

// Orders the corners so that the cross product of the two edges from a points to the outward side.
// Only the side counts, so `outward` need not be unit length or exact. Triangles with almost no
// area are dropped, which lets grids collapse to a point, as at the top of a sphere.
void MeshBuilder::TriangleFacing(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
  Vec3 n = engine::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
  if (n.Length() < 1e-12f) return;
  if (engine::Dot(n, outward) < 0) {
    Triangle(a, c, b);
  } else {
    Triangle(a, b, c);
  }
}

// The corners must go round the quad in order, either way. The normal comes from the first three,
// so the fourth should lie in their plane. Each call adds four new vertices, which keeps the edges
// between neighbouring quads sharp.
void MeshBuilder::FlatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Vec2 uv0, Vec2 uv1) {
  Vec3 n = engine::Normalized(engine::Cross(b - a, c - a));
  if (engine::Dot(n, outward) < 0) n = n * -1.0f;
  uint32_t ia = Vertex(a, n, {uv0.x, uv0.y});
  uint32_t ib = Vertex(b, n, {uv1.x, uv0.y});
  uint32_t ic = Vertex(c, n, {uv1.x, uv1.y});
  uint32_t id = Vertex(d, n, {uv0.x, uv1.y});
  TriangleFacing(ia, ib, ic, n);
  TriangleFacing(ia, ic, id, n);
}

void MeshBuilder::Box(Vec3 center, Vec3 size, Quat rotation) {
  const Vec3 h = size * 0.5f;
  // n points out of the face, w runs up it and r to the right as seen from outside. hn, hw and hr
  // are the box's half sizes along those axes.
  struct Face {
    Vec3 n, w, r;
    float hw, hr, hn;
  };
  const Face faces[6] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, h.y, h.z, h.x},   {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, h.y, h.z, h.x},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, h.z, h.x, h.y},   {{0, -1, 0}, {0, 0, -1}, {1, 0, 0}, h.z, h.x, h.y},
      {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, h.y, h.x, h.z},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}, h.y, h.x, h.z},
  };
  for (const Face& f : faces) {
    Vec3 c = f.n * f.hn;
    Vec3 r = f.r * f.hr, w = f.w * f.hw;
    // Rotating before adding the centre turns the box about its own middle rather than about the
    // origin.
    auto at = [&](Vec3 p) { return center + rotation.Rotate(p); };
    // Top-left, top-right, bottom-right, bottom-left as seen from outside.
    FlatQuad(at(c - r + w), at(c + r + w), at(c + r - w), at(c - r - w), rotation.Rotate(f.n));
  }
}

// p[0] to p[3] go round one end and p[4] to p[7] round the other, with p[i + 4] joined to p[i].
// Outward is taken from the middle of the solid to the middle of each face, so either direction
// round works, provided the shape is roughly convex.
void MeshBuilder::Hexahedron(const Vec3 p[8]) {
  Vec3 mid{};
  for (int i = 0; i < 8; ++i) mid = mid + p[i] * 0.125f;
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& f : faces) {
    Vec3 c = (p[f[0]] + p[f[1]] + p[f[2]] + p[f[3]]) * 0.25f;
    FlatQuad(p[f[0]], p[f[1]], p[f[2]], p[f[3]], c - mid);
  }
}

void MeshBuilder::CylinderBetween(Vec3 from, Vec3 to, float radius, int segments, bool caps) {
  Vec3 axis = to - from;
  Vec3 a = engine::Normalized(axis);
  // The helper must not be parallel to the axis, or the cross product would vanish. An upright
  // cylinder has a.y = 1 and so uses X, while a level one uses Y.
  Vec3 helper = std::fabs(a.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  Vec3 u = engine::Normalized(engine::Cross(helper, a));
  Vec3 v = engine::Cross(a, u);
  std::vector<uint32_t> bottom, top;
  // One column more than there are segments: the last lies on the first but has u = 1, so a
  // texture wraps round without running backwards in the final segment.
  for (int s = 0; s <= segments; ++s) {
    float ang = 2 * kPi * s / segments;
    Vec3 dir = u * std::cos(ang) + v * std::sin(ang);
    float t = static_cast<float>(s) / segments;
    bottom.push_back(Vertex(from + dir * radius, dir, {t, 1}));
    top.push_back(Vertex(to + dir * radius, dir, {t, 0}));
  }
  for (int s = 0; s < segments; ++s) {
    float ang = 2 * kPi * (s + 0.5f) / segments;
    Vec3 out = u * std::cos(ang) + v * std::sin(ang);
    TriangleFacing(bottom[s], top[s], top[s + 1], out);
    TriangleFacing(bottom[s], top[s + 1], bottom[s + 1], out);
  }
  if (!caps) return;
  for (int end = 0; end < 2; ++end) {
    Vec3 c = end ? to : from;
    Vec3 n = end ? a : a * -1.0f;
    // The caps need their own vertices, because the side's normals point away from the axis and
    // would shade the flat ends as round.
    uint32_t center = Vertex(c, n, {0.5f, 0.5f});
    std::vector<uint32_t> ring;
    for (int s = 0; s < segments; ++s) {
      float ang = 2 * kPi * s / segments;
      Vec3 dir = u * std::cos(ang) + v * std::sin(ang);
      ring.push_back(Vertex(c + dir * radius, n, {0.5f + 0.5f * std::cos(ang), 0.5f + 0.5f * std::sin(ang)}));
    }
    for (int s = 0; s < segments; ++s) TriangleFacing(center, ring[s], ring[(s + 1) % segments], n);
  }
}

void MeshBuilder::Append(const Mesh& mesh, const Mat4& m) {
  // Taken before any vertex is added, so the mesh's indices can be shifted past what the builder
  // already holds.
  const uint32_t base = static_cast<uint32_t>(positions_.size());
  Vec3 a{m.m[0], m.m[1], m.m[2]}, b{m.m[4], m.m[5], m.m[6]}, c{m.m[8], m.m[9], m.m[10]};
  // These cross products turn normals correctly under uneven scale without an inverse. Scaling X
  // by 2 gives ca = {1, 0, 0} and cb = {0, 2, 0}, so a normal along {1, 1, 0} becomes {1, 2, 0},
  // still square to the stretched surface.
  Vec3 ca = engine::Cross(b, c), cb = engine::Cross(c, a), cc = engine::Cross(a, b);
  // A negative determinant means the matrix mirrors. The cross products then point normals inward
  // and the triangles wind the other way, so both are turned back below.
  const bool mirrored = engine::Dot(a, ca) < 0;
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0};
    Vec3 tn = engine::Normalized(ca * n.x + cb * n.y + cc * n.z);
    if (mirrored) tn = tn * -1.0f;
    Vertex(m.TransformPoint(mesh.positions[i]), tn, i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{});
  }
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    if (mirrored) {
      Triangle(base + mesh.indices[i], base + mesh.indices[i + 2], base + mesh.indices[i + 1]);
    } else {
      Triangle(base + mesh.indices[i], base + mesh.indices[i + 1], base + mesh.indices[i + 2]);
    }
  }
}

// The cross products are summed at full length, so larger triangles count for more. Blending
// happens only between triangles that share a vertex index, and faces made by FlatQuad therefore
// stay flat. A vertex with no usable sum keeps its old normal.
void MeshBuilder::SmoothNormals() {
  std::vector<Vec3> acc(positions_.size());
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    Vec3 n = engine::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    acc[a] = acc[a] + n;
    acc[b] = acc[b] + n;
    acc[c] = acc[c] + n;
  }
  for (std::size_t i = 0; i < acc.size(); ++i) {
    Vec3 n = engine::Normalized(acc[i]);
    if (n.Length() > 0) normals_[i] = n;
  }
}

// Copies the arrays, so the builder can go on growing or build again without touching this mesh.
std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  mesh->positions = positions_;
  mesh->normals = normals_;
  mesh->uvs = uvs_;
  mesh->indices = indices_;
  return mesh;
}

std::shared_ptr<Mesh> Box(Vec3 size) {
  MeshBuilder b;
  b.Box({}, size);
  return b.Build("Box");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  MeshBuilder b;
  b.CylinderBetween({0, -height / 2, 0}, {0, height / 2, 0}, radius, std::max(3, segments));
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Sphere(float radius, int rings, int segments) {
  MeshBuilder b;
  rings = std::max(2, rings);
  segments = std::max(3, segments);
  // Rows run from the +Y pole down to the -Y pole. Each has an extra column at the seam for the
  // texture, as in CylinderBetween.
  std::vector<std::vector<uint32_t>> grid(rings + 1);
  for (int i = 0; i <= rings; ++i) {
    float phi = kPi * i / rings;
    for (int s = 0; s <= segments; ++s) {
      float th = 2 * kPi * s / segments;
      Vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
      grid[i].push_back(b.Vertex(n * radius, n, {static_cast<float>(s) / segments, static_cast<float>(i) / rings}));
    }
  }
  for (int i = 0; i < rings; ++i)
    for (int s = 0; s < segments; ++s) {
      // The sphere is centred on the origin, so the sum of two opposite corners points out through
      // the quad.
      Vec3 out = b.position(grid[i][s]) + b.position(grid[i + 1][s + 1]);
      b.TriangleFacing(grid[i][s], grid[i + 1][s], grid[i + 1][s + 1], out);
      b.TriangleFacing(grid[i][s], grid[i + 1][s + 1], grid[i][s + 1], out);
    }
  return b.Build("Sphere");
}

float RimRadiusFor(float tyreRadius) { return tyreRadius * 0.66f; }

namespace {

// The tyre of Wheel() with `points` round its cross-section.
std::shared_ptr<Mesh> Tyre(float radius, float width, int segments, int points) {
  // The cross-section: a rounded box between the rim and the tread.
  const float inner = RimRadiusFor(radius) * 0.98f;
  const float a = width * 0.5f, bHalf = (radius - inner) * 0.5f, rc = (radius + inner) * 0.5f;
  // An exponent of 2 would give an ellipse, and higher values square it off. Here cosines are
  // raised to 2 / 3.2 = 0.625, so at 45 degrees 0.71 becomes about 0.81, nearer the corner. The
  // power is taken of the absolute value and the sign put back, as a negative base would give NaN.
  const float n = 3.2f;
  std::vector<ProfilePoint> profile;
  for (int k = 0; k < points; ++k) {
    float phi = 2 * kPi * k / points;
    float c = std::cos(phi), s = std::sin(phi);
    float x = a * std::copysign(std::pow(std::fabs(c), 2 / n), c);
    float r = rc + bHalf * std::copysign(std::pow(std::fabs(s), 2 / n), s);
    profile.push_back({x, r});
  }
  MeshBuilder b;
  Lathe(b, profile, true, true, std::max(8, segments));
  return b.Build("Tyre");
}

}  // namespace

std::shared_ptr<Mesh> Wheel(float radius, float width, int segments) {
  auto tyre = Tyre(radius, width, segments, 28);
  // With 24 segments the three tyres use 24, 16 and 8 round the wheel and 28, 12 and 8 points
  // across, or 1344, 384 and 128 triangles.
  tyre->middle = Tyre(radius, width, std::max(8, segments * 2 / 3), 12);
  tyre->coarser = Tyre(radius, width, std::max(8, segments / 3), 8);
  MeshBuilder disc;  // closed, as the rim fills it
  disc.CylinderBetween({-width / 2, 0, 0}, {width / 2, 0, 0}, radius, 8);
  tyre->outline = disc.Build("TyreOutline");
  return tyre;
}

const char* RimStyleName(RimStyle style) {
  switch (style) {
    case RimStyle::FiveSpoke: return "FiveSpoke";
    case RimStyle::TenSpoke: return "TenSpoke";
    case RimStyle::SolidDisc: return "SolidDisc";
    case RimStyle::Turbine: return "Turbine";
  }
  // Reached only by a value outside the listed styles.
  return "Rim";
}

namespace {

// The rim of Rim(); `fine` adds the wheel nuts and the hub cap.
std::shared_ptr<Mesh> RimOf(RimStyle style, float R, float width, int segments, bool fine) {
  MeshBuilder b;
  // The wheel's outer side is +X: the lip ends at hw and the barrel reaches back to -0.92 hw.
  const float hw = width * 0.5f;
  segments = std::max(8, segments);
  // The barrel the tyre sits on, and the lip round its outer face.
  Lathe(b, {{-hw * 0.92f, R * 0.97f}, {hw * 0.7f, R * 0.97f}, {hw * 0.7f, R * 0.89f}, {-hw * 0.92f, R * 0.89f}}, true,
        false, segments);
  Lathe(b, {{hw * 0.62f, R * 1.03f}, {hw, R * 1.03f}, {hw, R * 0.9f}, {hw * 0.62f, R * 0.86f}}, true, false, segments);
  // The hub with its cap and five wheel nuts.
  const float hub = R * 0.22f;
  b.CylinderBetween({hw * 0.05f, 0, 0}, {hw * 0.72f, 0, 0}, hub, segments);
  if (fine) {
    b.CylinderBetween({hw * 0.72f, 0, 0}, {hw * 0.8f, 0, 0}, hub * 0.45f, 12);
    for (int k = 0; k < 5; ++k) {
      // The half step puts the nuts at 36, 108 degrees and so on, midway between the spokes of the
      // five-spoke style. Their circle at 0.68 of the hub's radius clears the cap, which ends at
      // 0.45.
      float ang = 2 * kPi * (k + 0.5f) / 5;
      Vec3 at = WheelPoint(hw * 0.72f, hub * 0.68f, 0, ang);
      b.CylinderBetween(at, at + Vec3{hw * 0.1f, 0, 0}, hub * 0.13f, 6);
    }
  }
  const float face = hw * 0.74f;  // where the spokes' front faces meet the hub
  // Spokes start inside the hub, at 0.8 of its radius, and end at 0.92 R within the barrel's wall
  // of 0.89 to 0.97 R, so neither end shows a gap.
  switch (style) {
    case RimStyle::FiveSpoke:
      for (int k = 0; k < 5; ++k)
        Spoke(b, 2 * kPi * k / 5, hub * 0.8f, R * 0.92f, R * 0.3f, R * 0.2f, face, hw * 0.66f, R * 0.14f);
      break;
    case RimStyle::TenSpoke:
      for (int k = 0; k < 10; ++k)
        Spoke(b, 2 * kPi * k / 10, hub * 0.8f, R * 0.92f, R * 0.14f, R * 0.1f, face, hw * 0.64f, R * 0.12f);
      break;
    case RimStyle::Turbine:
      for (int k = 0; k < 12; ++k)
        Spoke(b, 2 * kPi * k / 12, hub * 0.8f, R * 0.92f, R * 0.12f, R * 0.2f, face, hw * 0.6f, R * 0.1f, 0.35f);
      break;
    case RimStyle::SolidDisc: {
      // A dished disc with a raised ring.
      Lathe(b, {{face, hub * 0.9f}, {hw * 0.66f, R * 0.6f}, {hw * 0.7f, R * 0.68f}, {hw * 0.64f, R * 0.78f},
                {hw * 0.64f, R * 0.92f}, {hw * 0.5f, R * 0.92f}, {hw * 0.5f, hub * 0.9f}},
            true, false, segments);
      break;
    }
  }
  return b.Build(std::string("Rim") + RimStyleName(style));
}

}  // namespace

std::shared_ptr<Mesh> Rim(RimStyle style, float R, float width, int segments) {
  auto rim = RimOf(style, R, width, segments, true);
  // The simpler rims leave out the nuts and cap as well as halving and thirding the segments, down
  // to no fewer than 8.
  rim->middle = RimOf(style, R, width, std::max(8, segments / 2), false);
  rim->coarser = RimOf(style, R, width, std::max(8, segments / 3), false);
  rim->outline = SharedNothing();  // inside its tyre's
  return rim;
}

std::shared_ptr<Mesh> Floor(Vec2 size, Vec2 tiles) {
  MeshBuilder b;
  const float x = size.x * 0.5f, z = size.y * 0.5f;
  // Seen from above with +Z at the top: top-left, top-right, bottom-right, bottom-left.
  b.FlatQuad({-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}, {0, 1, 0}, {0, 0}, {tiles.x, tiles.y});
  return b.Build("Floor");
}

std::shared_ptr<Mesh> Ramp(float width, float height, float length) {
  MeshBuilder b;
  const float x = width * 0.5f, z = length * 0.5f;
  const Vec3 lowL{-x, 0, -z}, lowR{x, 0, -z}, topL{-x, height, z}, topR{x, height, z}, baseL{-x, 0, z}, baseR{x, 0, z};
  const float slope = std::sqrt(length * length + height * height);
  // {0, length, -height} is square to the slope, which climbs towards +Z. Dividing the slope by
  // the width keeps the texture's proportions: width 2, height 3 and length 4 give a slope of 5
  // and v up to 2.5. The minimum guards against a zero width.
  b.FlatQuad(topL, topR, lowR, lowL, {0, length, -height}, {0, 0}, {1, slope / std::max(width, 1e-3f)});
  b.FlatQuad(baseL, baseR, lowR, lowL, {0, -1, 0});
  b.FlatQuad(topR, topL, baseL, baseR, {0, 0, 1});
  for (int side = 0; side < 2; ++side) {
    const Vec3 n{side ? 1.0f : -1.0f, 0, 0};
    const Vec3 p0 = side ? lowR : lowL, p1 = side ? topR : topL, p2 = side ? baseR : baseL;
    uint32_t i0 = b.Vertex(p0, n, {0, 1}), i1 = b.Vertex(p1, n, {1, 0}), i2 = b.Vertex(p2, n, {1, 1});
    b.TriangleFacing(i0, i1, i2, n);
  }
  return b.Build("Ramp");
}

std::shared_ptr<Mesh> Coil(float radius, float wire, float height, int turns, int perTurn, int sides) {
  MeshBuilder b;
  perTurn = std::max(3, perTurn);
  sides = std::max(3, sides);
  const int steps = std::max(1, turns) * perTurn;
  std::vector<std::vector<uint32_t>> rings;
  std::vector<Vec3> centers;
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    float ang = 2 * kPi * turns * t;
    Vec3 c{radius * std::cos(ang), height * t, radius * std::sin(ang)};
    Vec3 radial{std::cos(ang), 0, std::sin(ang)};
    // This is the derivative of the helix by t. It is square to `radial`, so each ring of wire
    // stands across the wire's path and keeps its thickness.
    Vec3 tangent = engine::Normalized(Vec3{-radius * std::sin(ang) * 2 * kPi * turns, height,
                                           radius * std::cos(ang) * 2 * kPi * turns});
    Vec3 binormal = engine::Normalized(engine::Cross(tangent, radial));
    std::vector<uint32_t> ring;
    for (int s = 0; s < sides; ++s) {
      float phi = 2 * kPi * s / sides;
      Vec3 dir = radial * std::cos(phi) + binormal * std::sin(phi);
      ring.push_back(b.Vertex(c + dir * wire, dir, {t, static_cast<float>(s) / sides}));
    }
    rings.push_back(ring);
    centers.push_back(c);
  }
  for (int i = 0; i < steps; ++i)
    for (int s = 0; s < sides; ++s) {
      int t = (s + 1) % sides;
      // Outward is measured from the wire's own centre, not the coil's axis, or the half of the
      // wire facing the axis would be turned inside out.
      Vec3 out = b.position(rings[i][s]) - centers[i];
      b.TriangleFacing(rings[i][s], rings[i + 1][s], rings[i + 1][t], out);
      b.TriangleFacing(rings[i][s], rings[i + 1][t], rings[i][t], out);
    }
  return b.Build("Coil");
}

const std::shared_ptr<Mesh>& SharedNothing() {
  static const std::shared_ptr<Mesh> nothing = MeshBuilder{}.Build("Nothing");
  return nothing;
}

const std::shared_ptr<Mesh>& SharedUnitBox() {
  static const std::shared_ptr<Mesh> box = [] {
    auto m = Box({1, 1, 1});
    m->name = "UnitBox";
    return m;
  }();
  return box;
}

const std::shared_ptr<Mesh>& SharedUnitCylinder() {
  static const std::shared_ptr<Mesh> cylinder = [] {
    // A radius of 0.5 makes the cylinder 1 across and 1 tall, so an object's scale is directly its
    // size.
    auto m = Cylinder(0.5f, 1, 24);
    m->name = "UnitCylinder";
    return m;
  }();
  return cylinder;
}

}  // namespace content
