// UI quads gathered into draw batches: fewer batches than kinds of quads in a row, and
// never a quad drawn before one it overlaps that was queued before it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/gl/ui_batcher.h"

namespace {

using engine::UiBatchKey;
using engine::UiBatcher;
using engine::UiBounds;
using engine::UiVertex;

const UiBatchKey kPlain{0, false, 0, true};
const UiBatchKey kGlass{0, true, 0, true};
const UiBatchKey kCorner{engine::kShadeRound, true, 0, true};
const UiBatchKey kGlyph{engine::kShadeGlyph, true, 0, false};

// A quad whose red channel carries its place in the queue, so the drawn order can be read back.
void Add(UiBatcher& batcher, const UiBatchKey& key, UiBounds b, int id) {
  const float r = static_cast<float>(id);
  const UiVertex quad[4] = {{b.x0, b.y0, 0, 0, r, 0, 0, 1, 0, 0, 0, 0, 0},
                            {b.x1, b.y0, 0, 0, r, 0, 0, 1, 0, 0, 0, 0, 0},
                            {b.x1, b.y1, 0, 0, r, 0, 0, 1, 0, 0, 0, 0, 0},
                            {b.x0, b.y1, 0, 0, r, 0, 0, 1, 0, 0, 0, 0, 0}};
  batcher.Add(key, quad);
}

struct Drawn {
  int id;
  UiBounds box;
};

std::vector<Drawn> DrawnOrder(const UiBatcher& batcher) {
  std::vector<Drawn> order;
  for (const UiBatcher::Batch& b : batcher.batches())
    for (std::size_t v = 0; v < b.vertices.size(); v += 4) {
      const UiVertex& a = b.vertices[v];
      const UiVertex& c = b.vertices[v + 2];
      order.push_back({static_cast<int>(a.r), {a.x, a.y, c.x, c.y}});
    }
  return order;
}

TEST(UiBatcher, QuadsThatDoNotOverlapShareTheirKindsBatch) {
  struct Case {
    const char* what;
    std::vector<std::pair<UiBatchKey, UiBounds>> quads;
    std::size_t batches;
  } cases[] = {
      {"panels side by side, each with its corners and label",
       {{kPlain, {0, 0, 100, 50}}, {kCorner, {100, 0, 110, 10}}, {kGlyph, {20, 10, 80, 40}},
        {kPlain, {200, 0, 300, 50}}, {kCorner, {300, 0, 310, 10}}, {kGlyph, {220, 10, 280, 40}}},
       3},
      {"a piece next to its rectangle's other pieces, touching only",
       {{kGlass, {10, 0, 90, 100}}, {kCorner, {0, 0, 10, 10}}, {kGlass, {0, 10, 10, 90}}, {kCorner, {0, 90, 10, 100}}},
       2},
      {"a button on a panel's label must wait for it",
       {{kGlass, {0, 0, 300, 100}}, {kGlyph, {10, 10, 290, 90}}, {kGlass, {50, 20, 100, 60}}},
       3},
      {"a solid panel goes under earlier ones it does not touch",
       {{kGlass, {0, 0, 100, 100}}, {kGlyph, {10, 10, 90, 90}}, {kPlain, {500, 500, 600, 600}},
        {kGlyph, {510, 510, 590, 590}}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiBatcher batcher;
    int id = 0;
    for (const auto& [key, box] : c.quads) Add(batcher, key, box, id++);
    EXPECT_EQ(batcher.batches().size(), c.batches);
    EXPECT_EQ(DrawnOrder(batcher).size(), c.quads.size());
  }
}

TEST(UiBatcher, OverlappingQuadsKeepTheirOrderAndBatchesTheirLimit) {
  // A full batch takes no more; the next quad of its kind starts another.
  UiBatcher full;
  for (int id = 0; id < UiBatcher::kMaxQuads + 10; ++id) {
    const float x = static_cast<float>(id % 100) * 10, y = static_cast<float>(id / 100) * 10;
    Add(full, kGlyph, {x, y, x + 8, y + 8}, id);
  }
  ASSERT_EQ(full.batches().size(), 2u);
  EXPECT_EQ(full.batches()[0].vertices.size(), static_cast<std::size_t>(UiBatcher::kMaxQuads) * 4);

  // Many random panels and labels of four kinds over one small screen.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(0, 400), size(1, 60);
  const UiBatchKey keys[] = {kPlain, kGlass, kCorner, kGlyph};
  UiBatcher batcher;
  const int count = 1500;
  for (int frame = 0; frame < 2; ++frame) {  // the second reuses the first's batches
    batcher.Clear();
    for (int id = 0; id < count; ++id) {
      const UiBatchKey& key = keys[random() % 4];
      const float x = at(random), y = at(random), w = size(random), h = size(random);
      Add(batcher, key, {x, y, x + w, y + h}, id);
    }
  }
  std::vector<Drawn> order = DrawnOrder(batcher);
  ASSERT_EQ(order.size(), static_cast<std::size_t>(count));
  int misordered = 0;
  for (std::size_t i = 0; i < order.size(); ++i)
    for (std::size_t j = i + 1; j < order.size(); ++j)
      if (order[i].id > order[j].id && order[i].box.Overlaps(order[j].box)) ++misordered;
  EXPECT_EQ(misordered, 0);
  EXPECT_LT(batcher.batches().size(), static_cast<std::size_t>(count) / 2) << "quads are batched at all";
}

}  // namespace
