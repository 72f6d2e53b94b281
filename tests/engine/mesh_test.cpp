// Meshes: putting the triangles of one texel each after the textured ones.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/mesh.h"

namespace {

using engine::Mesh;
using engine::Vec2;

// A mesh of triangles over their own three vertices, each triangle's corners at the
// given texture coordinates.
Mesh Triangles(const std::vector<std::vector<Vec2>>& corners) {
  Mesh m;
  for (const auto& triangle : corners)
    for (Vec2 uv : triangle) {
      // The index is taken before its vertex is pushed, so it names the vertex about to be added.
      // Triangle t therefore owns vertices 3t to 3t + 2.
      m.indices.push_back(static_cast<uint32_t>(m.positions.size()));
      m.positions.push_back({static_cast<float>(m.positions.size()), 0, 0});
      m.uvs.push_back(uv);
    }
  return m;
}

TEST(Mesh, OneTexelTrianglesGoLastInTheirOrder) {
  const Vec2 a{0.1f, 0.1f}, b{0.5f, 0.9f};
  // In the mixed case triangles 1 and 3 have differing corners, so first vertices 3 and 9 lead,
  // and 0, 6 and 12 follow in their old order. oneTexelFrom counts indices, not triangles: two
  // textured ones give 6.
  struct Case {
    const char* name;
    std::vector<std::vector<Vec2>> triangles;
    std::vector<uint32_t> firstVertices;  // of the triangles after sorting
    uint32_t oneTexelFrom;
  } cases[] = {
      {"mixed", {{a, a, a}, {a, b, a}, {b, b, b}, {b, a, b}, {a, a, a}}, {3, 9, 0, 6, 12}, 6},
      {"all textured", {{a, b, b}, {b, a, a}}, {0, 3}, 6},
      {"all flat", {{a, a, a}, {b, b, b}}, {0, 3}, 0},
      {"one corner off by a little", {{a, a, {a.x, a.y + 1e-4f}}, {b, b, b}}, {0, 3}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh m = Triangles(c.triangles);
    const uint32_t version = m.version;
    engine::PutOneTexelTrianglesLast(m);
    EXPECT_EQ(m.oneTexelFrom, c.oneTexelFrom);
    EXPECT_NE(m.version, version) << "the renderer uploads it again";
    ASSERT_EQ(m.indices.size(), c.firstVertices.size() * 3);
    // Sorting may move whole index triples only; the corners inside each triple keep their order,
    // and with it the winding.
    for (std::size_t t = 0; t < c.firstVertices.size(); ++t)
      for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(m.indices[t * 3 + k], c.firstVertices[t] + k) << "triangle " << t;
  }
}

TEST(Mesh, CornersWithoutTextureCoordinatesShareOne) {
  Mesh m = Triangles({{{0.2f, 0.2f}, {0.4f, 0.2f}, {0.2f, 0.4f}}});
  // The corners had different coordinates until here, so the expected 0 can only come from the
  // empty list.
  m.uvs.clear();
  engine::PutOneTexelTrianglesLast(m);
  EXPECT_EQ(m.oneTexelFrom, 0u);
}

}  // namespace
