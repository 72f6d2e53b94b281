// The occlusion picture's cost on the main thread, each frame and camera: drawing the 48
// nearest buildings of a street (two rows of 12 m x 20 m x 12-40 m boxes on both sides,
// seen from the road), then testing the boxes of 100 blocks spread over 600 m ahead.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/occlusion.h"

namespace {

using engine::Vec3;

engine::SolidBox Box(Vec3 min, Vec3 max) {
  engine::SolidBox b;
  for (int i = 0; i < 8; ++i) b.corners[i] = engine::BoxCorner(min, max, i);
  return b;
}

void BM_OcclusionStreet(benchmark::State& state) {
  std::vector<engine::SolidBox> buildings;
  for (int i = 0; i < 24; ++i)
    for (float side : {-1.0f, 1.0f}) {
      const float z = -10.0f + static_cast<float>(i) * 22.0f, height = 12.0f + static_cast<float>((i * 7) % 5) * 7.0f;
      const float x0 = side < 0 ? -22.0f : 10.0f;
      buildings.push_back(Box({x0, 0, z}, {x0 + 12, height, z + 20}));
    }
  std::vector<std::pair<Vec3, Vec3>> blocks;
  for (int i = 0; i < 100; ++i) {
    const float x = static_cast<float>(i % 10 - 5) * 80.0f, z = static_cast<float>(i / 10) * 60.0f + 30.0f;
    blocks.push_back({{x, 0, z}, {x + 66, 30, z + 50}});
  }
  const Vec3 eye{0, 3, 0};
  const engine::Mat4 viewProjection =
      engine::Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 600) * engine::Mat4::LookAt(eye, {0, -0.05f, 1}, {0, 1, 0});
  engine::OcclusionBuffer buffer;
  int hidden = 0;
  for (auto _ : state) {
    buffer.Begin(viewProjection, eye, 0.3f);
    for (const engine::SolidBox& b : buildings) buffer.AddSolid(b);
    hidden = 0;
    for (const auto& [min, max] : blocks) hidden += !buffer.BoxVisible(min, max);
    benchmark::DoNotOptimize(hidden);
  }
  state.counters["hidden"] = hidden;
}
BENCHMARK(BM_OcclusionStreet)->Unit(benchmark::kMicrosecond);

}  // namespace
